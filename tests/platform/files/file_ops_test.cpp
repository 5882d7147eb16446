// Whole files and names: memo read and write, erase and rename with their
// refusals.
#include "orbel/platform/files/file_ops.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_root.hpp"

namespace orb::files {
namespace {

namespace fs = std::filesystem;

class FileOpsTest : public fixtures::TempRoot {};

TEST_F(FileOpsTest, MemoWriteAndReadKeepEveryByte) {
  const std::string bytes = std::string("line\r\n\0\x1A\xA5 end", 13);
  EXPECT_TRUE(memowrit("data.txt", bytes));
  EXPECT_EQ(contents(host("DATA.TXT")), bytes);
  EXPECT_EQ(memoread("DATA.TXT"), bytes);
  EXPECT_EQ(ferror(), kOk);

  EXPECT_TRUE(memowrit("DATA.TXT", "short"));  // replaces, no leftovers of the longer text
  EXPECT_EQ(memoread("data.txt"), "short");
  EXPECT_TRUE(memowrit("DATA.TXT", ""));
  EXPECT_EQ(memoread("DATA.TXT"), "");
  EXPECT_EQ(ferror(), kOk);
}

TEST_F(FileOpsTest, MemoReadOfWhatCannotBeReadIsEmptyWithTheError) {
  EXPECT_EQ(memoread("MISSING.TXT"), "");
  EXPECT_EQ(ferror(), kFileNotFound);
  put("LOCKED.TXT", "secret");
  const int h = fopen("LOCKED.TXT", kOpenReadWrite | kShareExclusive);
  EXPECT_EQ(memoread("LOCKED.TXT"), "");
  EXPECT_EQ(ferror(), kSharingViolation);
  EXPECT_FALSE(memowrit("LOCKED.TXT", "x"));
  EXPECT_EQ(ferror(), kSharingViolation);
  fclose(h);
  EXPECT_EQ(memoread("LOCKED.TXT"), "secret");
  EXPECT_FALSE(memowrit("NODIR\\X.TXT", "x"));
  EXPECT_EQ(ferror(), kPathNotFound);
}

TEST_F(FileOpsTest, EraseRemovesOnlyWhatItMay) {
  put("Data/Gone.txt", "x");
  EXPECT_EQ(ferase("DATA\\GONE.TXT"), 0);
  EXPECT_EQ(ferror(), kOk);
  EXPECT_FALSE(fs::exists(host("Data/Gone.txt")));

  put("Data/RO.TXT", "keep");
  fs::permissions(host("Data/RO.TXT"), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  put("Data/OPEN.TXT", "keep");
  const int h = fopen("DATA\\OPEN.TXT");
  struct Case {
    const char* name;
    int error;
  };
  const Case cases[] = {
      {"DATA\\GONE.TXT", kFileNotFound},         {"NODIR\\X.TXT", kPathNotFound}, {"DATA\\RO.TXT", kAccessDenied},
      {"DATA\\OPEN.TXT", kSharingViolation},     {"DATA", kAccessDenied},         {"DATA\\*.TXT", kFileNotFound},
      {"..\\root\\DATA\\RO.TXT", kPathNotFound},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ferase(c.name), -1) << c.name;
    EXPECT_EQ(ferror(), c.error) << c.name;
  }
  fclose(h);
  EXPECT_TRUE(fs::exists(host("Data/RO.TXT")));
  EXPECT_TRUE(fs::exists(host("Data/OPEN.TXT")));
  EXPECT_EQ(ferase("data\\open.txt"), 0);  // free once closed
}

TEST_F(FileOpsTest, RenameMovesWithinTheRootAndNeverOverwrites) {
  put("Data/Old.txt", "payload");
  put("Data/TAKEN.TXT", "other");
  fs::create_directory(host("Arch"));

  EXPECT_EQ(frename("data\\old.txt", "DATA\\new.txt"), 0);
  EXPECT_EQ(contents(host("Data/NEW.TXT")), "payload");
  EXPECT_EQ(frename("DATA\\NEW.TXT", "arch\\moved.txt"), 0);
  EXPECT_EQ(contents(host("Arch/MOVED.TXT")), "payload");

  const int h = fopen("ARCH\\MOVED.TXT");
  struct Case {
    const char* from;
    const char* to;
    int error;
  };
  const Case cases[] = {
      {"ARCH\\MOVED.TXT", "DATA\\X.TXT", kSharingViolation},
      {"DATA\\TAKEN.TXT", "arch\\moved.txt", kAccessDenied},  // target exists, in another case
      {"DATA\\MISSING.TXT", "DATA\\X.TXT", kFileNotFound},
      {"DATA\\TAKEN.TXT", "NODIR\\X.TXT", kPathNotFound},
      {"DATA\\TAKEN.TXT", "..\\X.TXT", kPathNotFound},
      {"DATA\\TAKEN.TXT", "E:\\X.TXT", kPathNotFound},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(frename(c.from, c.to), -1) << c.from << " -> " << c.to;
    EXPECT_EQ(ferror(), c.error) << c.from << " -> " << c.to;
  }
  fclose(h);
  EXPECT_EQ(contents(host("Data/TAKEN.TXT")), "other");
  EXPECT_EQ(contents(host("Arch/MOVED.TXT")), "payload");
  EXPECT_FALSE(fs::exists(outside_ / "X.TXT"));
}

}  // namespace
}  // namespace orb::files
