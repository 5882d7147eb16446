#include "orbel/platform/rt/codepage.hpp"

#include <array>
#include <unordered_map>

namespace orb::rt {

namespace {

const std::unordered_map<char32_t, uint8_t>& reverseTable() {
  static const auto table = [] {
    std::unordered_map<char32_t, uint8_t> t;
    for (int i = 255; i >= 0; --i) t[kCp437ToUnicode[i]] = static_cast<uint8_t>(i);
    for (int i = 255; i >= 0; --i) t[kCp850ToUnicode[i]] = static_cast<uint8_t>(i);
    return t;
  }();
  return table;
}

}  // namespace

int unicodeToCp850(char32_t ch, int fallback) {
  if (ch < 0x80) return static_cast<int>(ch);  // ASCII and control codes stay
  const auto& t = reverseTable();
  auto it = t.find(ch);
  return it == t.end() ? fallback : it->second;
}

void appendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

char32_t decodeUtf8(std::string_view s, size_t& pos) {
  const auto b0 = static_cast<uint8_t>(s[pos]);
  int extra = 0;
  char32_t ch = 0;
  if (b0 < 0x80) {
    ++pos;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1, ch = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, ch = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, ch = b0 & 0x07;
  } else {
    ++pos;
    return 0xFFFD;
  }
  if (pos + extra >= s.size()) {  // truncated sequence
    ++pos;
    return 0xFFFD;
  }
  for (int i = 1; i <= extra; ++i) {
    const auto b = static_cast<uint8_t>(s[pos + i]);
    if ((b & 0xC0) != 0x80) {
      ++pos;
      return 0xFFFD;
    }
    ch = (ch << 6) | (b & 0x3F);
  }
  pos += extra + 1;
  return ch;
}

std::string cp850(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) out += static_cast<char>(unicodeToCp850(decodeUtf8(utf8, pos)));
  return out;
}

std::string toUtf8(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    if (c < 0x80) out += static_cast<char>(c);
    else appendUtf8(out, kCp850ToUnicode[c]);
  }
  return out;
}

std::string glyphsToUtf8(std::string_view screenBytes) {
  std::string out;
  for (unsigned char c : screenBytes) appendUtf8(out, glyphOf(c));
  return out;
}

}  // namespace orb::rt
