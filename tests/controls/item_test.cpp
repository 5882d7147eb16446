// Prompt items and the Alt key codes of their hot keys.
#include "orbel/controls/item.hpp"

#include <string>
#include <vector>

#include "controls_fixture.hpp"
#include "engine/registry.hpp"
#include "orbel/objects/send.hpp"

namespace orb {
namespace {

TEST(AltKeyCodeTest, LettersAndDigitsHaveCodesAndNothingElse) {
  struct Case {
    std::string ch;
    int code;
  };
  // The letters' codes do not follow the alphabet (A is 286, B is 304), so all 26 are listed.
  // Among the digits 0 comes after 9, with 385 after 384. Lower case gives the same code as upper
  // case, a longer string counts by its first character, and 0 means that there is no code.
  const std::vector<Case> cases = {
      {"A", 286}, {"B", 304}, {"C", 302}, {"D", 288}, {"E", 274}, {"F", 289},    {"G", 290},  {"H", 291}, {"I", 279},
      {"J", 292}, {"K", 293}, {"L", 294}, {"M", 306}, {"N", 305}, {"O", 280},    {"P", 281},  {"Q", 272}, {"R", 275},
      {"S", 287}, {"T", 276}, {"U", 278}, {"V", 303}, {"W", 273}, {"X", 301},    {"Y", 277},  {"Z", 300}, {"0", 385},
      {"1", 376}, {"5", 380}, {"9", 384}, {"w", 273}, {"q", 272}, {"Word", 273}, {"\x82", 0},  // é in code page 850
      {"-", 0},   {" ", 0},   {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(NALTKEYCOD(c.ch), c.code) << c.ch;
}

class ItemTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    makeWindow();
    openAndRun();
    // The tests draw items themselves, outside the window's controls, so output is directed to
    // this window once it is open.
    VWSETOUT(wnd->nHandle());
  }
};

TEST_F(ItemTest, TheHotKeyConventionSetsPositionCharacterAndCode) {
  const auto item = TItem::New(3, 10, "&Color or B&W");
  EXPECT_EQ(item->cPrompt, "Color or B&W");
  EXPECT_EQ(item->cHotChr, "C");
  EXPECT_EQ(item->nHotPos, 10);
  EXPECT_EQ(item->nHotCod, 302);
  EXPECT_EQ(item->nTop, 3);
  EXPECT_EQ(item->nBottom, 3);
  // The marker takes no cell: "Color or B&W" has 12 characters, so the item runs from column 10 to
  // 21.
  EXPECT_EQ(item->nRight, 10 + 12 - 1);
  EXPECT_TRUE(item->IsHotKey(keyEvent(302)));
  // The bare letter is not the hot key; the Alt code is.
  EXPECT_FALSE(item->IsHotKey(keyEvent('C')));

  const auto plain = TItem::New(3, 10, "Plain");
  EXPECT_FALSE(plain->nHotPos.has_value());
  EXPECT_FALSE(plain->nHotCod.has_value());
  EXPECT_FALSE(plain->IsHotKey(keyEvent(0)));

  // A marked character without an Alt code is still drawn as the hot one.
  const auto dash = TItem::New(3, 10, "a&-b");
  EXPECT_EQ(dash->nHotPos, 11);
  // The code is present but 0, unlike the plain item's, which is unset. IsHotKey() must therefore
  // reject 0 itself, or an event with key code 0 would match.
  EXPECT_EQ(dash->nHotCod, 0);
  EXPECT_FALSE(dash->IsHotKey(keyEvent(0)));
}

TEST_F(ItemTest, DisplayColoursByFocusAndState) {
  // The order is text, focused text, hot character, focused hot character, then inactive and
  // focused inactive. An inactive item draws its hot character like the rest of its text.
  const std::vector<std::string> specs = {"W/B", "N/W", "GR+/B", "GR+/W", "N+/B", "N+/W"};
  rt::Array colours = rt::array(0);
  for (const auto& s : specs) colours->push_back(s);
  const auto item = TItem::New(2, 3, "Lo&w", rt::Value(colours));
  struct Case {
    bool focused, active;
    const char* text;
    const char* hot;
  };
  const std::vector<Case> cases = {
      {false, true, "W/B", "GR+/B"},
      {true, true, "N/W", "GR+/W"},
      {false, false, "N+/B", "N+/B"},
      {true, false, "N+/W", "N+/W"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "focused " << c.focused << ", active " << c.active);
    item->Display(c.focused, c.active);
    EXPECT_EQ(textAt(2, 3, 3), "Low");
    EXPECT_EQ(attrAt(2, 3), attr(c.text));
    // Column 5 holds the w, at offset 2 from the item's column 3.
    EXPECT_EQ(attrAt(2, 5), attr(c.hot));
  }
}

TEST_F(ItemTest, ColoursComeFromTheDefaultsOrArePadded) {
  // A string is merged over the seven default colours: the empty first place keeps W/N, and the
  // second becomes R/W.
  const auto merged = TItem::New(1, 1, "x", rt::Value(",R/W"));
  ASSERT_EQ(merged->aColor.size(), 7u);
  EXPECT_EQ(merged->aColor[0], attr("W/N"));
  EXPECT_EQ(merged->aColor[1], attr("R/W"));
  EXPECT_EQ(merged->aColor[6], attr("N/W"));

  // An array is not merged with the defaults. It is filled up to six colours with its last one,
  // here G/W.
  rt::Array two = rt::makeArray({"R/W", "G/W"});
  const auto padded = TItem::New(1, 1, "x", rt::Value(two));
  ASSERT_EQ(padded->aColor.size(), 6u);
  for (size_t i = 1; i < 6; ++i) EXPECT_EQ(padded->aColor[i], attr("G/W")) << i;

  // A value that is neither string nor array falls back to the seven defaults and records one
  // argument error.
  const auto wrong = TItem::New(1, 1, "x", rt::Value(5));
  EXPECT_EQ(wrong->aColor.size(), 7u);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0]->genCode, rt::gen::kArg);
  errors.clear();
}

TEST_F(ItemTest, AnItemByMessage) {
  const rt::Value item = objects::newObject(TItem::classInfo(), std::vector<rt::Value>{4, 6, "Sa&ve"});
  EXPECT_EQ(objects::getVar(item, "cPrompt").asString(), "Save");
  // The hot v is at offset 2 from column 6, which gives 8; the four characters of "Save" end at 6
  // + 4 - 1 = 9.
  EXPECT_EQ(objects::getVar(item, "nHotPos").asNumber(), 8);
  EXPECT_EQ(objects::getVar(item, "nRight").asNumber(), 9);
  EXPECT_TRUE(objects::send(item, "IsHotKey", {rt::Value(keyEvent(NALTKEYCOD("v")))}).asLogical());
  objects::send(item, "Display", {true, true});
  EXPECT_EQ(textAt(4, 6, 4), "Save");
  // An unset hot key code reads as nil when it is asked for by message.
  EXPECT_TRUE(objects::getVar(rt::Value(TItem::New(1, 1, "x")), "nHotCod").isNil());
}

}  // namespace
}  // namespace orb
