// Lesson 2: a first window, and windows opened in front of or behind the
// window in focus.
#include <algorithm>

#include "orbel/app/event.hpp"
#include "orbel/engine/colour_attr.hpp"
#include "orbel/platform/rt/strings.hpp"
#include "tutor/tutor.hpp"

namespace orb::tutor {

// clang-format off
// ---- listing LES02P01 begin
// A window with a greeting and a button that closes it.
void FIRSTWND() {
  WindowArgs args = windowArgs(1, 24, 9, 56, "First Window");
  args.cIconTitle = "1st Window";
  args.lResize = args.lMaximize = args.lMinimize = true;
  args.lFloat = args.lHelpLine = true;
  const WindowPtr wnd = TWindow::New(args);

  // The button posts WND_CLOSE: the window closes once the
  // button's own event is over, and asks its bOnClose first.
  addButton(wnd, 4, 10, "   &Ok   ", "Press button to close window",
            posting(wnd, WND_CLOSE));

  openWindow(*wnd);  // not modal, in front, killed when closed
  LESSONWND(wnd);    // the reader closes it with the page
  writeAt(*wnd, 1, 10, "Hello world", clr2attr("GR+/B"));
}
// ---- listing LES02P01 end
// clang-format on

// clang-format off
// ---- listing LES02P02 begin
// A window whose buttons open more windows, behind it or on top.
void MULTIWND() {
  WindowArgs args = windowArgs(2, 14, 10, 62, "Multiple Windows");
  args.cIconTitle = "MultiWnds";
  args.lResize = args.lMaximize = args.lMinimize = true;
  args.lFloat = args.lHelpLine = true;
  const WindowPtr wnd = TWindow::New(args);
  addButton(wnd, 4, 5, " Open &Back ", "Open a new window on back",
            [] { CREATEWND(false); });
  addButton(wnd, 4, 25, " Open &Front ", "Open a new window on top",
            [] { CREATEWND(true); });
  openWindow(*wnd);
  LESSONWND(wnd);
  const int text = wnd->color(wnd_colour::kText);
  writeAt(*wnd, 1, 2, "Number of opened windows depends only of", text);
  writeAt(*wnd, 2, 2, "of the amount of free memory you have.", text);
}

void CREATEWND(bool lFront) {
  static int n = 1;  // never reset: the numbers go on growing
  const int x = std::min(8 * n, 72) - 8;
  WindowArgs args = windowArgs(0, x, 6, x + 15, "New window");
  args.cIconTitle = rt::padc(std::to_string(n), 7);
  args.lResize = args.lMaximize = args.lMinimize = true;
  args.lFloat = true;
  const WindowPtr wnd = TWindow::New(args);
  // Behind: the window in focus keeps the focus.
  openWindow(*wnd, {.behind = !lFront});
  LESSONWND(wnd);
  const int text = wnd->color(wnd_colour::kText);
  writeAt(*wnd, 1, 1, "I'm window ", text);
  writeAt(*wnd, 2, 1, "number " + std::to_string(n), text);
  ++n;
}
// ---- listing LES02P02 end
// clang-format on

}  // namespace orb::tutor
