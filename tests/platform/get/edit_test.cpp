#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "orbel/platform/get/field_output.hpp"
#include "orbel/platform/get/get.hpp"
#include "orbel/platform/rt/date.hpp"

namespace orb::get {
namespace {

// A script of editing operations, blank-separated: h Home, e End, < Left,
// > Right, [ WordLeft, ] WordRight, . ToDecPos, d Delete, k DelEnd,
// b BackSpace, w DelWordLeft, W DelWordRight, i:text Insert and o:text
// Overstrike each character ("_" types a blank).
void run(Get& g, const std::string& script) {
  std::istringstream in(script);
  for (std::string op; in >> op;) {
    if (op.size() > 2 && op[1] == ':') {
      for (char c : op.substr(2)) {
        const char typed = c == '_' ? ' ' : c;
        if (op[0] == 'i') g.Insert(typed);
        else g.Overstrike(typed);
      }
      continue;
    }
    switch (op[0]) {
      case 'h': g.Home(); break;
      case 'e': g.End(); break;
      case '<': g.Left(); break;
      case '>': g.Right(); break;
      case '[': g.WordLeft(); break;
      case ']': g.WordRight(); break;
      case '.': g.ToDecPos(); break;
      case 'd': g.Delete(); break;
      case 'k': g.DelEnd(); break;
      case 'b': g.BackSpace(); break;
      case 'w': g.DelWordLeft(); break;
      case 'W': g.DelWordRight(); break;
      default: FAIL() << "unknown operation " << op;
    }
  }
}

struct EditCase {
  rt::Value initial;
  std::string picture;
  std::string script;
  std::string buffer;  // after the script
  int pos;
  rt::Value assigned;  // the variable after Assign
};

class EditTest : public ::testing::Test {
 protected:
  void SetUp() override { previousFormat_ = rt::setDateFormat("mm/dd/yy"); }
  void TearDown() override { rt::setDateFormat(previousFormat_); }

  void check(const std::vector<EditCase>& cases) {
    for (const EditCase& c : cases) {
      SCOPED_TRACE(rt::debugString(c.initial) + " \"" + c.picture + "\" [" + c.script + "]");
      BoundGet b = bindNew("x", c.initial);
      b.get->Picture = c.picture;
      b.get->SetFocus();
      run(*b.get, c.script);
      EXPECT_EQ(b.get->Buffer, c.buffer);
      EXPECT_EQ(b.get->Pos, c.pos);
      b.get->Assign();
      EXPECT_EQ(rt::debugString(*b.variable), rt::debugString(c.assigned));
    }
  }

 private:
  std::string previousFormat_;
};

TEST_F(EditTest, CharacterFields) {
  check({
      {"hello     ", "", "", "hello     ", 1, "hello     "},
      {"hello     ", "", "e", "hello     ", 6, "hello     "},
      {"abcde", "", "e", "abcde", 5, "abcde"},
      {"abc  ", "", "h o:X", "Xbc  ", 2, "Xbc  "},
      {"abc  ", "", "h i:X", "Xabc ", 2, "Xabc "},
      {"abc  ", "", "> i:XY", "aXYbc", 4, "aXYbc"},
      {"abcde", "", "i:X", "abcde", 1, "abcde"},  // a full field pushes nothing out
      {"abc", "@!", "o:xy", "XYC", 3, "XYC"},
      {"abc", "!XX", "o:xy", "Xyc", 3, "Xyc"},
      {"abcdef", "XXX", "o:Z", "Zbc", 2, "Zbcdef"},  // what lies beyond the template stays
      {"abc  ", "@K", "o:x", "x    ", 2, "x    "},
      {"abc  ", "@K", "> o:x", "axc  ", 3, "axc  "},
      {"abc  ", "@K", "e o:x", "abcx ", 5, "abcx "},
  });
}

TEST_F(EditTest, TemplatePlacesRefuseWhatTheyDoNotTake) {
  check({
      {"   ", "999", "o:a1", "1  ", 2, "1  "},
      {"   ", "AAA", "o:1b", "b  ", 2, "b  "},
      {"   ", "NNN", "o:-x9", "x9 ", 3, "x9 "},
      {"  ", "##", "o:+_", "+ ", 2, "+ "},
      {"  ", "LY", "o:xtn", "TN", 2, "TN"},
  });
}

TEST_F(EditTest, LiteralsAreSkipped) {
  check({
      {"5551234", "@R 999-9999", "", "555-1234", 1, "5551234"},
      {"5551234", "@R 999-9999", "h > > >", "555-1234", 5, "5551234"},
      {"5551234", "@R 999-9999", "o:9876543", "987-6543", 8, "9876543"},
      {"5551234", "@R 999-9999", "e", "555-1234", 8, "5551234"},
      {"5551234", "@R 999-9999", "> > > <", "555-1234", 3, "5551234"},
      {"5551234", "@R 999-9999", "> > > d", "555-234 ", 5, "555234 "},  // a delete shifts its run only
      {"5551234", "@R 999-9999", "> > > b", "55 -1234", 3, "55 1234"},
      {"555x1234", "999-9999", "o:1234", "123-4234", 6, "123-4234"},  // without @R the literal is data
      {"5551234", "@R (999) 999-9", "", "(555) 123-4", 2, "5551234"},
  });
}

TEST_F(EditTest, NumericFields) {
  check({
      {123.45, "999.99", "", "123.45", 1, 123.45},
      {123.45, "999.99", "o:5", "5  .  ", 2, 5},  // the first key clears a number
      {123.45, "999.99", "o:56 . o:7", " 56.70", 6, 56.7},
      {123.45, "999.99", ". o:5", "  0.50", 6, 0.5},
      {123.45, "999.99", "> o:9", "193.45", 3, 193.45},
      {123.45, "999.99", "> > o:9", "129.45", 5, 129.45},  // past the point
      {123.45, "999.99", "d", "23 .45", 1, 23.45},
      {123.45, "999.99", "> > > b", "12 .45", 3, 12.45},
      {123.45, "999.99", "> k", "1  .  ", 2, 1},
      {-12.5, "999.99", "", "-12.50", 1, -12.5},
      {-12.5, "999.99", "o:-3", "-3 .  ", 3, -3},
      {12.5, "999.99", "o:9 < i:-", "-9 .  ", 2, -9},
      {7, "999.99", "o:-7", "-7 .  ", 3, -7},
      {42, "", "", "        42", 1, 42},
      {42, "", "e", "        42", 10, 42},
      {1234, "9,999", "", "1,234", 1, 1234},
      {1234, "9,999", ">", "1,234", 3, 1234},
      {1234, "9,999", "o:98", "9,8  ", 4, 98},
      {1234.5, "@E 9,999.99", "> > o:9", "1.294,50", 5, 1294.5},
      {5, "99", "o:7", "7 ", 2, 7},
      {5, "99", "e o:7", " 7", 2, 7},
  });
}

TEST_F(EditTest, DateAndLogicalFields) {
  const rt::Value christmas(rt::makeDate(2026, 12, 25));
  check({
      {christmas, "", "", "12/25/26", 1, christmas},
      {christmas, "", "o:0101", "01/01/26", 7, rt::Value(rt::makeDate(2026, 1, 1))},
      {christmas, "", "o:x", "12/25/26", 1, christmas},
      // A two-digit year keeps the century of the date being edited.
      {rt::Value(rt::makeDate(1999, 12, 25)), "", "o:0101", "01/01/99", 7, rt::Value(rt::makeDate(1999, 1, 1))},
      {christmas, "", "> > > > o:75", "12/25/75", 8, rt::Value(rt::makeDate(2075, 12, 25))},
      {christmas, "@E", "o:01", "01/12/26", 4, rt::Value(rt::makeDate(2026, 12, 1))},
      {true, "", "", "T", 1, true},
      {true, "", "o:f", "F", 1, false},
      {true, "Y", "o:t", "Y", 1, true},  // a Y place takes only Y and N
      {true, "Y", "o:n", "N", 1, false},
      {false, "L", "o:y", "Y", 1, true},
  });
}

TEST_F(EditTest, WordMovesAndDeletes) {
  const rt::Value text("one two three  ");
  check({
      {text, "", "]", "one two three  ", 5, text},
      {text, "", "] ]", "one two three  ", 9, text},
      {text, "", "] ] ]", "one two three  ", 15, text},
      {text, "", "e [", "one two three  ", 9, text},
      {text, "", "e [ [ [", "one two three  ", 1, text},
      {text, "", "e > > [", "one two three  ", 9, text},
      {text, "", "W", "two three      ", 1, "two three      "},
      {text, "", "] ] w", "one three      ", 5, "one three      "},
      {text, "", "] > w", "one wo three   ", 5, "one wo three   "},
      {text, "", "] W W", "one" + std::string(12, ' '), 5, "one" + std::string(12, ' ')},
  });
}

TEST_F(EditTest, TypeOutAtEitherEnd) {
  struct Case {
    std::string script;
    bool typeOut;
  };
  for (const Case& c : std::vector<Case>{{"<", true},
                                         {">", false},
                                         {"e >", true},
                                         {"e > <", false},
                                         {"o:abc", true},
                                         {"o:ab", false},
                                         {"[", true},
                                         {"e ]", true}}) {
    SCOPED_TRACE(c.script);
    BoundGet b = bindNew("c", rt::Value("abc"));
    b.get->SetFocus();
    run(*b.get, c.script);
    EXPECT_EQ(b.get->TypeOut, c.typeOut);
  }
}

TEST_F(EditTest, BadDateIsAnImpossibleOrPartialDate) {
  struct Case {
    std::string script;
    bool bad;
  };
  for (const Case& c : std::vector<Case>{
           {"", false}, {"o:1332", true}, {"o:0229 o:27", true}, {"o:0229 o:28", false}, {"k", false}, {"> k", true}}) {
    SCOPED_TRACE(c.script);
    BoundGet b = bindNew("d", rt::Value(rt::makeDate(2026, 12, 25)));
    b.get->SetFocus();
    run(*b.get, c.script);
    EXPECT_EQ(b.get->BadDate(), c.bad);
    b.get->Assign();
    // An impossible date reaches the variable as the empty date; the edit field keeps the digits.
    if (c.bad) {
      EXPECT_TRUE(b.variable->asDate().empty());
    }
  }
}

TEST_F(EditTest, FocusStateAndAssign) {
  BoundGet b = bindNew("n", rt::Value(3.14159));
  Get& g = *b.get;
  g.Picture = "9.99";
  EXPECT_EQ(g.Type(), "N");
  EXPECT_TRUE(g.Buffer.empty());
  g.Home();  // no focus: nothing moves
  EXPECT_EQ(g.Pos, 0);
  g.SetFocus();
  EXPECT_TRUE(g.hasFocus());
  EXPECT_EQ(g.Buffer, "3.14");
  EXPECT_EQ(g.DecPos, 2);
  EXPECT_EQ(rt::debugString(g.Original), rt::debugString(rt::Value(3.14159)));
  EXPECT_FALSE(g.Changed);
  // The buffer shows fewer decimals than the variable holds: an unedited
  // field does not round the variable.
  g.Right();
  g.Assign();
  EXPECT_EQ(b.variable->asNumber(), 3.14159);
  g.Overstrike('5');
  EXPECT_TRUE(g.Changed);
  g.Assign();
  EXPECT_DOUBLE_EQ(b.variable->asNumber(), 3.54);
  EXPECT_EQ(g.Untransform().asNumber(), 3.54);
  *b.variable = rt::Value(7.0);
  g.UpdateBuffer();
  EXPECT_EQ(g.Buffer, "7.00");
  EXPECT_EQ(g.Pos, 4);
  g.KillFocus();
  EXPECT_FALSE(g.hasFocus());
  EXPECT_TRUE(g.Buffer.empty());
  EXPECT_EQ(g.Untransform().asNumber(), 7.0);
  EXPECT_EQ(bindNew("u").get->Type(), "U");
}

TEST_F(EditTest, DecPosOfNumbersWithoutPoint) {
  BoundGet b = bindNew("n", rt::Value(42));
  b.get->Picture = "999";
  b.get->SetFocus();
  EXPECT_EQ(b.get->DecPos, 4);
  b.get->ToDecPos();  // no point to go to
  EXPECT_EQ(b.get->Pos, 1);
  EXPECT_EQ(b.get->Buffer, " 42");
}

// ---- Display ------------------------------------------------------------------

struct Written {
  int row, col;
  std::string text, colour;
  bool selected;
};

class RecordingOutput final : public FieldOutput {
 public:
  RecordingOutput() : previous_(setFieldOutput(this)) {}
  ~RecordingOutput() override { setFieldOutput(previous_); }
  void write(int row, int col, std::string_view text, std::string_view colour, bool selected) override {
    writes.push_back({row, col, std::string(text), std::string(colour), selected});
  }
  void placeCursor(int row, int col) override {
    cursorRow = row;
    cursorCol = col;
  }
  std::vector<Written> writes;
  int cursorRow = -1, cursorCol = -1;

 private:
  FieldOutput* previous_;
};

TEST(GetDisplay, ShowsTheValueUnfocusedAndTheBufferFocused) {
  RecordingOutput out;
  BoundGet b = bindNew("n", rt::Value(-5));
  b.get->Row = 3;
  b.get->Col = 10;
  b.get->Picture = "@( 999";
  b.get->ColorSpec = "W/B,N/W";
  b.get->Display();
  ASSERT_EQ(out.writes.size(), 1u);
  EXPECT_EQ(out.writes[0].text, "( 5)");
  EXPECT_EQ(out.writes[0].colour, "W/B");
  EXPECT_FALSE(out.writes[0].selected);
  EXPECT_EQ(out.writes[0].row, 3);
  EXPECT_EQ(out.writes[0].col, 10);
  b.get->SetFocus();
  b.get->End();
  b.get->Display();
  EXPECT_EQ(out.writes.back().text, " -5");
  EXPECT_EQ(out.writes.back().colour, "N/W");
  EXPECT_TRUE(out.writes.back().selected);
  EXPECT_EQ(out.cursorRow, 3);
  EXPECT_EQ(out.cursorCol, 12);
}

TEST(GetDisplay, AScrollingFieldShowsItsWindowAroundTheCursor) {
  RecordingOutput out;
  std::string name;
  for (int i = 0; i < 41; ++i) name += static_cast<char>('a' + i % 26);
  BoundGet b = bindNew("c", rt::Value(name));
  b.get->Col = 5;
  b.get->Picture = "@S23";
  b.get->Display();
  EXPECT_EQ(out.writes.back().text, name.substr(0, 23));
  b.get->SetFocus();
  for (int i = 0; i < 22; ++i) b.get->Right();
  b.get->Display();
  EXPECT_EQ(out.writes.back().text, name.substr(0, 23));
  EXPECT_EQ(out.cursorCol, 5 + 22);
  b.get->Right();  // one past the window: it scrolls by one
  b.get->Display();
  EXPECT_EQ(b.get->scrollOffset(), 1);
  EXPECT_EQ(out.writes.back().text, name.substr(1, 23));
  EXPECT_EQ(out.cursorCol, 5 + 22);
  b.get->End();
  b.get->Display();
  EXPECT_EQ(out.writes.back().text, name.substr(18, 23));
  EXPECT_EQ(out.cursorCol, 5 + 22);
  b.get->Home();
  b.get->Display();
  EXPECT_EQ(out.writes.back().text, name.substr(0, 23));
  EXPECT_EQ(out.cursorCol, 5);
}

}  // namespace
}  // namespace orb::get
