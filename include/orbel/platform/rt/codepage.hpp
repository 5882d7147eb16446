// The machine's character sets. Strings are bytes in code page 850; the
// screen shows the PC glyph set (code page 437). Both agree on the letters
// the program writes; they differ in some graphic characters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orb::rt {

extern const char32_t kCp437ToUnicode[256];
extern const char32_t kCp850ToUnicode[256];

// The glyph that the screen shows for a byte.
inline char32_t glyphOf(uint8_t code) { return kCp437ToUnicode[code]; }

// The code page 850 byte for a Unicode character; characters that only the
// PC glyph set has map to their code 437 byte; anything else gives `fallback`.
int unicodeToCp850(char32_t ch, int fallback = '?');

// UTF-8 source text (literals, data files) to the machine's code page.
std::string cp850(std::string_view utf8);

// Machine text back to UTF-8 (for logs, tests and host output).
std::string toUtf8(std::string_view cp850Text);
std::string glyphsToUtf8(std::string_view screenBytes);  // via the glyph set

// Appends the UTF-8 encoding of a code point.
void appendUtf8(std::string& out, char32_t ch);

// Decodes one UTF-8 sequence at s[pos]; returns the code point and advances
// pos, or returns U+FFFD for a malformed byte (advancing past it).
char32_t decodeUtf8(std::string_view s, size_t& pos);

}  // namespace orb::rt
