// The layout of a table file: the header with its field descriptors, as a
// dBASE III table stores it, and the checks that a header read from disk
// must pass before a single record is trusted.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "orbel/platform/rt/date.hpp"

namespace orb::db {

inline constexpr uint8_t kVersionPlain = 0x03;
inline constexpr uint8_t kVersionMemo = 0x83;  // the table has a memo file
inline constexpr int kPrefixSize = 32;
inline constexpr int kDescriptorSize = 32;
inline constexpr char kHeaderEnd = 0x0D;
inline constexpr char kFileEnd = 0x1A;
inline constexpr char kLiveMark = ' ';
inline constexpr char kDeletedMark = '*';
inline constexpr int kMaxFields = 1024;
inline constexpr int kMaxNameLength = 10;

struct Field {
  std::string name;  // upper case
  char type = 'C';   // C character, N numeric, L logical, D date, M memo
  int width = 0;
  int decimals = 0;
  int offset = 0;  // in the record, counting the deletion mark
};

struct Layout {
  uint8_t version = kVersionPlain;
  rt::Date updated;
  uint32_t recordCount = 0;
  int headerLength = 0;
  int recordLength = 1;
  std::vector<Field> fields;

  bool hasMemo() const;
  int64_t recordOffset(int64_t recno) const;    // of a 1-based record
  int fieldIndex(std::string_view name) const;  // 0-based, -1 when absent
};

// What is wrong with a field definition, "" when it is valid.
std::string checkField(const Field& f);
// The same for a whole table: every field, no name twice, and a record
// length that the header can store.
std::string checkFields(const std::vector<Field>& fields);

// The layout for checked field definitions: offsets, lengths, version.
Layout makeLayout(std::vector<Field> fields);

// The header bytes: prefix, descriptors and terminator.
std::string encodeHeader(const Layout& layout);
// The record count as the header stores it (bytes 4 to 7).
std::string encodeCount(uint32_t count);
inline constexpr int kCountOffset = 4;

// Reads the fixed prefix (the first kPrefixSize bytes) into `out`; returns
// what is wrong with it, "" when it can be used.
std::string decodePrefix(std::string_view prefix, Layout& out);
// Reads the field descriptors from the whole header (headerLength bytes),
// once the prefix is decoded; returns what is wrong, "" when all is well.
std::string decodeFields(std::string_view header, Layout& out);
// Whether a file of this size holds every record the header counts.
std::string checkFileSize(const Layout& layout, int64_t fileSize);

}  // namespace orb::db
