// orb_fontgen: turns the text-art fonts in data/fonts into the C++ source of
// the video BIOS's built-in font tables.
//
//   orb_fontgen <cp437-8x16.txt> <cp437-8x8.txt> <output.cpp>
//
// Text art: lines starting with "//" and blank lines are ignored; each glyph
// is a header "glyph 0xNN U+XXXX" followed by one line per scan line, top
// first, of exactly 8 characters '#' (set) or '.' (clear). All 256 codes must
// be present, in order. Anything else is an error: a font that silently lost
// a row would shift every glyph after it.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kGlyphs = 256;
constexpr int kWidth = 8;

class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& file, int line, const std::string& what) {
    throw FontError(file + ":" + std::to_string(line) + ": " + what);
}

bool isHex(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s) {
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex) return false;
    }
    return true;
}

// "glyph 0xNN U+XXXX": returns NN, or fails.
int parseHeader(const std::string& text, const std::string& file, int line) {
    std::istringstream in(text);
    std::string word, code, unicode, extra;
    in >> word >> code >> unicode;
    if (word != "glyph" || code.size() != 4 || code.compare(0, 2, "0x") != 0 || !isHex(code.substr(2)) ||
        unicode.size() < 6 || unicode.size() > 8 || unicode.compare(0, 2, "U+") != 0 ||
        !isHex(unicode.substr(2)) || (in >> extra)) {
        fail(file, line, "expected a header like \"glyph 0x41 U+0041\", got \"" + text + "\"");
    }
    return std::stoi(code.substr(2), nullptr, 16);
}

uint8_t parseRow(const std::string& text, const std::string& file, int line) {
    if (text.size() != kWidth) {
        fail(file, line, "scan line must be " + std::to_string(kWidth) + " characters, got \"" + text + "\"");
    }
    unsigned bits = 0;
    for (char c : text) {
        if (c != '#' && c != '.') fail(file, line, "scan line may hold only '#' and '.', got \"" + text + "\"");
        bits = (bits << 1) | (c == '#' ? 1U : 0U);
    }
    return static_cast<uint8_t>(bits);
}

// Reads one font of 256 glyphs of `height` scan lines.
std::vector<uint8_t> readFont(const std::string& file, int height) {
    std::ifstream in(file);
    if (!in) throw FontError(file + ": cannot open");
    std::vector<uint8_t> font;
    font.reserve(static_cast<size_t>(kGlyphs * height));
    int glyphs = 0;
    int rows = height;  // rows of the current glyph; "complete" before the first header
    int lineNo = 0;
    std::string text;
    while (std::getline(in, text)) {
        ++lineNo;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.empty() || text.compare(0, 2, "//") == 0) continue;
        if (text.compare(0, 5, "glyph") == 0) {
            if (rows != height) {
                fail(file, lineNo, "glyph " + std::to_string(glyphs - 1) + " has " + std::to_string(rows) +
                                       " scan lines, expected " + std::to_string(height));
            }
            const int code = parseHeader(text, file, lineNo);
            if (code != glyphs) {
                fail(file, lineNo, "glyph code " + std::to_string(code) + " out of order, expected " +
                                       std::to_string(glyphs));
            }
            ++glyphs;
            rows = 0;
            continue;
        }
        if (glyphs == 0) fail(file, lineNo, "scan line before the first glyph header");
        if (rows == height) fail(file, lineNo, "more than " + std::to_string(height) + " scan lines in a glyph");
        font.push_back(parseRow(text, file, lineNo));
        ++rows;
    }
    if (in.bad()) throw FontError(file + ": read error");
    if (glyphs != kGlyphs) {
        fail(file, lineNo, "found " + std::to_string(glyphs) + " glyphs, expected " + std::to_string(kGlyphs));
    }
    if (rows != height) {
        fail(file, lineNo, "last glyph has " + std::to_string(rows) + " scan lines, expected " +
                               std::to_string(height));
    }
    return font;
}

void writeArray(std::ostream& out, const char* name, const std::vector<uint8_t>& font, int height) {
    out << "const uint8_t " << name << "[256 * " << height << "] = {\n";
    char hex[8];
    for (int g = 0; g < kGlyphs; ++g) {
        out << "   ";
        for (int r = 0; r < height; ++r) {
            std::snprintf(hex, sizeof hex, " 0x%02X,", font[static_cast<size_t>(g * height + r)]);
            out << hex;
        }
        out << "  // " << g << "\n";
    }
    out << "};\n";
}

void writeSource(const std::string& file, const std::vector<uint8_t>& font16, const std::vector<uint8_t>& font8) {
    // Written beside the target and renamed into place, so a failed run never
    // leaves a half-written source that a later build would compile.
    const std::string temp = file + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        if (!out) throw FontError(temp + ": cannot create");
        out << "// Generated by orb_fontgen from data/fonts; do not edit.\n"
               "// Licences of the glyph data: LICENSES/README.md.\n"
               "#include \"platform/machine/fonts.hpp\"\n\n"
               "namespace orb::machine {\n\n";
        writeArray(out, "kFont8x16", font16, 16);
        out << "\n";
        writeArray(out, "kFont8x8", font8, 8);
        out << "\n}  // namespace orb::machine\n";
        out.close();
        if (!out) throw FontError(temp + ": write error");
    }
    if (std::rename(temp.c_str(), file.c_str()) != 0) {
        std::remove(temp.c_str());
        throw FontError(file + ": cannot write");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: orb_fontgen <cp437-8x16.txt> <cp437-8x8.txt> <output.cpp>\n";
        return 2;
    }
    try {
        const auto font16 = readFont(argv[1], 16);
        const auto font8 = readFont(argv[2], 8);
        writeSource(argv[3], font16, font8);
    } catch (const std::exception& e) {
        std::cerr << "orb_fontgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
