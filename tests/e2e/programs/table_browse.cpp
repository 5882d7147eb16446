// A window with a table browse over a table it makes in the working
// directory (60 records, each unlike its neighbours), for the end-to-end
// tests of the terminal's output: scrolled by a record, the rows move.
#include <orbel/orbel.hpp>

#include <string>

namespace {

using namespace orb;

void makeTable() {
  static const char* const kWords[] = {"Alder", "Bluegate", "Copperleaf", "Driftwood", "Ember", "Fernhill", "Granite"};
  db::dbCreate("ROWS", {{"NAME", 'C', 12}, {"COMPANY", 'C', 22}, {"AMOUNT", 'N', 9, 2}});
  db::dbUseArea(false, "", "ROWS");
  for (int i = 1; i <= 60; ++i) {
    db::dbAppend();
    db::fieldPut(1, "Row " + std::to_string(i));
    db::fieldPut(2, std::string(kWords[(i * 5) % 7]) + " " + kWords[(i * 3) % 7]);
    db::fieldPut(3, static_cast<double>(i * 37 % 1000) + 0.5);
  }
  db::dbGoTop();
}

int program() {
  const auto app = TAplication::New({.nCharMode = 1});
  if (!app) return 1;
  makeTable();
  const auto wnd =
      TWindow::New({.nTop = 2, .nLeft = 6, .nBottom = 21, .nRight = 70, .cTitle = " Rows ", .lResize = false});
  TDbfBrowse::New(
      {.view = {.nTop = 0, .nLeft = 0, .nBottom = 16, .nRight = 61, .wndParent = wnd}, .lAllColumns = true});
  openWindow(*wnd);
  app->oServer->Activate();
  db::dbCloseAll();
  app->UnInstall();
  return 0;
}

}  // namespace

int main() { return orb::run(program); }
