// One window with one edit field, for the end-to-end paste test: once the
// window is closed, the field's variable is written, as it is, to the file
// named by the first argument.
#include <orbel/orbel.hpp>

#include <fstream>
#include <string>

namespace {

std::string gText;

int program() {
  const auto app = orb::TAplication::New({.nCharMode = 1});
  if (!app) return 1;
  const auto wnd =
      orb::TWindow::New({.nTop = 3, .nLeft = 5, .nBottom = 10, .nRight = 60, .cTitle = " Paste ", .lResize = false});
  const auto text = orb::get::bindNew("cText", std::string(30, ' '));
  orb::TGet::New({.nRow = 2, .nCol = 2, .oGet = text.get, .cPrompt = "&Text: ", .wndParent = wnd});
  orb::openWindow(*wnd);
  app->oServer->Activate();
  app->UnInstall();
  gText = text.variable->isString() ? text.variable->asString() : std::string();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const int rc = orb::run(program);
  std::ofstream(argv[1], std::ios::binary) << gText;
  return rc;
}
