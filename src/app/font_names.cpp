#include "app/font_names.hpp"

namespace orb {

std::string defaultFontName(bool lBlockChar, int lastRow) {
  return std::string(lBlockChar ? "STD_" : "8PIX_") + (lastRow <= 24 ? "16" : "8");
}

std::string withFontExtension(std::string_view name) {
  std::string file(name);
  if (file.find('.') == std::string::npos) file += ".FNT";
  return file;
}

}  // namespace orb
