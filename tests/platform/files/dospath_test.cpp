// DOS paths onto the data root: case-insensitive lookup, the current
// directory, and every way out of the root refused.
#include "orbel/platform/files/dospath.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "orbel/platform/rt/codepage.hpp"
#include "support/temp_root.hpp"

namespace orb::files {
namespace {

namespace fs = std::filesystem;

class DosPathTest : public fixtures::TempRoot {};

TEST_F(DosPathTest, NamesMatchHostEntriesInAnyCase) {
  put("Lessons.src/intro.esp", "x");
  const fs::path want = host("Lessons.src/intro.esp");
  for (const char* spelling :
       {"LESSONS.SRC\\INTRO.ESP", "lessons.src\\intro.esp", "C:\\Lessons.Src\\Intro.Esp", "c:/lessons.src/INTRO.ESP",
        "\\LESSONS.SRC\\.\\INTRO.ESP", "LESSONS.SRC\\\\INTRO.ESP.", "LESSONS.SRC\\..\\LESSONS.SRC\\INTRO.ESP"}) {
    const HostPath p = resolveFile(spelling, false);
    EXPECT_EQ(p.error, kOk) << spelling;
    EXPECT_EQ(p.path, want) << spelling;
    EXPECT_TRUE(p.exists) << spelling;
  }
}

TEST_F(DosPathTest, ExactHostNameWinsOverOtherSpellings) {
  put("notes.txt", "lower");
  put("NOTES.TXT", "upper");
  EXPECT_EQ(resolveFile("notes.txt", false).path, host("notes.txt"));
  EXPECT_EQ(resolveFile("NOTES.TXT", false).path, host("NOTES.TXT"));
  EXPECT_EQ(resolveFile("Notes.Txt", false).path, host("NOTES.TXT"));  // first in name order
}

TEST_F(DosPathTest, NewNamesAreUpperCaseInExistingFolders) {
  fs::create_directory(host("Data"));
  const HostPath p = resolveFile("data\\new file.txt", true);
  EXPECT_EQ(p.error, kOk);
  EXPECT_FALSE(p.exists);
  EXPECT_EQ(p.path, host("Data/NEW FILE.TXT"));
  EXPECT_EQ(resolveFile("nodir\\new.txt", true).error, kPathNotFound);
}

TEST_F(DosPathTest, MissingFilesAndFoldersGiveTheirDosErrors) {
  put("DATA/A.TXT", "");
  EXPECT_EQ(resolveFile("DATA\\B.TXT", false).error, kFileNotFound);
  EXPECT_EQ(resolveFile("NOPE\\A.TXT", false).error, kPathNotFound);
  EXPECT_EQ(resolveFile("DATA\\A.TXT\\X", false).error, kPathNotFound);  // a file is no folder
  EXPECT_EQ(resolveFile("DATA\\", false).error, kFileNotFound);          // names no file
  EXPECT_EQ(resolveFile("", false).error, kFileNotFound);
}

// Each of these would leave the data root or is no DOS name at all.
TEST_F(DosPathTest, EscapesAreRefusedAndNothingIsCreatedOutside) {
  putAt(outside_ / "SECRET.TXT", "secret");
  fs::create_directory(host("DATA"));
  struct Case {
    std::string path;
    int error;
  };
  const Case cases[] = {
      {"..\\SECRET.TXT", kPathNotFound},
      {"C:\\..\\SECRET.TXT", kPathNotFound},
      {"C:..\\SECRET.TXT", kPathNotFound},
      {"DATA\\..\\..\\SECRET.TXT", kPathNotFound},
      {"../SECRET.TXT", kPathNotFound},
      {"D:\\SECRET.TXT", kPathNotFound},
      {"a:SECRET.TXT", kPathNotFound},
      {(outside_ / "SECRET.TXT").string(), kPathNotFound},  // a host absolute path
      {"\\\\server\\share\\SECRET.TXT", kPathNotFound},
      {"//server/share/SECRET.TXT", kPathNotFound},
      {std::string("SECRET.TXT\0.DBF", 15), kPathNotFound},
      {"DATA\\A:B", kPathNotFound},
      {"DATA\\A|B", kPathNotFound},
      {"DATA\\A\x01", kPathNotFound},
      {"DATA\\...\\X", kPathNotFound},
      {"DATA\\*.TXT", kFileNotFound},
      {"D*TA\\X.TXT", kPathNotFound},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resolveFile(c.path, false).error, c.error) << c.path;
    EXPECT_EQ(resolveFile(c.path, true).error, c.error) << c.path;
    EXPECT_EQ(fopen(c.path, kOpenRead), -1) << c.path;
    EXPECT_EQ(fcreate(c.path), -1) << c.path;
    EXPECT_EQ(ferror(), c.error) << c.path;
  }
  EXPECT_EQ(contents(outside_ / "SECRET.TXT"), "secret");
  EXPECT_EQ(std::distance(fs::directory_iterator(outside_), fs::directory_iterator()), 2);  // root + SECRET.TXT
}

// A leading '/' is a host path, not the DOS root, even where the root holds
// the same names.
TEST_F(DosPathTest, HostAbsolutePathsAreRefusedNotReinterpreted) {
  put("etc/PASSWD", "inside");
  EXPECT_EQ(resolveFile("/etc/passwd", false).error, kPathNotFound);
  EXPECT_EQ(resolveFile("\\etc\\passwd", false).path, host("etc/PASSWD"));
  EXPECT_EQ(resolveFile("C:/etc/passwd", false).path, host("etc/PASSWD"));
}

// DOS names are code page 850 bytes; host names are UTF-8.
TEST_F(DosPathTest, AccentedNamesAreConvertedBetweenCodePageAndUtf8) {
  put("Año.txt", "x");
  EXPECT_EQ(resolveFile(rt::cp850("AÑO.TXT"), false).error,
            kFileNotFound);  // only ASCII letters fold, as DOS's default tables do
  EXPECT_EQ(resolveFile(rt::cp850("año.TXT"), false).path, host("Año.txt"));
  EXPECT_EQ(resolveFile(rt::cp850("ñu.txt"), true).path, host("ñU.TXT"));
}

TEST_F(DosPathTest, SymlinksOutOfTheRootAreRefused) {
  putAt(outside_ / "away/SECRET.TXT", "secret");
  put("DATA/FILE.TXT", "inside");
  fs::create_directory_symlink(outside_ / "away", host("AWAY"));
  fs::create_symlink(outside_ / "away/SECRET.TXT", host("SECRET.TXT"));
  fs::create_directory_symlink(host("DATA"), host("ALIAS"));
  fs::create_symlink(outside_ / "nowhere", host("DANGLING"));

  EXPECT_EQ(resolveFile("AWAY\\SECRET.TXT", false).error, kAccessDenied);
  EXPECT_EQ(resolveFile("away\\new.txt", true).error, kAccessDenied);
  EXPECT_EQ(resolveFile("SECRET.TXT", false).error, kAccessDenied);
  EXPECT_EQ(resolveFile("DANGLING", true).error, kAccessDenied);
  EXPECT_EQ(setCurDir("AWAY"), kAccessDenied);
  EXPECT_EQ(fopen("secret.txt"), -1);
  EXPECT_EQ(fcreate("AWAY\\NEW.TXT"), -1);
  EXPECT_FALSE(fs::exists(outside_ / "away/NEW.TXT"));

  const HostPath alias = resolveFile("ALIAS\\FILE.TXT", false);  // a link that stays inside is followed
  EXPECT_EQ(alias.error, kOk);
  EXPECT_EQ(contents(alias.path), "inside");
}

TEST_F(DosPathTest, CurrentDirectoryIsReportedAsDosDoesAndUsedForRelativeNames) {
  put("Data/Sub/HERE.TXT", "sub");
  put("Data/TOP.TXT", "data");
  EXPECT_EQ(curDir(), "");
  EXPECT_EQ(curDrive(), "C");

  ASSERT_EQ(setCurDir("\\DATA"), kOk);
  EXPECT_EQ(curDir(), "DATA");
  EXPECT_EQ(resolveFile("top.txt", false).path, host("Data/TOP.TXT"));
  EXPECT_EQ(resolveFile("C:top.txt", false).path, host("Data/TOP.TXT"));  // C: alone keeps the directory

  ASSERT_EQ(setCurDir("sub"), kOk);
  EXPECT_EQ(curDir(), "DATA\\SUB");
  EXPECT_EQ(resolveFile("..\\TOP.TXT", false).path, host("Data/TOP.TXT"));
  EXPECT_EQ(resolveFile("\\Data\\Sub\\here.txt", false).path, host("Data/Sub/HERE.TXT"));

  EXPECT_EQ(setCurDir("\\MISSING"), kPathNotFound);
  EXPECT_EQ(setCurDir("..\\..\\.."), kPathNotFound);
  EXPECT_EQ(setCurDir("HERE.TXT"), kPathNotFound);  // a file
  EXPECT_EQ(curDir(), "DATA\\SUB");                 // unchanged by failures

  ASSERT_EQ(setCurDir(".."), kOk);
  EXPECT_EQ(curDir(), "DATA");
  ASSERT_EQ(setCurDir("C:\\"), kOk);
  EXPECT_EQ(curDir(), "");
}

TEST_F(DosPathTest, DataRootMustBeAFolder) {
  EXPECT_EQ(setDataRoot(outside_ / "missing"), kPathNotFound);
  putAt(outside_ / "plain.txt", "");
  EXPECT_EQ(setDataRoot(outside_ / "plain.txt"), kPathNotFound);
  EXPECT_EQ(dataRoot(), fs::canonical(root_));  // unchanged

  ASSERT_EQ(setCurDir("\\"), kOk);
  fs::create_directory(host("DATA"));
  ASSERT_EQ(setCurDir("DATA"), kOk);
  ASSERT_EQ(setDataRoot(root_ / "DATA"), kOk);
  EXPECT_EQ(curDir(), "");  // a new root starts at its top
}

}  // namespace
}  // namespace orb::files
