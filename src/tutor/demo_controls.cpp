// Lesson 3: the CUA controls, each editing a variable of its own.
#include "orbel/app/event.hpp"
#include "orbel/browse/arr_browse.hpp"
#include "orbel/browse/combo_box.hpp"
#include "orbel/browse/list_box.hpp"
#include "orbel/controls/check.hpp"
#include "orbel/controls/edit_field.hpp"
#include "orbel/controls/radio.hpp"
#include "orbel/controls/spinner.hpp"
#include "orbel/platform/get/get.hpp"
#include "orbel/platform/rt/strings.hpp"
#include "orbel/windows/alert.hpp"
#include "tutor/tutor.hpp"

namespace orb::tutor {

// clang-format off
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
static get::GetPtr var(const char* name, rt::Value start = {}) {
  return get::bindNew(name, std::move(start)).get;
}

void LOADCTRL(const WindowPtr& oWnd) {
  const rt::Array items = rt::array(0);
  for (int i = 1; i <= 20; ++i)
    rt::aadd(items, " Item " + rt::str(i, 2) + " ");
  const rt::Array other = rt::array(0);
  const char* names[] = {"One  ", "Two  ", "Three", "Four ", "Five ",
                         "Six  "};
  for (int i = 0; i < 6; ++i)
    rt::aadd(other, rt::makeArray({names[i], i + 1}));

  TListBox::New({.nRow = 1, .nCol = 2, .oGet = var("nOption", 1),
                 .aItems = items, .cPrompt = " &ListBox ",
                 .cHelpLine = "This is a listbox", .nHeight = 8,
                 .nWidth = 13, .wndParent = oWnd});
  TRadio::New({.nRow = 1, .nCol = 19, .oGet = var("nOp"),
               .acItems = {"&Super  ", "&Medium ", "Lo&w    "},
               .cPrompt = " Radio ",
               .acHelpLines = {"That's super !", "Not so bad, man ...",
                               "Not enough for me, sorry"},
               .wndParent = oWnd});
  TSpinner::New({.nRow = 2, .nCol = 34, .oGet = var("nRow", 0),
                 .cPrompt = "Spinne&r ", .cPicture = "99",
                 .nMinimum = 0, .nMaximum = 99, .nStep = 1,
                 .cHelpLine = "Set the screen row", .wndParent = oWnd});
  TGet::New({.nRow = 1, .nCol = 50, .oGet = var("cPhone", rt::space(14)),
             .cPrompt = "&Phone: ", .lPromptAbove = true,
             .cHelpLine = "Enter your phone number", .wndParent = oWnd});
  // "@S23": 41 characters scrolled in a field 23 columns wide.
  TGet::New({.nRow = 4, .nCol = 34, .oGet = var("cName", rt::space(41)),
             .cPrompt = "&Name ", .cPicture = "@S23",
             .cHelpLine = "Enter your name", .wndParent = oWnd});
  TComboBox::New({.nRow = 6, .nCol = 19, .oGet = var("nCombo"),
                  .aItems = items, .cPrompt = "C&ombo box",
                  .lPromptAbove = true, .nHeight = 7, .nWidth = 14,
                  .cHelpLine = "This is a combo box ", .wndParent = oWnd});
  // A browse of the array, not a list box: both columns, a scroll bar.
  ArrBrowseArgs b;
  b.view = {.nTop = 6, .nLeft = 49, .nBottom = 11, .nRight = 63,
            .cPrompt = " &Browse ",
            .cHelpLine = "Browsing a two dimensional array",
            .aSeparators = rt::makeArray({"", "\xB3 ", ""}),
            .wndParent = oWnd};
  b.aItems = other;
  b.cColName = "aOther";
  const auto browse = TArrBrowse::New(b);
  browse->AddColumn({.xColumn = 1, .cPicture = "XXXXX", .nWidth = 5});
  browse->AddColumn({.xColumn = 2, .cPicture = "99", .nWidth = 2});

  TCheck::New({.nRow = 10, .nCol = 2, .oGet = var("lCase", true),
               .cPrompt = "&Ignore case ",
               .cHelpLine = "Ignore Upper/Low case ? ", .wndParent = oWnd});
  // Only the first "&" marks a hot key; the second one shows.
  TCheck::New({.nRow = 10, .nCol = 22, .oGet = var("lColor", false),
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
}
// ---- listing LES03P01 end
// clang-format on

}  // namespace orb::tutor
