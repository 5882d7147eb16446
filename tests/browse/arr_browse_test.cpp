// The array browse: its items as rows, moved through with the keys, with
// columns of the items' elements.
#include "browsers_fixture.hpp"

namespace orb {
namespace {

rt::Array strings(const std::vector<std::string>& items) {
  const rt::Array a = rt::array(0);
  for (const auto& s : items) a->push_back(rt::Value(s));
  return a;
}

// A row's cells between the column bars, trimmed.
std::vector<std::string> cells(const std::string& row) {
  std::vector<std::string> out;
  size_t from = 0;
  for (size_t bar; (bar = row.find("│", from)) != std::string::npos; from = bar + std::string("│").size())
    out.push_back(rt::alltrim(row.substr(from, bar - from)));
  out.push_back(rt::alltrim(row.substr(from)));
  return out;
}

class ArrBrowseTest : public BrowsersTest {
 protected:
  TArrBrowsePtr browseOf(rt::Array items, bool single = true) {
    makeWindow();
    return TArrBrowse::New({.view = {.nTop = 1, .nLeft = 1, .nBottom = 8, .nRight = 20},
                            .aItems = std::move(items),
                            .cColName = "Name",
                            .lSingle = single});
  }
};

TEST_F(ArrBrowseTest, ShowsTheItemsUnderTheGetsName) {
  const auto b = browseOf(strings({"one", "two", "three"}));
  openAndRun();
  EXPECT_EQ(textAt(b->oBrw->nTop(), b->oBrw->nLeft(), 4), "Name");
  EXPECT_EQ(rowsOf(*b, 5), (std::vector<std::string>{"one  ", "two  ", "three", "     "}));
  EXPECT_EQ(b->oBrw->getColumn(1)->width, b->oBrw->nRight() - b->oBrw->nLeft());
  EXPECT_FALSE(b->sbHorz) << "a single column needs no horizontal bar";
}

// Keys move through the real loop; a skip past either end stops at the
// first or last item and reports the shorter distance.
TEST_F(ArrBrowseTest, SkipsStopAtEitherEnd) {
  const auto b = browseOf(strings({"a", "b", "c", "d", "e"}));
  openAndRun();
  struct Case {
    std::vector<std::string> keys;
    int nPtr;
  };
  const std::vector<Case> keys = {{{"Down", "Down"}, 3}, {{"Down", "Down", "Down", "Down"}, 5},
                                  {{"Up"}, 4},           {{"PgUp"}, 1},
                                  {{"Up"}, 1},           {{"PgDn"}, 5}};
  for (const Case& c : keys) {
    for (const auto& k : c.keys) press(k);
    EXPECT_EQ(b->nPtr, c.nPtr);
  }
  struct Skip {
    int from;
    int n;
    int moved;
    int to;
  };
  for (const Skip& s :
       {Skip{3, 10, 2, 5}, Skip{3, -10, -2, 1}, Skip{5, 1, 0, 5}, Skip{1, -1, 0, 1}, Skip{2, 0, 0, 2}}) {
    b->nPtr = s.from;
    EXPECT_EQ(rt::eval(b->oBrw->skipBlock, {s.n}).asNumber(), s.moved) << s.from << " by " << s.n;
    EXPECT_EQ(b->nPtr, s.to);
  }
}

TEST_F(ArrBrowseTest, ColumnsShowElementsOfArrayItemsThroughPictures) {
  const rt::Array rows =
      rt::makeArray({rt::Value(rt::makeArray({"Alpha", 7})), rt::Value(rt::makeArray({"Beta", 42}))});
  const auto b = browseOf(rows, false);
  b->AddColumn({.xColumn = 1, .cPicture = "@!", .cHeading = "Word", .nWidth = 6});
  b->AddColumn({.xColumn = 2, .cPicture = "999", .nWidth = 3});
  b->AddColumn({.xColumn = 3, .nWidth = 2});  // no such element: blank
  openAndRun();
  const std::vector<std::string> shown = rowsOf(*b, b->oBrw->nRight() - b->oBrw->nLeft() + 1);
  EXPECT_EQ(cells(shown[0]), (std::vector<std::string>{"ALPHA", "7", ""})) << shown[0];
  EXPECT_EQ(cells(shown[1]), (std::vector<std::string>{"BETA", "42", ""})) << shown[1];
  errors.clear();
  EXPECT_FALSE(b->AddColumn({.xColumn = "x"})) << "a column is a block or an element number";
  EXPECT_EQ(errors.size(), 1u);
  errors.clear();
}

TEST_F(ArrBrowseTest, AnEmptyArrayShowsNoRows) {
  const auto b = browseOf(rt::array(0));
  openAndRun();
  EXPECT_EQ(rowsOf(*b, 5), std::vector<std::string>(4, "     "));
  press("Down");
  EXPECT_EQ(b->nPtr, 1);
}

// By message, as an application of the class registry builds one.
TEST_F(ArrBrowseTest, IsMadeAndFilledByMessage) {
  makeWindow();
  const rt::Value items(strings({"x", "y"}));
  const rt::Value b =
      objects::newObject(TArrBrowse::classInfo(), std::vector<rt::Value>{1, 1, 8, 20, items, "Col", false});
  ASSERT_TRUE(b.isObject());
  EXPECT_EQ(objects::send(b, "ClassName").asString(), "TARRBROWSE");
  objects::send(b, "AddSingle");
  openAndRun();
  EXPECT_EQ(objects::getVar(b, "nPtr").asNumber(), 1);
  press("Down");
  EXPECT_EQ(objects::getVar(b, "nPtr").asNumber(), 2);
  EXPECT_EQ(objects::getVar(b, "aItem").asArray(), items.asArray());
}

}  // namespace
}  // namespace orb
