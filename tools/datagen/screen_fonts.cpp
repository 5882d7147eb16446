#include "screen_fonts.hpp"

#include <array>
#include <fstream>
#include <map>
#include <sstream>

#include "app/shape_table.hpp"
#include "glyph_art.hpp"
#include "input/glyph_pointer.hpp"
#include "input_error.hpp"

namespace fs = std::filesystem;

namespace orb::datagen {

namespace {

constexpr const char* kManifest = "fonts.txt";

// The glyphs of one font with where each came from, for the messages.
struct Composed {
  std::array<const ArtGlyph*, kGlyphCount> glyph{};
  std::array<const GlyphArt*, kGlyphCount> art{};

  const std::vector<uint8_t>& rows(int code) const { return glyph[static_cast<size_t>(code)]->rows; }
  std::string name(int code) const {
    const std::string& label = glyph[static_cast<size_t>(code)]->label;
    return label.compare(0, 2, "U+") == 0 ? hexCode(code) : label + " (" + hexCode(code) + ")";
  }
};

[[noreturn]] void failAt(const Composed& font, int code, const std::string& message) {
  throw InputError(font.art[static_cast<size_t>(code)]->file, font.glyph[static_cast<size_t>(code)]->line, message);
}

// --- the face's box drawing ---------------------------------------------------

// Arms of the box-drawing codes B3h-DAh: up, down, left, right; 's' single,
// 'd' double, '-' none.
constexpr std::array<const char*, 0xDB - 0xB3> kBoxArms = {
    "ss--", "sss-", "ssd-", "dds-", "-ds-", "-sd-", "ddd-", "dd--", "-dd-", "d-d-", "d-s-", "s-d-", "-ss-", "s--s",
    "s-ss", "-sss", "ss-s", "--ss", "ssss", "ss-d", "dd-s", "d--d", "-d-d", "d-dd", "-ddd", "dd-d", "--dd", "dddd",
    "s-dd", "d-ss", "-sdd", "-dss", "d--s", "s--d", "-s-d", "-d-s", "ddss", "ssdd", "s-s-", "-s-s"};

enum Side { kUp, kDown, kLeft, kRight };

// The pixels along one edge: a row's byte for up and down, one bit a scan
// line for left and right.
unsigned edge(const std::vector<uint8_t>& rows, Side side) {
  if (side == kUp) return rows.front();
  if (side == kDown) return rows.back();
  unsigned bits = 0;
  const uint8_t mask = side == kLeft ? 0x80 : 0x01;
  for (size_t r = 0; r < rows.size(); ++r)
    if (rows[r] & mask) bits |= 1U << r;
  return bits;
}

std::string describe(unsigned bits, Side side) {
  if (bits == 0) return "nothing";
  std::string out = side == kUp || side == kDown ? "columns" : "lines";
  for (int i = 0; i < 16; ++i) {
    const bool on = side == kUp || side == kDown ? (bits & (0x80U >> i)) != 0 : (bits & (1U << i)) != 0;
    if (on) out += " " + std::to_string(i);
  }
  return out;
}

const char* sideName(Side s) {
  static const char* names[] = {"top", "bottom", "left", "right"};
  return names[s];
}

void checkBoxDrawing(const Composed& face) {
  for (int code = 0xB3; code <= 0xDA; ++code) {
    const char* arms = kBoxArms[static_cast<size_t>(code - 0xB3)];
    for (Side side : {kUp, kDown, kLeft, kRight}) {
      const unsigned got = edge(face.rows(code), side);
      const char weight = arms[side];
      if (weight == '-') {
        if (got != 0)
          failAt(face, code, hexCode(code) + " touches its " + sideName(side) + " edge without a line there");
        continue;
      }
      const int straight = side == kUp || side == kDown ? (weight == 's' ? 0xB3 : 0xBA) : (weight == 's' ? 0xC4 : 0xCD);
      const unsigned want = edge(face.rows(straight), side);
      if (got != want)
        failAt(face, code,
               hexCode(code) + "'s line does not reach its " + sideName(side) + " edge where " + hexCode(straight) +
                   "'s does (" + describe(got, side) + ", not " + describe(want, side) + "), so frames would not join");
    }
  }
}

// --- the framework's pieces ------------------------------------------------

struct Join {
  int first;
  int second;
  bool across;     // first left of second; else first above second
  bool mustTouch;  // a line crosses here; else both edges only agree
};

uint8_t codeAt(const std::string& shape, size_t i) { return static_cast<uint8_t>(shape.at(i)); }

std::vector<Join> joinsOf(bool block) {
  const std::vector<std::string> shapes = LOADSHAPES(true, block);
  auto at = [&](int role) -> const std::string& { return shapes.at(static_cast<size_t>(role - 1)); };
  std::vector<Join> joins;
  const std::string& f = at(shape::kFrame);
  enum { kTL, kT, kTR, kR, kBR, kB, kBL, kL };
  for (auto [a, b] : {std::pair{kTL, kT}, {kT, kT}, {kT, kTR}, {kBL, kB}, {kB, kB}, {kB, kBR}})
    joins.push_back({codeAt(f, a), codeAt(f, b), true, true});
  for (auto [a, b] : {std::pair{kTL, kL}, {kL, kL}, {kL, kBL}, {kTR, kR}, {kR, kR}, {kR, kBR}})
    joins.push_back({codeAt(f, a), codeAt(f, b), false, true});
  for (int role :
       {shape::kCloseBox, shape::kMinimize, shape::kMaximize, shape::kRestore, shape::kResizeCorner, shape::kScrollUp,
        shape::kScrollDown, shape::kScrollLeft, shape::kScrollRight, shape::kVertThumb, shape::kHorzThumb})
    joins.push_back({codeAt(at(role), 0), codeAt(at(role), 1), true, true});
  for (int role : {shape::kCheckMarked, shape::kCheckClear, shape::kRadioClear, shape::kRadioSelected})
    joins.push_back({codeAt(at(role), 1), codeAt(at(role), 2), true, true});
  const std::string& track = at(shape::kVertTrack);
  const std::string& thumb = at(shape::kVertThumb);
  const std::string& wall = at(shape::kWallPaper);
  joins.push_back({codeAt(track, 0), codeAt(track, 1), true, false});
  joins.push_back({codeAt(at(shape::kHorzTrack), 0), codeAt(at(shape::kHorzTrack), 0), true, false});
  joins.push_back({codeAt(wall, 0), codeAt(wall, 1), true, false});
  joins.push_back({codeAt(wall, 1), codeAt(wall, 0), true, false});
  for (size_t i = 0; i < 2; ++i) {
    joins.push_back({codeAt(track, i), codeAt(track, i), false, false});
    joins.push_back({codeAt(thumb, i), codeAt(thumb, i), false, true});
    joins.push_back({codeAt(wall, i), codeAt(wall, i), false, false});
  }
  return joins;
}

// In 9-dot cells only codes C0h-DFh repeat their last column into the
// ninth; any other glyph is followed by a blank column.
bool repeatsLastColumn(int code) { return code >= 0xC0 && code <= 0xDF; }

void checkJoins(const Composed& font, bool block) {
  for (const Join& j : joinsOf(block)) {
    const Side out = j.across ? kRight : kDown;
    const Side in = j.across ? kLeft : kUp;
    const unsigned a = edge(font.rows(j.first), out);
    const unsigned b = edge(font.rows(j.second), in);
    const std::string pair = font.name(j.first) + " and " + font.name(j.second);
    if (a != b)
      failAt(font, j.first,
             pair + " do not join: its " + sideName(out) + " edge has " + describe(a, out) + ", the " + sideName(in) +
                 " edge of " + hexCode(j.second) + " has " + describe(b, in));
    if (j.mustTouch && a == 0)
      failAt(font, j.first, pair + " do not join: no line reaches the " + std::string(sideName(out)) + " edge");
    if (!block && j.across && j.mustTouch && !repeatsLastColumn(j.first))
      failAt(font, j.first,
             font.name(j.first) + " must join the glyph to its right, which in 9-dot cells only codes 0xC0-0xDF do");
  }
}

void checkPointerBlank(const Composed& font, bool block, const GlyphArt& overlay) {
  const auto& codes = block ? input::GlyphPointer::kFirstCodes : input::GlyphPointer::kBlockCodes;
  for (uint8_t code : codes) {
    if (font.art[code] != &overlay)
      throw InputError(overlay.file, 0,
                       "holds no glyph " + hexCode(code) + ", which the graphic pointer uses: give it a blank one");
    for (uint8_t row : font.rows(code))
      if (row != 0) failAt(font, code, hexCode(code) + " belongs to the graphic pointer and must stay blank");
  }
}

// --- the list of fonts --------------------------------------------------------

struct FontLine {
  int line;
  std::string name, family, face, overlay;
  int height;
};

std::vector<FontLine> readManifest(const fs::path& file) {
  std::ifstream in(file);
  if (!in) throw InputError(file, 0, "cannot be opened");
  std::vector<FontLine> lines;
  std::string text;
  for (int lineNo = 1; std::getline(in, text); ++lineNo) {
    if (text.empty() || text.compare(0, 2, "//") == 0) continue;
    std::istringstream words(text);
    FontLine f{lineNo, {}, {}, {}, {}, 0};
    std::string height, extra;
    words >> f.name >> height >> f.family >> f.face >> f.overlay;
    if (f.overlay.empty() || (words >> extra))
      throw InputError(file, lineNo, "expected FILE HEIGHT FAMILY FACE GLYPHS, got \"" + text + "\"");
    if (height != "16" && height != "8") throw InputError(file, lineNo, "the height is 16 or 8, not " + height);
    f.height = std::stoi(height);
    if (f.family != "block" && f.family != "8pix")
      throw InputError(file, lineNo, "the family is block or 8pix, not " + f.family);
    const size_t dot = f.name.find('.');
    if (f.name.size() > 12 || dot == std::string::npos || dot == 0 || dot > 8 || f.name.size() - dot > 4 ||
        f.name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.") != std::string::npos)
      throw InputError(file, lineNo, "\"" + f.name + "\" is not an 8.3 file name in capitals");
    for (const FontLine& other : lines)
      if (other.name == f.name) throw InputError(file, lineNo, f.name + " is listed twice");
    lines.push_back(f);
  }
  if (lines.empty()) throw InputError(file, 0, "lists no font");
  return lines;
}

}  // namespace

std::vector<ScreenFont> readScreenFonts(const fs::path& fontFolder) {
  std::map<std::pair<std::string, int>, GlyphArt> arts;
  auto art = [&](const std::string& name, int height, ArtKind kind) -> const GlyphArt& {
    auto key = std::pair{name, height};
    auto found = arts.find(key);
    if (found == arts.end()) found = arts.emplace(key, readGlyphArt(fontFolder / name, height, kind)).first;
    return found->second;
  };
  std::vector<ScreenFont> fonts;
  for (const FontLine& line : readManifest(fontFolder / kManifest)) {
    const GlyphArt& face = art(line.face, line.height, ArtKind::kFace);
    const GlyphArt& overlay = art(line.overlay, line.height, ArtKind::kOverlay);
    Composed font;
    for (const ArtGlyph& g : face.glyphs) {
      font.glyph[static_cast<size_t>(g.code)] = &g;
      font.art[static_cast<size_t>(g.code)] = &face;
    }
    checkBoxDrawing(font);
    for (const ArtGlyph& g : overlay.glyphs) {
      font.glyph[static_cast<size_t>(g.code)] = &g;
      font.art[static_cast<size_t>(g.code)] = &overlay;
    }
    const bool block = line.family == "block";
    checkJoins(font, block);
    checkPointerBlank(font, block, overlay);
    ScreenFont out{line.name, {}};
    for (int code = 0; code < kGlyphCount; ++code)
      out.bytes.insert(out.bytes.end(), font.rows(code).begin(), font.rows(code).end());
    fonts.push_back(std::move(out));
  }
  return fonts;
}

}  // namespace orb::datagen
