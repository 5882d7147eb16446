// The picture formatter on every kind of value and any picture: it never
// crashes, answers what the picture promises in length, shows numbers to
// within half a unit of their last place, and raises an argument error
// (through the error block) exactly for what it cannot format.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_support.hpp"
#include "orbel/platform/rt/date.hpp"
#include "orbel/platform/rt/error.hpp"
#include "orbel/platform/rt/picture.hpp"
#include "orbel/platform/rt/strings.hpp"
#include "orbel/platform/rt/value.hpp"
#include "support/error_recorder.hpp"

namespace {

namespace rt = orb::rt;
using orb::fuzz::Bytes;

const std::string kSubstitute = "<substitute>";

rt::Value numberFrom(Bytes& in) {
  switch (in.u8() % 3) {
    case 0: {  // any double: infinities, NaN and denormals included
      const uint64_t bits = in.u32() | (uint64_t{in.u32()} << 32);
      double d;
      std::memcpy(&d, &bits, sizeof d);
      return d;
    }
    case 1: return static_cast<int32_t>(in.u32()) / std::pow(10.0, in.u8() % 8);
    default: return static_cast<int8_t>(in.u8());
  }
}

rt::Value dateFrom(Bytes& in) {
  static const int32_t first = rt::makeDate(1, 1, 1).day, last = rt::makeDate(9999, 12, 31).day;
  switch (in.u8() % 3) {
    case 0: return rt::Date{};
    case 1: return rt::Date{first + static_cast<int32_t>(in.u32() % static_cast<uint32_t>(last - first + 1))};
    // Date arithmetic reaches any day number a date holds.
    default: return rt::Date{static_cast<int32_t>(in.u32())};
  }
}

rt::Value valueFrom(Bytes& in) {
  switch (in.u8() % 9) {
    case 0: return {};
    case 1:
    case 2: return numberFrom(in);
    case 3:
    case 4: return in.take(in.u8() % 64);
    case 5: return static_cast<bool>(in.u8() & 1);
    case 6: return dateFrom(in);
    case 7: return rt::makeArray({1, "a"});
    default: return rt::makeBlock([](std::span<const rt::Value>) { return rt::Value(); });
  }
}

bool isDigitPlace(char c) { return c == '9' || c == '#'; }

// A mask of digit places, commas and at most one point, with a place.
bool plainNumberMask(std::string_view mask) {
  return mask.find_first_not_of("9#,.") == std::string_view::npos && std::count(mask.begin(), mask.end(), '.') <= 1 &&
         std::any_of(mask.begin(), mask.end(), isDigitPlace);
}

void checkNumber(double n, std::string_view mask, const std::string& out) {
  if (mask.empty()) {
    ORB_FUZZ_CHECK(out.size() <= 400, "str() of " + std::to_string(n) + " is " + std::to_string(out.size()) + " long");
    return;
  }
  ORB_FUZZ_CHECK(out.size() == mask.size(), "mask \"" + std::string(mask) + "\" gave \"" + out + "\"");
  if (!plainNumberMask(mask)) return;
  const size_t point = mask.find('.');
  const bool overflowed = out.find('*') != std::string::npos;
  if (!std::isfinite(n)) {
    ORB_FUZZ_CHECK(overflowed, "a non-finite number shown as \"" + out + "\"");
    return;
  }
  if (overflowed) return;
  std::string shown;
  for (char c : out)
    if (c != ',') shown += c;
  const int64_t decimals = point == std::string_view::npos
                               ? 0
                               : std::count_if(mask.begin() + static_cast<ptrdiff_t>(point), mask.end(), isDigitPlace);
  const double tolerance = 0.5 * std::pow(10.0, -static_cast<double>(decimals)) * (1 + 1e-9) + std::fabs(n) * 1e-13;
  ORB_FUZZ_CHECK(std::fabs(rt::val(shown) - n) <= tolerance,
                 std::to_string(n) + " in \"" + std::string(mask) + "\" shown as \"" + out + "\"");
}

}  // namespace

// Input: the value (a kind byte and its bytes), the rest is the picture.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  const rt::Value v = valueFrom(in);
  const std::string picture = in.rest();
  rt::testing::ErrorRecorder errors{rt::Value(kSubstitute)};

  const std::string out = rt::transform(v, picture);

  const rt::Picture p = rt::parsePicture(picture);
  const std::string& mask = p.mask;
  const bool formattable = v.isNil() || v.isNumber() || v.isString() || v.isLogical() || v.isDate();
  if (!formattable || !p.unknown.empty()) {
    ORB_FUZZ_CHECK(errors.errors.size() == 1, "no argument error for what cannot be formatted");
    ORB_FUZZ_CHECK(errors.errors[0]->genCode == rt::gen::kArg, rt::errorMessage(*errors.errors[0]));
    ORB_FUZZ_CHECK(out == kSubstitute, "the substitute was not answered: \"" + out + "\"");
    return 0;
  }
  ORB_FUZZ_CHECK(errors.errors.empty(), rt::errorMessage(*errors.errors[0]));
  const bool window = p.scrollWidth > 0;
  if (window)
    ORB_FUZZ_CHECK(out.size() <= static_cast<size_t>(p.scrollWidth), "wider than its window: \"" + out + "\"");
  // Functions that decorate a number change its width; the plain template is checked.
  const bool plain = !window && !picture.starts_with('@');
  switch (v.kind()) {
    case rt::Kind::kNumber:
      if (plain) checkNumber(v.asNumber(), mask, out);
      break;
    case rt::Kind::kString: {
      const std::string text = p.upper ? rt::upper(v.asString()) : v.asString();
      if (window) break;
      if (mask.empty()) ORB_FUZZ_CHECK(out == text, "\"" + out + "\"");
      else ORB_FUZZ_CHECK(out.size() == mask.size(), "mask \"" + mask + "\" gave \"" + out + "\"");
      break;
    }
    case rt::Kind::kLogical: {
      const bool yes = mask.find('Y') != std::string::npos;
      const char letter = v.asLogical() ? (yes ? 'Y' : 'T') : (yes ? 'N' : 'F');
      if (!window) ORB_FUZZ_CHECK(out.find(letter) != std::string::npos, "\"" + out + "\"");
      break;
    }
    case rt::Kind::kDate:
      if (!window) ORB_FUZZ_CHECK(out.size() == rt::pictureDateFormat(p).size(), "date shown as \"" + out + "\"");
      break;
    default: ORB_FUZZ_CHECK(out.empty(), "NIL shown as \"" + out + "\"");
  }
  return 0;
}
