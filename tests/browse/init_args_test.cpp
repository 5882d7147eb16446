// Init's arguments: the ones every control takes, handed on to TControl by
// each kind of control; and Init and AddColumn by message, each position
// read into the field it stands for, of the kind it holds.
#include <functional>
#include <string>
#include <vector>

#include "browse/browse_columns.hpp"
#include "browse_fixture.hpp"
#include "orbel/controls/edit_field.hpp"
#include "orbel/controls/spinner.hpp"
#include "support/positional_args.hpp"

namespace orb {
namespace {

using testing::expectEachReads;
using testing::PositionalArgs;
using testing::PositionalCase;

// What every control takes; a kind of control without one of them has no
// field for it.
struct Common {
  get::GetPtr get;
  rt::Value when, valid, help, action, filter;
  ParentPtr parent;
};

bool sameBlock(const rt::Value& a, const rt::Value& b) {
  return a.isBlock() && b.isBlock() && a.asBlock() == b.asBlock();
}

TEST_F(BrowseTest, EveryControlTakesTheArgumentsAllControlsTake) {
  struct Case {
    const char* control;
    rt::Value initial;  // the variable's value before xValue is written
    rt::Value xValue;   // NIL: the control takes no Get and no value
    bool takesValid;
    bool takesHelpLine;
    bool wrapsAction;  // runs the given action in an action of its own
    std::function<TControlPtr(const Common&)> make;
  };
  const rt::Array items = rt::makeArray({"a", "b", "c"});
  const std::vector<Case> cases = {
      {"TCheck", false, true, true, true, false,
       [](const Common& g) -> TControlPtr {
         return TCheck::New({.nRow = 1,
                             .nCol = 1,
                             .oGet = g.get,
                             .cPrompt = "C",
                             .bWhen = g.when,
                             .bValid = g.valid,
                             .cHelpLine = g.help,
                             .xValue = true,
                             .bAction = g.action,
                             .bFilter = g.filter,
                             .lForceFocus = true,
                             .lDefault = true,
                             .wndParent = g.parent});
       }},
      {"TRadio", 1, 2, true, false, false,
       [](const Common& g) -> TControlPtr {
         return TRadio::New({.nRow = 1,
                             .nCol = 1,
                             .oGet = g.get,
                             .acItems = {"a", "b"},
                             .bWhen = g.when,
                             .bValid = g.valid,
                             .xValue = 2,
                             .bAction = g.action,
                             .bFilter = g.filter,
                             .lForceFocus = true,
                             .lDefault = true,
                             .wndParent = g.parent});
       }},
      {"TGet", "xyz", "abc", true, true, false,
       [](const Common& g) -> TControlPtr {
         return TGet::New({.nRow = 1,
                           .nCol = 1,
                           .oGet = g.get,
                           .bWhen = g.when,
                           .bValid = g.valid,
                           .cHelpLine = g.help,
                           .xValue = "abc",
                           .bAction = g.action,
                           .bFilter = g.filter,
                           .lForceFocus = true,
                           .lDefault = true,
                           .wndParent = g.parent});
       }},
      {"TSpinner", 1, 4, true, true, false,
       [](const Common& g) -> TControlPtr {
         return TSpinner::New({.nRow = 1,
                               .nCol = 1,
                               .oGet = g.get,
                               .bWhen = g.when,
                               .bValid = g.valid,
                               .cHelpLine = g.help,
                               .xValue = 4,
                               .bAction = g.action,
                               .bFilter = g.filter,
                               .lForceFocus = true,
                               .lDefault = true,
                               .wndParent = g.parent});
       }},
      {"TButton",
       {},
       {},
       false,
       true,
       false,
       [](const Common& g) -> TControlPtr {
         return TButton::New({.nRow = 1,
                              .nCol = 1,
                              .cPrompt = "B",
                              .bWhen = g.when,
                              .bAction = g.action,
                              .cHelpLine = g.help,
                              .bFilter = g.filter,
                              .lForceFocus = true,
                              .lDefault = true,
                              .wndParent = g.parent});
       }},
      {"TVBrowse",
       {},
       {},
       true,
       true,
       false,
       [](const Common& g) -> TControlPtr {
         return TVBrowse::New({.nTop = 1,
                               .nLeft = 1,
                               .nBottom = 6,
                               .nRight = 20,
                               .bWhen = g.when,
                               .bValid = g.valid,
                               .cHelpLine = g.help,
                               .bAction = g.action,
                               .bFilter = g.filter,
                               .lForceFocus = true,
                               .lDefault = true,
                               .wndParent = g.parent});
       }},
      {"TListBox", 1, 2, true, true, true,
       [&items](const Common& g) -> TControlPtr {
         return TListBox::New({.nRow = 1,
                               .nCol = 1,
                               .oGet = g.get,
                               .aItems = items,
                               .bWhen = g.when,
                               .bValid = g.valid,
                               .cHelpLine = g.help,
                               .xValue = 2,
                               .bAction = g.action,
                               .bFilter = g.filter,
                               .lForceFocus = true,
                               .lDefault = true,
                               .wndParent = g.parent});
       }},
      {"TComboBox", 1, 3, true, true, true,
       [&items](const Common& g) -> TControlPtr {
         return TComboBox::New({.nRow = 1,
                                .nCol = 1,
                                .oGet = g.get,
                                .aItems = items,
                                .bWhen = g.when,
                                .bValid = g.valid,
                                .cHelpLine = g.help,
                                .xValue = 3,
                                .bAction = g.action,
                                .bFilter = g.filter,
                                .lForceFocus = true,
                                .lDefault = true,
                                .wndParent = g.parent});
       }},
  };
  const TWindowPtr parent = makeWindow();
  makeWindow({.nTop = 18, .nLeft = 0, .nBottom = 22, .nRight = 30, .lResize = false});  // the last, not the parent
  const auto answers = [](rt::Value v) {
    return rt::Value(rt::makeBlock([v](std::span<const rt::Value>) { return v; }));
  };
  int actions = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    const auto v = get::bindNew("x", c.initial);
    const Common given{.get = v.get,
                       .when = answers(true),
                       .valid = answers(true),
                       .help = "Help",
                       .action = rt::Value(rt::makeBlock([&actions](std::span<const rt::Value>) {
                         ++actions;
                         return rt::Value();
                       })),
                       .filter = answers(false),
                       .parent = parent};
    const TControlPtr made = c.make(given);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->window(), parent);
    ASSERT_FALSE(parent->oCtrlMgr->aCtrl.empty());
    EXPECT_EQ(parent->oCtrlMgr->aCtrl.back(), made);
    EXPECT_EQ(parent->oCtrlMgr->nDefault, parent->oCtrlMgr->count());
    EXPECT_TRUE(made->lForceFocus);
    EXPECT_TRUE(sameBlock(made->oGet->PreBlock, given.when)) << "bWhen";
    if (c.takesValid) {
      EXPECT_TRUE(sameBlock(made->oGet->PostBlock, given.valid)) << "bValid";
    }
    EXPECT_TRUE(sameBlock(made->bFilter, given.filter)) << "bFilter";
    if (!c.xValue.isNil()) {
      EXPECT_EQ(made->oGet, v.get);
      EXPECT_EQ(rt::debugString(*v.variable), rt::debugString(c.xValue));
    }
    if (c.takesHelpLine) {
      EXPECT_EQ(rt::debugString(made->cHelpLine), rt::debugString(given.help));
    }
    if (c.wrapsAction) {
      const int before = actions;
      rt::eval(made->bAction, {parent->value()});
      EXPECT_EQ(actions, before + 1) << "bAction";
    } else {
      EXPECT_TRUE(sameBlock(made->bAction, given.action)) << "bAction";
    }
  }
}

// The browse view's arguments after a subclass's own, from `first` on.
void expectSubclassView(const PositionalArgs& p, size_t first, const VBrowseArgs& v) {
  p.expectAt(0, v.nTop, v.nLeft, v.nBottom, v.nRight);
  p.expectAt(first, v.cPrompt, v.bOnKey, v.bEdit, v.nFreeze, v.bWhen, v.bValid, v.bAction, v.cHelpLine, v.cBox,
             v.aSeparators, v.cColor, v.lStatLine, v.bFilter, v.lForceFocus, v.lFullWnd, v.lDefault, v.wndParent);
}

constexpr const char* kSubclassView = "svvnvvvvsvvfvfffw";

TEST_F(BrowseTest, InitByMessageReadsEveryPositionIntoItsField) {
  const std::vector<PositionalCase> cases = {
      {"TVBrowse", "nnnnsvvnvvvsvvvfvfffwf",
       [](const PositionalArgs& p) {
         const VBrowseArgs a = TVBrowse::argsFrom(p.args());
         p.expectAt(0, a.nTop, a.nLeft, a.nBottom, a.nRight, a.cPrompt, a.bOnKey, a.bEdit, a.nFreeze, a.bWhen, a.bValid,
                    a.cHelpLine, a.cBox, a.aSeparators, a.cColor, a.bAction, a.lStatLine, a.bFilter, a.lForceFocus,
                    a.lFullWnd, a.lDefault, a.wndParent, a.lWndScroll);
       }},
      {"TArrBrowse", std::string("nnnnasf") + kSubclassView,
       [](const PositionalArgs& p) {
         const ArrBrowseArgs a = TArrBrowse::argsFrom(p.args());
         p.expectAt(4, a.aItems, a.cColName, a.lSingle);
         expectSubclassView(p, 7, a.view);
       }},
      {"TDbfBrowse", std::string("nnnnsf") + kSubclassView,
       [](const PositionalArgs& p) {
         const DbfBrowseArgs a = TDbfBrowse::argsFrom(p.args());
         p.expectAt(4, a.cAlias, a.lAllColumns);
         expectSubclassView(p, 6, a.view);
       }},
      {"TFileBrowse", std::string("nnnnsvn") + kSubclassView,
       [](const PositionalArgs& p) {
         const FileBrowseArgs a = TFileBrowse::argsFrom(p.args());
         p.expectAt(4, a.cFileName, a.bLine, a.nMaxLineLen);
         expectSubclassView(p, 7, a.view);
       }},
      {"TListBox", "nngasvvvvnnvvvffw",
       [](const PositionalArgs& p) {
         const ListBoxArgs a = TListBox::argsFrom(p.args());
         p.expectAt(0, a.nRow, a.nCol, a.oGet, a.aItems, a.cPrompt, a.bWhen, a.bValid, a.cHelpLine, a.cColor, a.nHeight,
                    a.nWidth, a.xValue, a.bAction, a.bFilter, a.lForceFocus, a.lDefault, a.wndParent);
       }},
      {"TComboBox", "nngasfnnvvvvvvvvffw",
       [](const PositionalArgs& p) {
         const ComboBoxArgs a = TComboBox::argsFrom(p.args());
         p.expectAt(0, a.nRow, a.nCol, a.oGet, a.aItems, a.cPrompt, a.lPromptAbove, a.nHeight, a.nWidth, a.bWhen,
                    a.bValid, a.cHelpLine, a.cFieldColor, a.cListColor, a.xValue, a.bAction, a.bFilter, a.lForceFocus,
                    a.lDefault, a.wndParent);
       }},
      {"AddColumn", "vsssnv",
       [](const PositionalArgs& p) {
         const ColumnArgs a = browse::columnArgsFrom(p.args());
         p.expectAt(0, a.xColumn, a.cPicture, a.cHeading, a.cFooting, a.nWidth, a.bColor);
       }},
  };
  expectEachReads(cases, makeWindow()->value());
}

// A list's size not given is its default, not 0.
TEST_F(BrowseTest, AListSizeNotGivenByMessageIsTheDefault) {
  const ListBoxArgs list = TListBox::argsFrom({});
  EXPECT_EQ(list.nHeight, 7);
  EXPECT_EQ(list.nWidth, 10);
  const ComboBoxArgs combo = TComboBox::argsFrom({});
  EXPECT_EQ(combo.nHeight, 7);
  EXPECT_EQ(combo.nWidth, 10);
}

}  // namespace
}  // namespace orb
