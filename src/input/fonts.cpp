#include "input/fonts.hpp"

#include "input/char_generator.hpp"
#include "input/mouse_state.hpp"
#include "orbel/platform/files/files.hpp"
#include "orbel/platform/rt/error.hpp"
#include "orbel/platform/screen/screen.hpp"
#include "platform/machine/machine.hpp"

namespace orb {

namespace {

constexpr int kGlyphLines = 16;

// The character height may have changed: the driver's range follows it.
void rangeToWholeScreen() {
  auto& mouse = input::mouseState();
  if (!mouse.installed) return;
  mouse.charHeight = static_cast<uint8_t>(machine::pc().charHeight());
  input::applyRange(input::wholeScreen());
}

void loadGlyphs(const std::string& bytes, int height, int first, int count) {
  machine::Regs r;
  r.ax = 0x1100;
  r.bx = static_cast<uint16_t>(height << 8);  // BH lines per glyph, BL block 0
  r.cx = static_cast<uint16_t>(count);
  r.dx = static_cast<uint16_t>(first);
  r.buffer = reinterpret_cast<const uint8_t*>(bytes.data());
  machine::pc().int10(r);
}

bool validGlyphArgs(const char* op, int code, const rt::Array& lines) {
  if (code >= 0 && code <= 255 && lines && lines->size() >= kGlyphLines) return true;
  rt::argumentError(op, {code, rt::Value(lines)});
  return false;
}

}  // namespace

bool VSETFONT(std::optional<std::string> cFile, int nHeight) {
  if (!cFile) {
    machine::Regs r;
    r.ax = 0x1114;
    machine::pc().int10(r);
    screen::setCursor(screen::setCursor());
    rangeToWholeScreen();
    return true;
  }
  if (nHeight < 1 || nHeight > 32) return false;
  const int handle = files::fopen(*cFile, files::kOpenRead);
  if (handle < 0) return false;
  const int size = 256 * nHeight;
  std::string glyphs;
  const int got = files::fread(handle, glyphs, size);
  files::fclose(handle);
  if (got < size) return false;
  loadGlyphs(glyphs, nHeight, 0, 256);
  rangeToWholeScreen();
  return true;
}

void VSETCHAR(std::string_view cGlyph) {
  if (cGlyph.size() < 1 + kGlyphLines) {
    rt::argumentError("VSETCHAR", {std::string(cGlyph)});
    return;
  }
  loadGlyphs(std::string(cGlyph.substr(1, kGlyphLines)), kGlyphLines, static_cast<uint8_t>(cGlyph[0]), 1);
}

void VPUTGLYPH(int nChar, const rt::Array& aLines) {
  if (!validGlyphArgs("VPUTGLYPH", nChar, aLines)) return;
  input::openCharGenerator();
  for (int line = 0; line < kGlyphLines; ++line) {
    const rt::Value& v = (*aLines)[static_cast<size_t>(line)];
    input::writeGlyphLine(static_cast<uint8_t>(nChar), line, static_cast<uint8_t>(v.isNumber() ? v.asNumber() : 0));
  }
  input::closeCharGenerator();
}

void VGETGLYPH(int nChar, const rt::Array& aLines) {
  if (!validGlyphArgs("VGETGLYPH", nChar, aLines)) return;
  input::openCharGenerator();
  for (int line = 0; line < kGlyphLines; ++line)
    (*aLines)[static_cast<size_t>(line)] = input::readGlyphLine(static_cast<uint8_t>(nChar), line);
  input::closeCharGenerator();
}

}  // namespace orb
