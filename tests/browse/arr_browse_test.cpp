// The array browse: its items as rows, moved through with the keys.
#include "browsers_fixture.hpp"

namespace orb {
namespace {

class ArrBrowseTest : public BrowsersTest {
 protected:
  TArrBrowsePtr browseOf(std::vector<std::string> items) {
    const rt::Array a = rt::array(0);
    for (auto& s : items) a->push_back(rt::Value(s));
    makeWindow();
    return TArrBrowse::New({.view = {.nTop = 1, .nLeft = 1, .nBottom = 8, .nRight = 20}, .aItems = a,
                            .cColName = "Name", .lSingle = true});
  }
};

TEST_F(ArrBrowseTest, ShowsTheItemsUnderTheirHeading) {
  const auto b = browseOf({"one", "two", "three"});
  openAndRun();
  EXPECT_EQ(rowsOf(*b, 5), (std::vector<std::string>{"one  ", "two  ", "three", "     ", "     "})) << user.screen();
}

}  // namespace
}  // namespace orb
