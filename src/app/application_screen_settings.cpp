// The screen settings of the application object: character mode, font,
// mouse mode, double-click delay, text mode and wallpaper.
#include "app/alert.hpp"
#include "app/font_loading.hpp"
#include "app/font_names.hpp"
#include "app/pointer_link.hpp"
#include "app/shape_table.hpp"
#include "app/wallpaper.hpp"
#include "engine/hardware.hpp"
#include "engine/output.hpp"
#include "engine/registry.hpp"
#include "input/pointer.hpp"
#include "orbel/app/application.hpp"
#include "orbel/input/mouse.hpp"
#include "orbel/platform/rt/error.hpp"
#include "orbel/platform/rt/strings.hpp"
#include "orbel/platform/screen/screen.hpp"

namespace orb {

namespace {

// Output goes to the desktop for as long as it lives.
class DesktopOutput {
 public:
  DesktopOutput() : previous_(VWSETOUT(0)) {}
  ~DesktopOutput() { VWSETOUT(previous_); }
  DesktopOutput(const DesktopOutput&) = delete;
  DesktopOutput& operator=(const DesktopOutput&) = delete;

 private:
  int previous_;
};

const rt::Value& defaultWallPaperBlock() {
  static const rt::Value block = rt::makeBlock([](std::span<const rt::Value>) {
    DEFAULTWP();
    return rt::Value();
  });
  return block;
}

}  // namespace

int TAplication::SetGraphic(std::optional<int> nMode) {
  const int previous = nCharMode_;
  if (!nMode) return previous;
  if (*nMode < 1 || *nMode > 3) {
    rt::argumentError("SETGRAPHIC", {*nMode});
    return previous;
  }
  nCharMode_ = *nMode;
  if (*nMode == 1) {
    SetFont(std::string(kStandardFont));
  } else if (*nMode == 2) {
    SetFont(cFontFile);
    aShape = LOADSHAPES(true, lBlockChar);
  } else {
    showAlert("Graphic mode not yet available", "PROBLEM");
  }
  return previous;
}

// A font that loads neither by its name nor from the font directory
// leaves the screen's font as it is.
std::string TAplication::SetFont(std::optional<std::string> cFile) {
  std::string previous = cFontFile;
  if (!cFile) return previous;
  cFontFile = withFontExtension(rt::upper(rt::alltrim(*cFile)));
  if (cFontFile == kStandardFont) {
    app::loadBuiltinFont();
    nCharMode_ = 1;
    aShape = LOADSHAPES(false);
    return previous;
  }
  const bool pointerVisible = MCURSOR(false);
  const int height = MAXSCRROW() <= 24 ? 16 : 8;
  if (!app::loadFont(cFontFile, height)) app::loadFont(cFontPath + cFontFile, height);
  MCURSOR(pointerVisible);
  return previous;
}

int TAplication::SetMouse(std::optional<int> nMode) {
  const int previous = nMouseMode_;
  if (!nMode) return previous;
  if (*nMode < 0 || *nMode > 2) {
    rt::argumentError("SETMOUSE", {*nMode});
    return previous;
  }
  nMouseMode_ = *nMode;
  if (*nMode == 0) {
    MUNINSTALL();
    return previous;
  }
  if (!lBlockChar) MCHGCODES();  // the 8-pixel fonts keep the pointer glyphs elsewhere
  connectPointerToEngine();
  if (!MINSTALL(*nMode == 1)) nMouseMode_ = 0;
  return previous;
}

int TAplication::SetMDelay(std::optional<int> nDelay) { return MDBLCLICK(nDelay); }

bool TAplication::SetVideoMode(std::optional<int> nRows, std::optional<int> nCols, std::optional<std::string> cFont) {
  bool set = true;
  if (nRows && nCols) {
    set = screen::setMode(*nRows, *nCols);
    if (set && nAdapter >= 5 && *nCols == 80 && lBlockChar) VGA2EGA();
    if (set && nCharMode_ == 2) SetFont(cFont ? *cFont : defaultFontName(lBlockChar, *nRows - 1));
  }
  const DesktopOutput desktop;
  if (bWallPaper_.isBlock()) rt::eval(bWallPaper_);
  else screen::cls();
  return set;
}

rt::Value TAplication::SetWallPaper(rt::Value xWallPaper, std::optional<std::string> cColor) {
  rt::Value previous = bWallPaper_;
  const DesktopOutput desktop;
  if (!xWallPaper.isBlock()) {
    if (!xWallPaper.isNil()) SETWPCHAR(xWallPaper, cColor);
    xWallPaper = defaultWallPaperBlock();
  }
  bWallPaper_ = xWallPaper;
  DISPBEGIN();
  rt::eval(bWallPaper_);
  DISPEND();
  return previous;
}

}  // namespace orb
