// A started application with a window for the array, table and file browses, on a fresh data root
// that tests put their text files and tables in.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "controls/controls_fixture.hpp"
#include "errors/error_fixture.hpp"
#include "orbel/browse/arr_browse.hpp"
#include "orbel/browse/combo_box.hpp"
#include "orbel/browse/dbf_browse.hpp"
#include "orbel/browse/file_browse.hpp"
#include "orbel/browse/list_box.hpp"
#include "orbel/platform/db/db.hpp"
#include "orbel/platform/files/files.hpp"

namespace orb {

class BrowsersTest : public ControlsTest {
 protected:
  void TearDown() override {
    db::dbCloseAll();
    ControlsTest::TearDown();
  }

  // A file of the data root, written on the host side.
  static void put(const std::string& name, const std::string& bytes) {
    std::ofstream(files::dataRoot() / name, std::ios::binary) << bytes;
  }
  // The browse engine's data rows as shown, each `width` cells from the
  // engine's left edge (client-image coordinates of the window).
  std::vector<std::string> rowsOf(const TVBrowse& b, int width) const {
    std::vector<std::string> rows;
    for (int r = b.oBrw->dataTop(); r <= b.oBrw->dataBottom(); ++r) rows.push_back(textAt(r, b.oBrw->nLeft(), width));
    return rows;
  }
  // A table NAMES (NAME C 10, OK L) with the given names, open in area 1.
  static void namesTable(const std::vector<std::string>& names) {
    ASSERT_TRUE(db::dbCreate("NAMES", {{"NAME", 'C', 10, 0}, {"OK", 'L', 1, 0}}));
    ASSERT_TRUE(db::dbUseArea(false, "", "NAMES"));
    for (size_t i = 0; i < names.size(); ++i) {
      db::dbAppend();
      db::fieldPut(1, names[i]);
      db::fieldPut(2, i % 2 == 0);
    }
    db::dbGoTop();
  }

  TempDataRoot root;
};

}  // namespace orb
