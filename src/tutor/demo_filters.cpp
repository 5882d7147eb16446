// Lesson 6: a window filter that asks before the window closes, and a
// control filter that lets only the box-drawing characters through.
#include "orbel/app/event.hpp"
#include "orbel/controls/edit_field.hpp"
#include "orbel/platform/get/get.hpp"
#include "orbel/platform/rt/strings.hpp"
#include "orbel/windows/alert.hpp"
#include "tutor/tutor.hpp"

namespace orb::tutor {

// clang-format off
// ---- listing LES06P01 begin
// Sees every event of the window before the window does: true keeps
// the event from it.
bool window_filter::MYFILTER(const rt::Array& aEvent) {
  if (eventCode(aEvent) != WND_CLOSE) return false;
  return OBALERT("Are you sure you want;to close the window ?",
                 {"&Yes", "&No"}) != 1;
}

void WNDFILTER() {
  WindowArgs args = windowArgs(2, 24, 7, 56, "Filtering window messages");
  args.lResize = args.lMaximize = args.lMinimize = args.lFloat = true;
  const WindowPtr wnd = TWindow::New(args);
  wnd->AddFilter(filterBlock(window_filter::MYFILTER));
  openWindow(*wnd);
  LESSONWND(wnd);
  const int text = wnd->color(wnd_colour::kText);
  writeAt(*wnd, 1, 2, "To test the filter, try", text);
  writeAt(*wnd, 2, 2, "to close the window.", text);
}
// ---- listing LES06P01 end
// clang-format on

// clang-format off
// ---- listing LES06P02 begin
// An edit field's filter: of the characters, only the line and corner
// characters 179-218 reach the field; editing keys pass.
bool control_filter::MYFILTER(const rt::Array& aEvent) {
  const std::optional<int> key = keyCode(aEvent);
  if (!key || *key < 32 || *key > 255) return false;
  return *key < 179 || *key > 218;
}

void WRITEMSG(const WindowPtr& oWnd) {
  const int text = oWnd->color(wnd_colour::kText);
  writeAt(*oWnd, 1, 2, "This get field only accept box", text);
  writeAt(*oWnd, 2, 2, "characters. ( ASCII  179-218 )", text);
}

void CTRLFILTER() {
  WindowArgs args = windowArgs(1, 22, 8, 59, "Filtering controls messages");
  args.lResize = args.lMaximize = args.lMinimize = args.lFloat = true;
  // bOnOpen runs each time the window opens: the text is written again.
  args.bOnOpen = rt::Value(rt::makeBlock([](std::span<const rt::Value> a) {
    if (const WindowPtr w = windowOfValue(rt::argAt(a, 0))) WRITEMSG(w);
    return rt::Value();
  }));
  const WindowPtr wnd = TWindow::New(args);
  TGet::New({.nRow = 4, .nCol = 2,
             .oGet = get::bindNew("cBoxType", rt::space(8)).get,
             .cPrompt = "Box Type ",
             .bFilter = filterBlock(control_filter::MYFILTER),
             .wndParent = wnd});
  openWindow(*wnd);
  LESSONWND(wnd);
}
// ---- listing LES06P02 end
// clang-format on

}  // namespace orb::tutor
