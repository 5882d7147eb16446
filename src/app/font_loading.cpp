#include "app/font_loading.hpp"

#include "input/fonts.hpp"

namespace orb::app {

bool loadFont(const std::string& file, int height) { return VSETFONT(file, height); }

void loadBuiltinFont() { VSETFONT(); }

void redefineChar(uint8_t code, std::string_view scanLines) {
  VSETCHAR(std::string(1, static_cast<char>(code)) + std::string(scanLines));
}

}  // namespace orb::app
