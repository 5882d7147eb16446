// The sdl display: a window that draws every cell from the character
// generator's glyphs, as the VGA does (vga_raster.hpp), scaled by whole
// pixels where the window allows; SDL key, text and pixel-exact mouse input.
// It answers the machine's queries as bare VGA hardware (no DOS box), so the
// framework uses graphic characters and the glyph-drawn pointer.
//
// F11 toggles full screen and F12 writes a screenshot; the framework uses
// neither key. Closing the window ends the program (exit code 0).
//
// Implemented in sdl_*.cpp; a build without SDL2 has no_sdl.cpp instead.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/display.hpp"

namespace orb::display {

struct SdlOptions {
  int scale = 0;           // whole-pixel scale of the first window; 0: the largest that fits the desktop
  std::string screenshot;  // PNG written when the display closes and on F12 (empty: F12 writes orb-screenshot.png)
};

// ORB_SCREENSHOT names the screenshot file.
SdlOptions sdlOptionsFromEnvironment();

class SdlDisplay : public Display {
 public:
  struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, row by row
  };
  struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
  };
  // The window's picture as it stands, read back from the renderer.
  virtual Picture picture() = 0;
  // Where the screen's image lies in that picture.
  virtual Rect imageRect() const = 0;
  // Writes the picture as a PNG file; false and why when it cannot.
  virtual bool saveScreenshot(const std::string& path, std::string& error) = 0;
};

// Whether this build has the sdl display (SDL2 was found when it was built).
bool sdlBuiltIn();

// Opens the window. Throws std::runtime_error saying why when there is no
// graphical session, or the build has no SDL2.
std::unique_ptr<SdlDisplay> makeSdlDisplay(const SdlOptions& options);

}  // namespace orb::display
