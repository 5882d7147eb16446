#include "text_convert.hpp"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "input_error.hpp"
#include "orbel/platform/rt/codepage.hpp"

namespace orb::datagen {

namespace {

std::string codePoint(char32_t ch) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(ch));
  return buf;
}

}  // namespace

std::string toCp850(std::string_view utf8, const std::filesystem::path& file, int line) {
  std::string out;
  for (size_t pos = 0; pos < utf8.size();) {
    const char32_t ch = rt::decodeUtf8(utf8, pos);
    if (ch == U'\uFFFD') throw InputError(file, line, "the text is not valid UTF-8");
    if (ch == U'\t') throw InputError(file, line, "a tab character: use blanks");
    if (ch < 0x20 || ch == 0x7F) throw InputError(file, line, "the control character " + codePoint(ch));
    const int code = rt::unicodeToCp850(ch, -1);
    std::string shown;
    rt::appendUtf8(shown, ch);
    if (code < 0) throw InputError(file, line, "\"" + shown + "\" (" + codePoint(ch) + ") has no code page 850 code");
    if (code < 0x20)
      throw InputError(file, line, "\"" + shown + "\" would be the control code " + std::to_string(code));
    if (rt::glyphOf(static_cast<uint8_t>(code)) != ch) {
      std::string glyph;
      rt::appendUtf8(glyph, rt::glyphOf(static_cast<uint8_t>(code)));
      throw InputError(file, line, "\"" + shown + "\" would show as \"" + glyph + "\" on the screen");
    }
    out += static_cast<char>(code);
  }
  return out;
}

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw InputError(file, 0, "cannot be read");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace orb::datagen
