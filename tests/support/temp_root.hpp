// A fresh data root for each test: <tmp>/root is C:\, and <tmp> itself is
// "outside", where escapes would land.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "orbel/platform/files/files.hpp"

namespace orb::files::fixtures {

class TempRoot : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "orb-files-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    outside_ = pattern;
    root_ = outside_ / "root";
    std::filesystem::create_directory(root_);
    ASSERT_EQ(setDataRoot(root_), kOk);
  }

  void TearDown() override {
    fcloseAll();
    std::error_code ec;
    std::filesystem::remove_all(outside_, ec);
  }

  // Host-side helpers, relative to the data root (or to `outside_`).
  std::filesystem::path host(const std::string& rel) const { return root_ / rel; }

  static void putAt(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  void put(const std::string& rel, const std::string& bytes) const { putAt(host(rel), bytes); }

  static std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path outside_;
  std::filesystem::path root_;
};

}  // namespace orb::files::fixtures
