#include "platform/db/field_codec.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "orbel/platform/rt/error.hpp"
#include "orbel/platform/rt/strings.hpp"

namespace orb::db {

namespace {

bool blank(std::string_view raw) {
  return std::all_of(raw.begin(), raw.end(), [](char c) { return c == ' '; });
}

bool digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A sign, digits and at most one point, with digits on at least one side of it.
bool numberText(std::string_view s) {
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) s.remove_prefix(1);
  const size_t point = s.find('.');
  if (point == std::string_view::npos) return digits(s);
  const std::string_view whole = s.substr(0, point), part = s.substr(point + 1);
  return (whole.empty() || digits(whole)) && (part.empty() || digits(part)) && !(whole.empty() && part.empty());
}

Decoded decodeNumber(const Field& f, std::string_view raw) {
  const std::string text = rt::alltrim(raw);
  if (text.empty()) return {0, {}};
  if (!numberText(text)) return {{}, "field " + f.name + " holds \"" + text + "\", not a number"};
  double n = 0;
  std::string_view s = text;
  if (s[0] == '+') s.remove_prefix(1);
  std::from_chars(s.data(), s.data() + s.size(), n);
  return {n, {}};
}

Decoded decodeLogical(const Field& f, std::string_view raw) {
  switch (raw[0]) {
    case 'T':
    case 't':
    case 'Y':
    case 'y': return {true, {}};
    case 'F':
    case 'f':
    case 'N':
    case 'n':
    case ' ':
    case '?': return {false, {}};
    default: return {{}, "field " + f.name + " holds \"" + std::string(raw) + "\", not a logical"};
  }
}

Decoded decodeDate(const Field& f, std::string_view raw) {
  if (blank(raw) || raw == "00000000") return {rt::Date{}, {}};
  const rt::Date d = rt::fromDtos(raw);
  if (d.empty()) return {{}, "field " + f.name + " holds \"" + std::string(raw) + "\", not a date"};
  return {d, {}};
}

Encoded mismatch(const Field& f, const rt::Value& v) {
  return {{},
          rt::gen::kDataType,
          "field " + f.name + " of type " + std::string(1, f.type) + " cannot hold a value of type " + rt::valtype(v)};
}

Encoded encodeNumber(const Field& f, double n) {
  const std::string text = rt::str(n, f.width, f.decimals);
  if (text.find('*') != std::string::npos)
    return {{},
            rt::gen::kDataWidth,
            "the number does not fit field " + f.name + " (" + std::to_string(f.width) + "," +
                std::to_string(f.decimals) + ")"};
  return {text, 0, {}};
}

}  // namespace

char valueType(const Field& f) { return f.type == 'M' ? 'C' : f.type; }

rt::Value blankValue(const Field& f) {
  switch (f.type) {
    case 'C': return std::string(static_cast<size_t>(f.width), ' ');
    case 'N': return 0;
    case 'L': return false;
    case 'D': return rt::Date{};
    default: return "";
  }
}

Decoded decodeField(const Field& f, std::string_view raw) {
  switch (f.type) {
    case 'C': return {std::string(raw), {}};
    case 'N': return decodeNumber(f, raw);
    case 'L': return decodeLogical(f, raw);
    case 'D': return decodeDate(f, raw);
    default: return {{}, "field " + f.name + " is a memo"};
  }
}

Encoded encodeField(const Field& f, const rt::Value& v) {
  switch (f.type) {
    case 'C':
      if (!v.isString()) return mismatch(f, v);
      return {rt::padr(v.asString(), f.width), 0, {}};
    case 'N':
      if (!v.isNumber()) return mismatch(f, v);
      return encodeNumber(f, v.asNumber());
    case 'L':
      if (!v.isLogical()) return mismatch(f, v);
      return {v.asLogical() ? "T" : "F", 0, {}};
    case 'D':
      if (!v.isDate()) return mismatch(f, v);
      return {rt::dtos(v.asDate()), 0, {}};
    default: return mismatch(f, v);
  }
}

MemoRef decodeMemoRef(std::string_view raw) {
  const std::string text = rt::alltrim(raw);
  if (text.empty()) return {};
  uint32_t block = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), block);
  if (!digits(text) || ec != std::errc() || end != text.data() + text.size())
    return {0, "a memo reference holds \"" + text + "\", not a block number"};
  return {block, {}};
}

std::string encodeMemoRef(uint32_t block) {
  return block == 0 ? std::string(10, ' ') : rt::padl(std::to_string(block), 10);
}

}  // namespace orb::db
