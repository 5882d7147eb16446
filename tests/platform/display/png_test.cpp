// PNG pictures as the sdl display writes its screenshots: whole or not at all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#if ORB_HAVE_SDL
#include "platform/display/png.hpp"

namespace orb::display {
namespace {

namespace fs = std::filesystem;

class PngTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("orb-png-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool write(const fs::path& p, std::string& error) { return writePng(p.string(), 2, 2, pixels_.data(), error); }

  fs::path dir_;
  const std::vector<uint32_t> pixels_ = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
};

TEST_F(PngTest, APictureIsWrittenWholeAndNothingIsLeftBeside) {
  std::string error;
  ASSERT_TRUE(write(dir_ / "shot.png", error)) << error;
  const std::string file = contents(dir_ / "shot.png");
  EXPECT_TRUE(file.starts_with("\x89PNG\r\n\x1A\n"));
  EXPECT_EQ(file.substr(file.size() - 8, 4), "IEND");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(PngTest, AFailedWriteSaysWhereAndLeavesWhatWasThere) {
  const struct {
    const char* name;
    fs::path path;
  } cases[] = {{"a folder that does not exist", dir_ / "none" / "shot.png"},
               {"a folder where the picture should go", dir_ / "taken"}};
  fs::create_directory(dir_ / "taken");
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(write(c.path, error)) << c.name;
    EXPECT_TRUE(error.starts_with(c.path.string() + ": ")) << c.name << ": " << error;
  }
  EXPECT_TRUE(fs::is_directory(dir_ / "taken"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);  // no .part left
}

}  // namespace
}  // namespace orb::display
#endif
