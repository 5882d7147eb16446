// What the fuzz targets share: a data root of their own for the whole run,
// and a check that stops the run with a message when an invariant breaks.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "orbel/platform/files/dospath.hpp"
#include "orbel/platform/files/files.hpp"

namespace orb::fuzz {

// libFuzzer keeps the input that made the process abort.
[[noreturn]] inline void fail(const char* what, const std::string& detail = {}) {
  std::fprintf(stderr, "fuzz check failed: %s %s\n", what, detail.c_str());
  std::abort();
}

#define ORB_FUZZ_CHECK(cond, detail)                 \
  do {                                               \
    if (!(cond)) ::orb::fuzz::fail(#cond, (detail)); \
  } while (0)

// A fresh data root in memory when the host has one (speed), made once per
// process and removed at exit.
class DataRoot {
 public:
  static const std::filesystem::path& get() {
    static DataRoot root;
    return root.path_;
  }

  static void put(const std::string& name, std::string_view bytes) {
    std::ofstream(get() / name, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  // Every file of the root removed: each input starts from nothing.
  static void clear() {
    files::fcloseAll();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(get(), ec))
      std::filesystem::remove_all(entry.path(), ec);
  }

 private:
  DataRoot() {
    const std::filesystem::path shm = "/dev/shm";
    std::error_code ec;
    const auto base = std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
    std::string pattern = (base / "orb-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) fail("mkdtemp", pattern);
    path_ = pattern;
    if (files::setDataRoot(path_) != files::kOk) fail("setDataRoot", pattern);
  }
  ~DataRoot() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }

  std::filesystem::path path_;
};

// Reads the input front to back; past the end every read answers zero.
class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool empty() const { return pos_ >= size_; }
  size_t left() const { return size_ - pos_; }
  uint8_t u8() { return pos_ < size_ ? data_[pos_++] : 0; }
  uint16_t u16() { return static_cast<uint16_t>(u8() | (u8() << 8)); }
  uint32_t u32() { return u16() | (static_cast<uint32_t>(u16()) << 16); }
  std::string take(size_t n) {
    n = std::min(n, left());
    std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
    pos_ += n;
    return s;
  }
  std::string rest() { return take(left()); }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

}  // namespace orb::fuzz
