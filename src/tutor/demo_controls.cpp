// Lesson 3: the CUA controls, each editing a variable of its own.
#include "orbel/app/event.hpp"
#include "orbel/controls/check.hpp"
#include "orbel/controls/radio.hpp"
#include "orbel/platform/get/get.hpp"
#include "orbel/windows/alert.hpp"
#include "tutor/tutor.hpp"

namespace orb::tutor {

// ---- listing LES03P01 begin
void CONTROLS() {
  WindowArgs args = windowArgs(0, 6, 17, 74, "CUA Controls");
  args.lResize = args.lMaximize = args.lMinimize = true;
  args.lFloat = args.lHelpLine = true;
  args.lAutoScroll = true;  // the focused control is scrolled into view
  const WindowPtr wnd = TWindow::New(args);
  LOADCTRL(wnd);
  openWindow(*wnd);
  LESSONWND(wnd);
}

// A control edits a variable through its Get: bindNew makes a variable
// of the given name and start value, and the Get that reaches it.
void LOADCTRL(const WindowPtr& oWnd) {
  TRadio::New({.nRow = 1, .nCol = 19, .oGet = get::bindNew("nOp").get,
               .acItems = {"&Super  ", "&Medium ", "Lo&w    "},
               .cPrompt = " Radio ",
               .acHelpLines = {"That's super !", "Not so bad, man ...",
                               "Not enough for me, sorry"},
               .wndParent = oWnd});
  TCheck::New({.nRow = 10, .nCol = 2,
               .oGet = get::bindNew("lCase", true).get,
               .cPrompt = "&Ignore case ",
               .cHelpLine = "Ignore Upper/Low case ? ", .wndParent = oWnd});
  // Only the first "&" marks a hot key; the second one shows.
  TCheck::New({.nRow = 10, .nCol = 22,
               .oGet = get::bindNew("lColor", false).get,
               .cPrompt = "&Color or B&W ",
               .cHelpLine = "Chosse a monitor type", .wndParent = oWnd});
  auto say = [](const char* what) { return [what] { OBALERT(what); }; };
  addButton(oWnd, 13, 2, " " + shape(4) + "\x11  S&ave  ",
            "Store info to file", say("Saving"));
  addButton(oWnd, 13, 19, " " + shape(7) + " Searc&h ",
            "Search text in file", say("Searching"));
  addButton(oWnd, 13, 35, " " + shape(6) + " &Print ",
            "Send file to printer", say("Printing"));
  addButton(oWnd, 13, 50, " " + shape(5) + " &Exit  ",
            "Exit without saving changes", posting(oWnd, WND_KILL));
  // The list box, spinner, edit fields, combo box and array browse
  // join here once the framework has them.
}
// ---- listing LES03P01 end

}  // namespace orb::tutor
