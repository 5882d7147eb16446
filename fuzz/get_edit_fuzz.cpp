// The field editor under any value, picture and run of editing operations:
// it never crashes, keeps the buffer's length and its literals (a number's
// separators aside), keeps the
// cursor on a template place, and its value is of the type it edits.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.hpp"
#include "orbel/platform/get/get.hpp"
#include "orbel/platform/rt/date.hpp"
#include "orbel/platform/rt/picture.hpp"
#include "support/error_recorder.hpp"

namespace {

namespace rt = orb::rt;
using orb::fuzz::Bytes;

rt::Value valueFrom(Bytes& in) {
  switch (in.u8() % 5) {
    case 0: return static_cast<int32_t>(in.u32()) / 100.0;
    case 1: return in.take(in.u8() % 48);
    case 2: return rt::Date{rt::makeDate(1, 1, 1).day + static_cast<int32_t>(in.u32() % 3652059)};
    case 3: return static_cast<bool>(in.u8() & 1);
    default: return {};
  }
}

bool isPlace(rt::Kind kind, char c) { return kind == rt::Kind::kNumber ? rt::isDigitPlace(c) : rt::isTemplatePlace(c); }
// A number's separators show only between digits, and swap with @E.
bool isFixedLiteral(rt::Kind kind, char c) {
  return !isPlace(kind, c) && !(kind == rt::Kind::kNumber && (c == ',' || c == '.'));
}

void apply(orb::get::Get& g, uint8_t op, char c) {
  switch (op % 18) {
    case 0: g.Home(); break;
    case 1: g.End(); break;
    case 2: g.Left(); break;
    case 3: g.Right(); break;
    case 4: g.WordLeft(); break;
    case 5: g.WordRight(); break;
    case 6: g.ToDecPos(); break;
    case 7: g.Delete(); break;
    case 8: g.DelEnd(); break;
    case 9: g.DelWordLeft(); break;
    case 10: g.DelWordRight(); break;
    case 11: g.BackSpace(); break;
    case 12: g.Insert(c); break;
    case 13: g.Overstrike(c); break;
    case 14: g.Assign(); break;
    case 15: g.UpdateBuffer(); break;
    case 16: g.Pos = static_cast<int8_t>(c); break;  // set from outside, anywhere
    default: g.Display(); break;
  }
}

}  // namespace

// Input: the value (a kind byte and its bytes), the picture's length and
// bytes, then (operation, character) pairs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  rt::testing::ErrorRecorder errors;
  auto bound = orb::get::bindNew("x", valueFrom(in));
  orb::get::Get& g = *bound.get;
  g.Picture = in.take(in.u8() % 24);
  g.SetFocus();
  const std::string literals = g.Buffer;
  const rt::Kind kind = bound.variable->kind();
  bool setOutside = false;  // until Home or End put the cursor back on a place
  while (!in.empty()) {
    const uint8_t op = in.u8();
    apply(g, op, static_cast<char>(in.u8()));
    if (op % 18 == 16) setOutside = true;
    if (op % 18 <= 1) setOutside = false;
    ORB_FUZZ_CHECK(g.Buffer.size() == literals.size(), "the buffer \"" + g.Buffer + "\" changed its length");
    const std::string& mask = g.editMask();
    for (size_t i = 0; i < g.Buffer.size() && i < mask.size(); ++i)
      if (isFixedLiteral(kind, mask[i]))
        ORB_FUZZ_CHECK(g.Buffer[i] == literals[i], "a literal moved: \"" + g.Buffer + "\"");
    if (!setOutside && g.Pos != 0) {
      const auto at = static_cast<size_t>(g.Pos - 1);
      ORB_FUZZ_CHECK(at < g.Buffer.size() && (at >= mask.size() || isPlace(kind, mask[at])),
                     "the cursor is off the places at " + std::to_string(g.Pos));
    }
  }
  const rt::Value v = g.Untransform();
  ORB_FUZZ_CHECK(v.kind() == kind || kind == rt::Kind::kNil, "the value changed its type");
  g.KillFocus();
  return 0;
}
