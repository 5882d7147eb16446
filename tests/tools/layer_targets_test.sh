#!/usr/bin/env bash
# The layer targets (cmake/OrbelLayers.cmake) on a small tree of their own:
# a clean tree builds, static and shared; an include of a folder above or
# beside does not compile, in quotes or in angle brackets; a call upward
# through a forward declaration does not link where the layers are shared.
set -euo pipefail
layers_cmake=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

tree() {  # a fresh tree: the top, a layer beside another, and the platform
  rm -rf "$tmp/t" "$tmp/b"
  mkdir -p "$tmp/t/docs" "$tmp/t/src/low" "$tmp/t/src/side" "$tmp/t/src/top" "$tmp/t/src/platform/base" \
           "$tmp/t/include/orbel/low"
  printf '# Map\n\n```layers\norbel\ntop\nlow side\nplatform/base\n```\n' >"$tmp/t/docs/ARCHITECTURE.md"
  cat >"$tmp/t/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(LayerTargets LANGUAGES CXX)
include(GNUInstallDirs)
function(orb_own_target target)
endfunction()
include($layers_cmake)
orb_add_layers()
CMAKE
  printf 'int base() { return 1; }\n' >"$tmp/t/src/platform/base/b.cpp"
  printf '#pragma once\nint base();\n' >"$tmp/t/src/platform/base/b.hpp"
  printf '#pragma once\nint low();\n' >"$tmp/t/include/orbel/low/low.hpp"
  printf '#include "orbel/low/low.hpp"\n#include <platform/base/b.hpp>\nint low() { return base(); }\n' \
    >"$tmp/t/src/low/l.cpp"
  printf '#include "platform/base/b.hpp"\nint side() { return base(); }\n' >"$tmp/t/src/side/s.cpp"
  printf '#pragma once\nint top();\n' >"$tmp/t/src/top/t.hpp"
  printf '#include "top/t.hpp"\n#include "orbel/low/low.hpp"\nint top() { return low(); }\n' >"$tmp/t/src/top/t.cpp"
  printf 'int version() { return 0; }\n' >"$tmp/t/src/version.cpp"
}

# build SHARED: configures and builds the tree; its output in $tmp/out.
build() {
  cmake -S "$tmp/t" -B "$tmp/b" -G Ninja -DORB_SHARED_LAYERS="$1" >"$tmp/out" 2>&1 &&
    cmake --build "$tmp/b" >>"$tmp/out" 2>&1
}

# expect_fail NAME SHARED TEXT: the build fails, saying TEXT.
expect_fail() {
  if build "$2"; then
    echo "FAIL $1: the tree built"
    failures=$((failures + 1))
  elif ! grep -qF -- "$3" "$tmp/out"; then
    echo "FAIL $1: no \"$3\" in:"
    tail -n 20 "$tmp/out"
    failures=$((failures + 1))
  fi
}

for shared in OFF ON; do
  tree
  build $shared || { echo "FAIL clean tree, shared $shared:"; cat "$tmp/out"; exit 1; }
done

tree
printf '#include <top/t.hpp>\n' >>"$tmp/t/src/low/l.cpp"
expect_fail "upward include in angle brackets" OFF "top/t.hpp: No such file or directory"

tree
printf '#include "top/t.hpp"\n' >>"$tmp/t/src/platform/base/b.cpp"
expect_fail "upward include in quotes" OFF "top/t.hpp: No such file or directory"

tree
printf '#include "side/s.hpp"\n' >>"$tmp/t/src/low/l.cpp"
expect_fail "include of a folder on the same line" OFF "side/s.hpp: No such file or directory"

tree
printf 'int top();\nint callsUp() { return top(); }\n' >>"$tmp/t/src/low/l.cpp"
expect_fail "forward-declared upward call" ON "undefined reference to \`top()'"

if [ $failures -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "the layer targets build a clean tree and refuse every reach upward"
