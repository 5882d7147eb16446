// Masks by DOS rules, and directory listings with their names, sizes,
// dates and attributes.
#include "orbel/platform/files/directory.hpp"

#include <gtest/gtest.h>
#include <utime.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/dos_name.hpp"
#include "support/temp_root.hpp"

namespace orb::files {
namespace {

namespace fs = std::filesystem;

TEST(DosNameTest, MasksMatchFieldByField) {
  struct Case {
    const char* name;
    const char* mask;
    bool matches;
  };
  const Case cases[] = {
      {"README", "*.*", true},
      {"A.TXT", "*.*", true},
      {"README", "*", true},
      {"README.TXT", "*", false},  // no dot in the mask: no extension
      {"intro.esp", "*.ESP", true},
      {"INTRO.ESPX", "*.ESP", false},
      {"INTRO", "*.ESP", false},
      {"A.TXT", "?.TXT", true},
      {"AB.TXT", "?.TXT", false},
      {"A.TXT", "A?.TXT", true},  // '?' also matches the end of the name
      {"A.TXT", "?A.TXT", false},
      {"AXB.C", "A*Z.C", true},  // DOS ignores what follows '*' in a field
      {"LONGNAME.TXT", "L*", false},
      {"LONGNAME.TXT", "L*.*", true},
      {"LongFileName.text", "*.TEXT", true},
      {"archive.tar.gz", "*.GZ", true},
      {"..", "*.*", true},
      {".", "*", true},
      {"..", "*.ESP", false},
      {"A.TXT", "B.TXT", false},
  };
  for (const Case& c : cases) EXPECT_EQ(matchesMask(c.name, c.mask), c.matches) << c.name << " ~ " << c.mask;
}

TEST(DosNameTest, ShortNamesAreTheEightDotThreeForm) {
  for (const char* name : {"A", "README", "ABCDEFGH.TXT", "X.C"}) EXPECT_TRUE(isShortName(name)) << name;
  for (const char* name : {"", "ABCDEFGHI", "A.TEXT", ".HIDDEN", "A.B.C", "MY FILE", "A."}) {
    EXPECT_FALSE(isShortName(name)) << name;
  }
}

class DirectoryTest : public fixtures::TempRoot {
 protected:
  void SetUp() override {
    TempRoot::SetUp();
    put("Data/ONE.ESP", "one");
    put("Data/two.esp", "second");
    put("Data/three.txt", "3");
    put("Data/LongFileName.esp", "long");
    put("Data/.hidden.esp", "h");
    put("Data/README", "r");
    fs::create_directory(host("Data/Sub"));
    fs::create_directory(host("Data/old.esp"));  // a folder that matches the mask
  }

  static std::vector<std::string> names(const std::vector<DirEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.name);
    return out;
  }
};

TEST_F(DirectoryTest, MaskSelectsFilesCaseInsensitively) {
  using V = std::vector<std::string>;
  EXPECT_EQ(names(directory("DATA\\*.ESP")), (V{"LongFileName.esp", "ONE.ESP", "TWO.ESP"}));
  EXPECT_EQ(names(directory("c:\\data\\*.esp")), (V{"LongFileName.esp", "ONE.ESP", "TWO.ESP"}));
  EXPECT_EQ(names(directory("C:\\DATA\\*.*")), (V{"LongFileName.esp", "ONE.ESP", "README", "THREE.TXT", "TWO.ESP"}));
  EXPECT_EQ(names(directory("DATA\\*")), (V{"README"}));
  EXPECT_EQ(names(directory("DATA\\T??.*")), (V{"TWO.ESP"}));
  EXPECT_EQ(names(directory("DATA\\")), names(directory("DATA\\*.*")));
  ASSERT_EQ(setCurDir("DATA"), kOk);
  EXPECT_EQ(names(directory("*.ESP")), (V{"LongFileName.esp", "ONE.ESP", "TWO.ESP"}));
  EXPECT_EQ(names(directory()), names(directory("\\DATA\\*.*")));
  EXPECT_EQ(ferror(), kOk);
}

TEST_F(DirectoryTest, AttributesAddFoldersAndHiddenFiles) {
  using V = std::vector<std::string>;
  EXPECT_EQ(names(directory("DATA\\*.ESP", "D")), (V{"LongFileName.esp", "OLD.ESP", "ONE.ESP", "TWO.ESP"}));
  EXPECT_EQ(names(directory("DATA\\*.*", "D")),
            (V{".", "..", "LongFileName.esp", "OLD.ESP", "ONE.ESP", "README", "SUB", "THREE.TXT", "TWO.ESP"}));
  EXPECT_EQ(names(directory("DATA\\*.ESP", "h")), (V{".hidden.esp", "LongFileName.esp", "ONE.ESP", "TWO.ESP"}));
  EXPECT_EQ(names(directory("*.*", "D")), (V{"DATA"}));  // no dot entries at the root
  EXPECT_TRUE(directory("DATA\\*.*", "V").empty());

  const auto entries = directory("DATA\\*.*", "DH");
  for (const auto& e : entries) {
    const bool dir = e.name == "." || e.name == ".." || e.name == "SUB" || e.name == "OLD.ESP";
    EXPECT_EQ(e.attributes, dir ? "D" : e.name == ".hidden.esp" ? "HA" : "A") << e.name;
    if (dir) {
      EXPECT_EQ(e.size, 0) << e.name;
    }
  }
}

TEST_F(DirectoryTest, EntriesCarrySizeDateTimeAndReadOnly) {
  std::tm when{};
  when.tm_year = 1994 - 1900;
  when.tm_mon = 6;
  when.tm_mday = 15;
  when.tm_hour = 13;
  when.tm_min = 45;
  when.tm_sec = 30;
  when.tm_isdst = -1;
  const utimbuf times{std::mktime(&when), std::mktime(&when)};
  ASSERT_EQ(utime(host("Data/two.esp").c_str(), &times), 0);
  fs::permissions(host("Data/ONE.ESP"), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);

  const auto entries = directory("DATA\\?????.ESP");
  ASSERT_EQ(entries.size(), 2U);
  EXPECT_EQ(entries[0].name, "ONE.ESP");
  EXPECT_EQ(entries[0].attributes, "RA");
  EXPECT_EQ(entries[0].size, 3);
  EXPECT_EQ(entries[1].name, "TWO.ESP");
  EXPECT_EQ(entries[1].size, 6);
  EXPECT_EQ(entries[1].date, (DosDate{1994, 7, 15}));
  EXPECT_EQ(entries[1].time, "13:45:30");
}

TEST_F(DirectoryTest, BadFoldersGivePathNotFound) {
  for (const char* mask : {"NOPE\\*.*", "DATA\\ONE.ESP\\*.*", "..\\*.*", "D:\\*.*", "DA*\\*.ESP"}) {
    EXPECT_TRUE(directory(mask).empty()) << mask;
    EXPECT_EQ(ferror(), kPathNotFound) << mask;
  }
}

TEST_F(DirectoryTest, FileFindsNormalFilesOnly) {
  struct Case {
    const char* mask;
    bool found;
  };
  const Case cases[] = {
      {"DATA\\*.ESP", true}, {"data\\one.esp", true},      {"DATA\\*.DBF", false}, {"DATA", false},
      {"DATA\\SUB", false},  {"DATA\\.HIDDEN.ESP", false}, {"NOPE\\*.*", false},
  };
  for (const Case& c : cases) EXPECT_EQ(file(c.mask), c.found) << c.mask;
}

}  // namespace
}  // namespace orb::files
