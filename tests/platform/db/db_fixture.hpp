// A data root with the table services on it: every test starts with all
// areas closed and an error block that records errors, and ends by checking
// that no error it did not take was raised.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "orbel/platform/db/db.hpp"
#include "platform/db/table.hpp"
#include "support/error_recorder.hpp"
#include "support/temp_root.hpp"

namespace orb::db::testing {

class DbTest : public files::fixtures::TempRoot {
 protected:
  static constexpr const char* kPython = "/usr/bin/python3";

  void TearDown() override {
    dbCloseAll();
    Table::setPackInterruption({});
    Table::setAppendInterruption({});
    Table::setPackWriteInterruption({});
    for (const auto& e : errors.errors) ADD_FAILURE() << "unexpected error: " << rt::errorMessage(*e);
    TempRoot::TearDown();
  }

  // Whether /usr/bin/python3 has the module (the independent readers dbf
  // and dbfread are Debian's python3-dbf and python3-dbfread).
  static bool pythonHas(const char* module) {
    const std::string command = std::string(kPython) + " -W ignore -c 'import " + module + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
  }
  // Runs a Python script with the data root's path and `args` as its
  // arguments; its output, or the failure with its error output.
  std::string runPython(const std::string& script, const std::vector<std::string>& args = {}) {
    const std::filesystem::path file = outside_ / "check.py", log = outside_ / "errors.txt";
    std::string more;
    for (const std::string& a : args) more += " " + a;
    std::ofstream(file) << script;
    const std::string command = "PYTHONIOENCODING=utf-8 " + std::string(kPython) + " -W ignore " + file.string() + " " +
                                root_.string() + more + " 2>" + log.string();
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
      char buf[4096];
      for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
      if (::pclose(p) != 0) ADD_FAILURE() << "python failed:\n" << contents(log);
    }
    return out;
  }

  // The errors raised so far; the list starts afresh.
  std::vector<std::shared_ptr<rt::Error>> takeErrors() { return std::exchange(errors.errors, {}); }
  // The one error raised so far.
  std::shared_ptr<rt::Error> takeError() {
    auto list = takeErrors();
    EXPECT_EQ(list.size(), 1u);
    return list.empty() ? std::make_shared<rt::Error>() : list.back();
  }

  // PEOPLE: one field of each type, with `rows` records whose NAME is
  // "P1", "P2" ... and AGE 1, 2 ...; left closed.
  static void createPeople(int rows) {
    ASSERT_TRUE(dbCreate("PEOPLE", {{"NAME", 'C', 10, 0},
                                    {"AGE", 'N', 3, 0},
                                    {"PRICE", 'N', 7, 2},
                                    {"ACTIVE", 'L', 1, 0},
                                    {"BORN", 'D', 8, 0},
                                    {"NOTES", 'M', 10, 0}}));
    ASSERT_TRUE(dbUseArea(false, "", "PEOPLE"));
    for (int i = 1; i <= rows; ++i) {
      dbAppend();
      fieldPut(1, "P" + std::to_string(i));
      fieldPut(2, i);
    }
    dbCloseArea();
  }

  // Appends to the current table, the one in `table` (.DBF and .DBT), as a
  // program that dies just after the append's `write`th write: the files as
  // they were then are copied to `copy`. False when the append has fewer
  // writes, and so finished.
  bool appendDyingAfter(int write, const std::string& table, const std::string& copy) {
    bool died = false;
    Table::setAppendInterruption([&](int done) {
      if (done != write) return;
      died = true;
      for (const char* ext : {".DBF", ".DBT"})
        if (std::filesystem::exists(host(table + ext)))
          std::filesystem::copy_file(host(table + ext), host(copy + ext),
                                     std::filesystem::copy_options::overwrite_existing);
      throw std::runtime_error("the program dies here");
    });
    try {
      dbAppend();
    } catch (const std::runtime_error&) {
    }
    Table::setAppendInterruption({});
    return died;
  }

  // NAME of every record in the current table, "*" after a marked one.
  static std::vector<std::string> names() {
    std::vector<std::string> out;
    for (dbGoTop(); !eof() && out.size() < 100; dbSkip()) out.push_back(name() + (deleted() ? "*" : ""));
    return out;
  }

  // NAME of the current record, trimmed.
  static std::string name() { return rtrimmed(fieldGet(1)); }
  static std::string rtrimmed(const rt::Value& v) {
    std::string s = v.isString() ? v.asString() : "<not a string>";
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }

  rt::testing::ErrorRecorder errors;
};

}  // namespace orb::db::testing
