#include "glyph_art.hpp"

#include <fstream>
#include <sstream>

#include "input_error.hpp"

namespace orb::datagen {

namespace {

bool isHex(const std::string& s) {
  return !s.empty() && s.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

bool isLabel(const std::string& s) {
  if (s.size() >= 6 && s.size() <= 8 && s.compare(0, 2, "U+") == 0 && isHex(s.substr(2))) return true;
  return !s.empty() && s.size() <= 40 &&
         s.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") == std::string::npos;
}

ArtGlyph parseHeader(const std::string& text, const std::filesystem::path& file, int line) {
  std::istringstream in(text);
  std::string word, code, label, extra;
  in >> word >> code >> label;
  if (word != "glyph" || code.size() != 4 || code.compare(0, 2, "0x") != 0 || !isHex(code.substr(2)) ||
      !isLabel(label) || (in >> extra)) {
    throw InputError(
        file, line,
        "expected a header like \"glyph 0x41 U+0041\" or \"glyph 0x0E frame-top-left\", got \"" + text + "\"");
  }
  return ArtGlyph{std::stoi(code.substr(2), nullptr, 16), label, line, {}};
}

uint8_t parseRow(const std::string& text, const std::filesystem::path& file, int line) {
  if (text.size() != kGlyphWidth)
    throw InputError(file, line,
                     "a scan line is " + std::to_string(kGlyphWidth) + " characters, this one has " +
                         std::to_string(text.size()) + ": \"" + text + "\"");
  unsigned bits = 0;
  for (char c : text) {
    if (c != '#' && c != '.') throw InputError(file, line, "a scan line holds only '#' and '.', got \"" + text + "\"");
    bits = (bits << 1) | (c == '#' ? 1U : 0U);
  }
  return static_cast<uint8_t>(bits);
}

void checkComplete(const GlyphArt& art, const ArtGlyph* last) {
  if (last && static_cast<int>(last->rows.size()) != art.height)
    throw InputError(art.file, last->line,
                     "glyph " + hexCode(last->code) + " has " + std::to_string(last->rows.size()) +
                         " scan lines, expected " + std::to_string(art.height));
}

}  // namespace

std::string hexCode(int code) {
  static const char* digits = "0123456789ABCDEF";
  return std::string("0x") + digits[(code >> 4) & 15] + digits[code & 15];
}

GlyphArt readGlyphArt(const std::filesystem::path& file, int height, ArtKind kind) {
  std::ifstream in(file);
  if (!in) throw InputError(file, 0, "cannot be opened");
  GlyphArt art{file, height, {}};
  std::string text;
  int lineNo = 0;
  while (std::getline(in, text)) {
    ++lineNo;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.empty() || text.compare(0, 2, "//") == 0) continue;
    if (text.compare(0, 5, "glyph") == 0) {
      checkComplete(art, art.glyphs.empty() ? nullptr : &art.glyphs.back());
      ArtGlyph glyph = parseHeader(text, file, lineNo);
      const int expected = art.glyphs.empty() ? 0 : art.glyphs.back().code + 1;
      if (kind == ArtKind::kFace && glyph.code != expected)
        throw InputError(
            file, lineNo,
            "glyph " + hexCode(glyph.code) + " out of order: a face holds every code, expected " + hexCode(expected));
      if (kind == ArtKind::kOverlay && glyph.code < expected)
        throw InputError(file, lineNo, "glyph " + hexCode(glyph.code) + " repeated or out of ascending order");
      art.glyphs.push_back(std::move(glyph));
      continue;
    }
    if (art.glyphs.empty()) throw InputError(file, lineNo, "scan line before the first glyph header");
    ArtGlyph& glyph = art.glyphs.back();
    if (static_cast<int>(glyph.rows.size()) == height)
      throw InputError(file, lineNo,
                       "glyph " + hexCode(glyph.code) + " has more than " + std::to_string(height) + " scan lines");
    glyph.rows.push_back(parseRow(text, file, lineNo));
  }
  if (in.bad()) throw InputError(file, 0, "read error");
  checkComplete(art, art.glyphs.empty() ? nullptr : &art.glyphs.back());
  if (kind == ArtKind::kFace && art.glyphs.size() != kGlyphCount)
    throw InputError(
        file, lineNo,
        "found " + std::to_string(art.glyphs.size()) + " glyphs, a face has all " + std::to_string(kGlyphCount) +
            (art.glyphs.empty() ? std::string()
                                : ", the first missing is " + hexCode(static_cast<int>(art.glyphs.size()))));
  return art;
}

std::vector<uint8_t> fontBytes(const GlyphArt& face) {
  std::vector<uint8_t> bytes;
  bytes.reserve(static_cast<size_t>(kGlyphCount * face.height));
  for (const ArtGlyph& g : face.glyphs) bytes.insert(bytes.end(), g.rows.begin(), g.rows.end());
  return bytes;
}

}  // namespace orb::datagen
