// Names no DOS file can have: the devices, and names with nothing before
// the extension. Every file function refuses them, even where the host
// holds a file of that name, and creates nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "orbel/platform/files/files.hpp"
#include "support/temp_root.hpp"

namespace orb::files {
namespace {

namespace fs = std::filesystem;

class DeviceNamesTest : public fixtures::TempRoot {
 protected:
  std::set<std::string> hostNames() const {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root_))
      out.insert(e.path().lexically_relative(root_).string());
    return out;
  }
};

struct Case {
  const char* name;
  int error;
};

// Devices are refused as access denied; an empty base as path not found.
const Case kRefused[] = {
    {"NUL", kAccessDenied},        {"nul.txt", kAccessDenied},    {"Con", kAccessDenied},
    {"PRN.DBF", kAccessDenied},    {"aux", kAccessDenied},        {"COM1", kAccessDenied},
    {"com9.dat", kAccessDenied},   {"LPT1", kAccessDenied},       {"lpt9.prn", kAccessDenied},
    {"CLOCK$", kAccessDenied},     {"clock$.x", kAccessDenied},   {"DATA\\NUL.TXT", kAccessDenied},
    {"C:\\CON", kAccessDenied},    {"NUL\\X.TXT", kAccessDenied}, {"NUL.", kAccessDenied},
    {".DBF", kPathNotFound},       {"C:.DBF", kPathNotFound},     {"\\.DBF", kPathNotFound},
    {"DATA\\.TXT", kPathNotFound}, {"C:", kFileNotFound},         {"\\", kFileNotFound},
};

TEST_F(DeviceNamesTest, EveryFileFunctionRefusesThemWithTheirDosError) {
  // Host files that the names would otherwise reach.
  for (const char* name : {"NUL", "NUL.TXT", "CON", "COM1", ".DBF", "DATA/NUL.TXT", "DATA/.TXT", "KEEP.TXT"}) {
    put(name, "host");
  }
  const auto before = hostNames();
  for (const Case& c : kRefused) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fcreate(c.name), -1);
    EXPECT_EQ(ferror(), c.error);
    EXPECT_EQ(fopen(c.name, kOpenRead), -1);
    EXPECT_EQ(ferror(), c.error);
    EXPECT_FALSE(memowrit(c.name, "text"));
    EXPECT_EQ(ferror(), c.error);
    EXPECT_EQ(memoread(c.name), "");
    EXPECT_EQ(ferror(), c.error);
    EXPECT_EQ(ferase(c.name), -1);
    EXPECT_EQ(ferror(), c.error);
    EXPECT_EQ(frename("KEEP.TXT", c.name), -1);
    EXPECT_EQ(ferror(), c.error);
    EXPECT_EQ(frename(c.name, "MOVED.TXT"), -1);
    EXPECT_EQ(ferror(), c.error);
    EXPECT_EQ(freplace("KEEP.TXT", c.name), c.error);
  }
  EXPECT_EQ(hostNames(), before);
  EXPECT_EQ(contents(host("KEEP.TXT")), "host");
}

// Names that only look like devices are ordinary files.
TEST_F(DeviceNamesTest, NamesThatOnlyResembleDevicesAreFiles) {
  for (const char* name : {"COM10", "LPT0.TXT", "COM", "NULL.TXT", "CONFIG.SYS", "AUXDATA", "CLOCK", "A.NUL"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(memowrit(name, "text"));
    EXPECT_EQ(memoread(name), "text");
    EXPECT_EQ(ferase(name), 0);
  }
}

}  // namespace
}  // namespace orb::files
