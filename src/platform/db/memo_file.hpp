// The memo file beside a table (.DBT, dBASE III): 512-byte blocks, the
// first holding the number of the next free block; a memo starts at a block
// and ends with two end-of-file bytes. A memo rewritten in place when it
// still fits its blocks, else at the end of the file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orb::db {

inline constexpr int kMemoBlockSize = 512;

class MemoFile {
 public:
  MemoFile() = default;
  ~MemoFile();
  MemoFile(const MemoFile&) = delete;
  MemoFile& operator=(const MemoFile&) = delete;

  // Writes an empty memo file; the DOS error code, 0 on success.
  static int create(std::string_view name);

  // Opens with a files::fopen mode; the DOS error code, 0 on success. A
  // file too short for its header opens, and reports it through `problem`.
  int open(std::string_view name, int mode, std::string& problem);
  void close();
  bool isOpen() const { return handle_ >= 0; }

  struct Text {
    std::string text;
    std::string problem;  // why the memo cannot be read; "" when it was
    int osCode = 0;
  };
  Text read(uint32_t block) const;

  struct Stored {
    uint32_t block = 0;   // where the memo now starts; 0 for an empty one
    std::string problem;  // why it was not stored
    int osCode = 0;
    bool damaged = false;  // the memo file's header cannot be trusted
  };
  // Stores the text, reusing the blocks of the memo at `oldBlock` if it fits.
  Stored write(std::string_view text, uint32_t oldBlock);
  // Writes the file through to the disk (memo_file_commit.cpp); false with
  // files::ferror() set when that fails.
  bool commit() const;

 private:
  // The header's next free block; none when the file is too short for it.
  std::optional<uint32_t> storedNextFree() const;
  // What is wrong with a next free block: none, or past the end of the file.
  std::string checkNextFree(uint32_t next) const;
  // The next free block, with `problem` set when it cannot be used.
  uint32_t nextFree(std::string& problem) const;
  int64_t size() const;

  int handle_ = -1;
};

}  // namespace orb::db
