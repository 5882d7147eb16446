#!/usr/bin/env bash
# The layer check on small trees of its own: a clean tree passes; each kind
# of offence fails, naming the file and the line.
set -euo pipefail
. "$(dirname "$0")/check_harness.sh" "$1"

tree() {  # a fresh tree with a three-layer table
  rm -rf "$tmp/t"
  mkdir -p "$tmp/t/docs" "$tmp/t/src/top" "$tmp/t/src/low" "$tmp/t/src/side" "$tmp/t/src/platform/base" \
           "$tmp/t/include/orbel/low"
  printf '# Map\n\n```layers\ntop\nlow side\nplatform/base\n```\n' >"$tmp/t/docs/ARCHITECTURE.md"
  printf '#include "platform/base/b.hpp"\n#include <unistd.h>\n' >"$tmp/t/src/platform/base/b.cpp"
  printf '#include "low/l.hpp"\n#include <platform/base/b.hpp>\n#include <vector>\n' >"$tmp/t/src/top/t.cpp"
  printf '#include "../low/l.hpp"\n' >"$tmp/t/src/top/u.cpp"
  printf '#include "orbel/low/api.hpp"\n' >"$tmp/t/src/low/l.cpp"
  printf '#pragma once\n#include <string>\n' >"$tmp/t/include/orbel/low/api.hpp"
}

tree
expect_clean

tree
printf '\n#include "top/t.hpp"\n' >>"$tmp/t/src/low/l.cpp"
expect_fail "upward include" 'src/low/l.cpp:3: low includes "top/t.hpp" from top, a layer above low'

tree
printf '#include <top/t.hpp>\n' >>"$tmp/t/src/platform/base/b.cpp"
expect_fail "upward include in angle brackets" 'src/platform/base/b.cpp:3: platform/base includes "top/t.hpp" from top, a layer above platform/base'

tree
printf '#include "../../top/t.hpp"\n' >>"$tmp/t/src/platform/base/b.cpp"
expect_fail "upward include by a relative path" 'src/platform/base/b.cpp:3: platform/base includes "top/t.hpp" from top'

tree
printf '#include "../../../outside.hpp"\n' >>"$tmp/t/src/low/l.cpp"
expect_fail "relative include out of the library" 'src/low/l.cpp:2: "../../../outside.hpp" reaches outside'

tree
printf '#include "side/s.hpp"\n' >"$tmp/t/src/low/x.hpp"
expect_fail "include of a folder on the same line" 'src/low/x.hpp:1: low includes "side/s.hpp" from side, the same layer as low'

tree
printf '#include "low/private.hpp"\n' >>"$tmp/t/include/orbel/low/api.hpp"
expect_fail "public header with a private include" 'include/orbel/low/api.hpp:3: public header includes private "low/private.hpp"'

tree
printf '#include <orbel/top/t.hpp>\n' >>"$tmp/t/include/orbel/low/api.hpp"
expect_fail "public header reaching up" 'include/orbel/low/api.hpp:3: low includes "orbel/top/t.hpp" from top'

tree
printf '#include <sys/stat.h>\n' >>"$tmp/t/src/top/t.cpp"
expect_fail "host header above the platform" 'src/top/t.cpp:4: host header <sys/stat.h> above the platform'

tree
mkdir -p "$tmp/t/src/stray"
printf '\n' >"$tmp/t/src/stray/s.cpp"
expect_fail "folder missing from the table" "src/stray/s.cpp:1: folder 'stray' is not in the layer table"

tree
printf '#include "nowhere/n.hpp"\n' >>"$tmp/t/src/top/t.cpp"
expect_fail "include of an unknown folder" "src/top/t.cpp:4: \"nowhere/n.hpp\" is in 'nowhere', which is not in the layer table"

finish "the layer check passes a clean tree and names every offence"
