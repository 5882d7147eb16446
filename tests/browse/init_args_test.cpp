// Init and AddColumn by message: each position read into the field it
// stands for, of the kind it holds.
#include <string>
#include <vector>

#include "browse/browse_columns.hpp"
#include "browse_fixture.hpp"
#include "support/positional_args.hpp"

namespace orb {
namespace {

using testing::expectEachReads;
using testing::PositionalArgs;
using testing::PositionalCase;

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
         p.expectAt(0, a.nTop, a.nLeft, a.nBottom, a.nRight, a.cPrompt, a.bOnKey, a.bEdit, a.nFreeze, a.bWhen,
                    a.bValid, a.cHelpLine, a.cBox, a.aSeparators, a.cColor, a.bAction, a.lStatLine, a.bFilter,
                    a.lForceFocus, a.lFullWnd, a.lDefault, a.wndParent, a.lWndScroll);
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
         p.expectAt(0, a.nRow, a.nCol, a.oGet, a.aItems, a.cPrompt, a.bWhen, a.bValid, a.cHelpLine, a.cColor,
                    a.nHeight, a.nWidth, a.xValue, a.bAction, a.bFilter, a.lForceFocus, a.lDefault, a.wndParent);
       }},
      {"TComboBox", "nngasfnnvvvvvvvvffw",
       [](const PositionalArgs& p) {
         const ComboBoxArgs a = TComboBox::argsFrom(p.args());
         p.expectAt(0, a.nRow, a.nCol, a.oGet, a.aItems, a.cPrompt, a.lPromptAbove, a.nHeight, a.nWidth, a.bWhen,
                    a.bValid, a.cHelpLine, a.cFieldColor, a.cListColor, a.xValue, a.bAction, a.bFilter,
                    a.lForceFocus, a.lDefault, a.wndParent);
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
