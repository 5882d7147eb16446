#!/usr/bin/env bash
# The file name check on small trees of its own: a clean tree passes; each
# kind of offence fails, naming the file, the line and the function.
set -euo pipefail
. "$(dirname "$0")/check_harness.sh" "$1"

put() {  # put FILE: the file (under the tree) gets standard input
  mkdir -p "$(dirname "$tmp/t/$1")"
  cat >"$tmp/t/$1"
}

tree() {  # a fresh tree: a public class, private headers, the files named after them
  rm -rf "$tmp/t"
  put include/orbel/win/window.hpp <<'EOF'
#pragma once
namespace orb {
class TWindow {
 public:
  struct Part {
    void go();
  };
  struct Hidden;
  void Open();
  void Draw();
};
}  // namespace orb
EOF
  put src/win/window.cpp <<'EOF'
#include "orbel/win/window.hpp"
namespace orb {
void TWindow::Open() {}
void TWindow::Part::go() {}
}  // namespace orb
EOF
  put src/win/window_draw.cpp <<'EOF'
#include "orbel/win/window.hpp"
namespace orb {
void
TWindow::Draw() {}
}  // namespace orb
EOF
  # Free functions: one header's in files of its name, the others' in files their opening comments name.
  put src/win/frame.hpp <<'EOF'
// The frame.
#pragma once
namespace orb {
void drawFrame(int n);
}  // namespace orb
EOF
  put src/win/frame_draw.cpp <<'EOF'
#include "win/frame.hpp"
namespace orb {
void drawFrame(int n) {}
}  // namespace orb
EOF
  put src/win/geometry.hpp <<'EOF'
// Where windows stand: arrange.cpp.
#pragma once
namespace orb {
void arrange();
}  // namespace orb
EOF
  put src/win/arrange.cpp <<'EOF'
#include "win/geometry.hpp"
namespace orb {
void arrange() {}
}  // namespace orb
EOF
  put src/tut/tutor.hpp <<'EOF'
// The tutor: demo_*.cpp.
#pragma once
namespace orb {
void ONE();
}  // namespace orb
EOF
  put src/tut/demo_one.cpp <<'EOF'
#include "tut/tutor.hpp"
namespace orb {
void ONE() {}
}  // namespace orb
EOF
  # A file's own classes and helpers are its own business, whatever their names.
  put src/other/helper.cpp <<'EOF'
#include "win/frame.hpp"
#include "win/geometry.hpp"
namespace orb {
namespace {
struct Local {
  void run();
};
void arrange() {}
}  // namespace
void Local::run() {}
static void drawFrame(int n) {}
}  // namespace orb
EOF
  # A function of the same name in a file that does not include the header is another function.
  put src/other/other.cpp <<'EOF'
namespace orb::other {
void arrange() {}
}  // namespace orb::other
EOF
}

tree
expect_clean

tree
put src/win/frame_click.cpp <<'EOF'
#include "orbel/win/window.hpp"
namespace orb {

bool TWindow::Click(int n) { return n; }
template <class T> void TWindow::Put(T) {}
struct TWindow::Hidden {
  int n;
};
}  // namespace orb
EOF
expect_fail "method in a file of another name" 'src/win/frame_click.cpp:4: TWindow::Click belongs in win/window[_*].cpp' \
  'src/win/frame_click.cpp:5: TWindow::Put'

tree
put src/win/windows.cpp <<'EOF'
namespace orb {
void TWindow::Close() {}
}  // namespace orb
EOF
expect_fail "a name that only starts with the class's" 'src/win/windows.cpp:2: TWindow::Close'

tree
put src/other/window_move.cpp <<'EOF'
namespace orb {
void TWindow::Move() {}
void TWindow::Part::stop() {}
}  // namespace orb
EOF
expect_fail "the class's name in another folder" 'src/other/window_move.cpp:2: TWindow::Move' \
  'src/other/window_move.cpp:3: TWindow::stop'

tree
put src/win/make.cpp <<'EOF'
#include "orbel/win/window.hpp"
namespace orb {
std::shared_ptr<int>
TWindow::Make() { return {}; }
}  // namespace orb
EOF
expect_fail "return type on a line of its own" 'src/win/make.cpp:4: TWindow::Make'

tree
# Only the opening comment counts.
cat >>"$tmp/t/src/win/geometry.hpp" <<'EOF'
namespace orb {
// In tile.cpp.
int tile(int n);
}  // namespace orb
EOF
put src/win/tile.cpp <<'EOF'
#include "win/geometry.hpp"
namespace orb {

int tile(int n) { return n; }
}  // namespace orb
EOF
expect_fail "free function in a file its header does not name" \
  "src/win/tile.cpp:4: tile of src/win/geometry.hpp belongs in a file named after it, or the header's opening comment names tile.cpp"

finish "the file name check passes a clean tree and names every offence"
