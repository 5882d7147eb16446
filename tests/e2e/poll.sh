# Waiting on the program's state, for lib.sh and sdl_lib.sh: a step polls
# until what it waits for holds, for at most E2E_WAIT seconds (30) a step,
# so that it ends as soon as the program is there on an idle machine and
# still waits long enough on a loaded one.
E2E_WAIT=${E2E_WAIT:-30}

# now_ms: NOW_MS, the clock in milliseconds (set without a subshell: every
# poll asks for it)
now_ms() {
  local t=${EPOCHREALTIME//[!0-9]/}
  NOW_MS=$((10#$t / 1000))
}

# sleep_until MS: until NOW_MS reaches MS
sleep_until() {
  now_ms
  local d=$(($1 - NOW_MS)) s
  ((d > 0)) || return 0
  printf -v s '%d.%03d' $((d / 1000)) $((d % 1000))
  sleep "$s"
}

# poll SECONDS COMMAND...: runs COMMAND every 50 ms until it succeeds, for
# at most SECONDS; fails when it never did
poll() {
  local end
  now_ms
  end=$((NOW_MS + $1 * 1000))
  shift
  until "$@"; do
    now_ms
    ((NOW_MS < end)) || return 1
    sleep 0.05
  done
}
