/*
 * Converts a table header between its bytes and a Layout, and checks that the fields, the record
 * length and the file size agree. Reading takes three steps on one Layout, in this order:
 * decodePrefix sets the lengths and the record count, decodeFields relies on that header length
 * and adds the fields with their offsets, and checkFileSize compares the result with the file. For
 * a new table, makeLayout derives offsets and lengths from a field list and encodeHeader writes
 * them out. The checks return a problem text, empty when there is none, and raise nothing.
 */
#include "platform/db/table_layout.hpp"

#include <algorithm>
#include <set>

#include "platform/files/dos_name.hpp"

namespace orb::db {

namespace {

constexpr int kMaxRecordLength = 65535;
constexpr int kMaxNumericWidth = 20;
constexpr int kMaxDecimals = 15;

uint32_t readLe(std::string_view bytes, size_t at, size_t count) {
  uint32_t v = 0;
  // Goes from the last byte to the first because the lowest byte is stored first: 2C 01 gives
  // 0x012C, 300. The cast to uint8_t keeps bytes above 7F from being sign-extended. The caller
  // must make sure the bytes are there.
  for (size_t i = count; i-- > 0;) v = (v << 8) | static_cast<uint8_t>(bytes[at + i]);
  return v;
}

void appendLe(std::string& out, uint32_t v, int count) {
  for (int i = 0; i < count; ++i, v >>= 8) out += static_cast<char>(v & 0xFF);
}

bool nameChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }

std::string checkName(const std::string& name) {
  if (name.empty()) return "a field has no name";
  if (name.size() > static_cast<size_t>(kMaxNameLength)) return "field name " + name + " is longer than 10 characters";
  if (!(name[0] >= 'A' && name[0] <= 'Z') && name[0] != '_')
    return "field name " + name + " must start with a capital letter or an underscore";
  if (!std::all_of(name.begin(), name.end(), nameChar))
    return "field name " + name + " may hold only capital letters, digits and underscores";
  return {};
}

std::string checkSize(const Field& f) {
  const std::string what = "field " + f.name;
  switch (f.type) {
    case 'C':
      // One byte of the record is the deletion mark, so a single field can take at most 65534.
      if (f.width < 1 || f.width > kMaxRecordLength - 1) return what + " has a bad width";
      return f.decimals == 0 ? "" : what + " is character but has decimals";
    case 'N':
      if (f.width < 1 || f.width > kMaxNumericWidth) return what + " has a numeric width outside 1 to 20";
      // Decimals need room for the point and one digit before it: width 5 allows 3 decimals, as in
      // "1.234", and width 2 allows none.
      if (f.decimals < 0 || f.decimals > kMaxDecimals || (f.decimals > 0 && f.decimals > f.width - 2))
        return what + " has more decimals than its width holds";
      return {};
    case 'L': return f.width == 1 && f.decimals == 0 ? "" : what + " is logical but not 1 wide";
    case 'D': return f.width == 8 && f.decimals == 0 ? "" : what + " is a date but not 8 wide";
    case 'M': return f.width == 10 && f.decimals == 0 ? "" : what + " is a memo but not 10 wide";
    default: return what + " has the unknown type '" + std::string(1, f.type) + "'";
  }
}

// A descriptor's name runs to its first NUL.
std::string descriptorName(std::string_view d) {
  const std::string_view raw = d.substr(0, 11);
  // With no NUL, find gives npos, and min turns that into all 11 bytes.
  return files::upperName(raw.substr(0, std::min(raw.size(), raw.find('\0'))));
}

Field decodeDescriptor(std::string_view d) {
  Field f;
  f.name = descriptorName(d);
  f.type = static_cast<char>(files::upperName(d.substr(11, 1))[0]);
  // Without the cast to uint8_t a width above 127 could come out negative.
  f.width = static_cast<uint8_t>(d[16]);
  f.decimals = static_cast<uint8_t>(d[17]);
  if (f.type == 'C') {  // wide character fields keep the high byte of the width in the decimals
    // Bytes 44 and 1 give 44 + 1 * 256 = 300. The decimals are then cleared, since checkSize
    // refuses a character field that has them.
    f.width += f.decimals * 256;
    f.decimals = 0;
  }
  return f;
}

std::string encodeDescriptor(const Field& f) {
  std::string d(kDescriptorSize, '\0');
  // The string starts as all NULs, so a name within checkName's limit of 10 characters leaves the
  // NUL that descriptorName stops at.
  std::copy(f.name.begin(), f.name.end(), d.begin());
  d[11] = f.type;
  d[16] = static_cast<char>(f.width & 0xFF);
  // The reverse of decodeDescriptor: a character width of 300 is stored as 44 and 1.
  d[17] = static_cast<char>(f.type == 'C' ? f.width >> 8 : f.decimals);
  return d;
}

}  // namespace

bool Layout::hasMemo() const {
  return std::any_of(fields.begin(), fields.end(), [](const Field& f) { return f.type == 'M'; });
}

// Records count from 1 and follow the header directly: with a header of 97 bytes and records of
// 20, record 3 starts at 97 + 2 * 20 = 137. The product is taken in 64 bits because a large table
// can pass the range of int.
int64_t Layout::recordOffset(int64_t recno) const { return headerLength + (recno - 1) * int64_t{recordLength}; }

int Layout::fieldIndex(std::string_view name) const {
  // Stored names are in capitals, so the lookup ignores the case of the name asked for.
  const std::string wanted = files::upperName(name);
  for (size_t i = 0; i < fields.size(); ++i)
    if (fields[i].name == wanted) return static_cast<int>(i);
  return -1;
}

std::string checkField(const Field& f) {
  if (std::string bad = checkName(f.name); !bad.empty()) return bad;
  return checkSize(f);
}

std::string checkFields(const std::vector<Field>& fields) {
  if (fields.empty()) return "the table has no fields";
  if (fields.size() > static_cast<size_t>(kMaxFields)) return "the table has more than 1024 fields";
  std::set<std::string> names;
  // Starts at 1 for the deletion mark in front of the fields.
  int64_t length = 1;
  for (const Field& f : fields) {
    if (std::string bad = checkField(f); !bad.empty()) return bad;
    if (!names.insert(f.name).second) return "field name " + f.name + " appears twice";
    length += f.width;
  }
  return length > kMaxRecordLength ? "the record is longer than 65535 bytes" : "";
}

Layout makeLayout(std::vector<Field> fields) {
  Layout layout;
  layout.fields = std::move(fields);
  for (Field& f : layout.fields) {
    // recordLength serves as the running total, so each field starts where the one before it
    // ended. Nothing is checked here; the list should have passed checkFields.
    f.offset = layout.recordLength;
    layout.recordLength += f.width;
  }
  layout.version = layout.hasMemo() ? kVersionMemo : kVersionPlain;
  // The last byte is for the end mark after the descriptors.
  layout.headerLength = kPrefixSize + kDescriptorSize * static_cast<int>(layout.fields.size()) + 1;
  return layout;
}

std::string encodeCount(uint32_t count) {
  std::string out;
  appendLe(out, count, 4);
  return out;
}

std::string encodeHeader(const Layout& layout) {
  std::string out(1, static_cast<char>(layout.version));
  const rt::Ymd ymd = rt::toYmd(layout.updated);
  // The year is one byte counted from 1900, so 2024 is stored as 124; earlier years become 0.
  out += static_cast<char>(ymd.year >= 1900 ? ymd.year - 1900 : 0);
  out += static_cast<char>(ymd.month);
  out += static_cast<char>(ymd.day);
  out += encodeCount(layout.recordCount);
  appendLe(out, static_cast<uint32_t>(layout.headerLength), 2);
  appendLe(out, static_cast<uint32_t>(layout.recordLength), 2);
  out.resize(kPrefixSize, '\0');
  for (const Field& f : layout.fields) out += encodeDescriptor(f);
  out += kHeaderEnd;
  // A header read from a file may be longer than its descriptors need; filling it up keeps the
  // records at the offsets recordOffset gives.
  out.resize(static_cast<size_t>(layout.headerLength), '\0');
  return out;
}

std::string decodePrefix(std::string_view prefix, Layout& out) {
  if (prefix.size() < static_cast<size_t>(kPrefixSize)) return "the file is shorter than a table header";
  out.version = static_cast<uint8_t>(prefix[0]);
  if (out.version != kVersionPlain && out.version != kVersionMemo) return "the file is not a dBASE III table";
  out.updated = rt::makeDate(1900 + static_cast<uint8_t>(prefix[1]), static_cast<uint8_t>(prefix[2]),
                             static_cast<uint8_t>(prefix[3]));
  out.recordCount = readLe(prefix, 4, 4);
  out.headerLength = static_cast<int>(readLe(prefix, 8, 2));
  out.recordLength = static_cast<int>(readLe(prefix, 10, 2));
  // The least that works is the prefix, one descriptor and the end mark.
  if (out.headerLength < kPrefixSize + kDescriptorSize + 1) return "the header is too short to hold a field";
  if (out.recordLength < 2) return "the record length is too small";
  return {};
}

std::string decodeFields(std::string_view header, Layout& out) {
  if (header.size() < static_cast<size_t>(out.headerLength)) return "the file is shorter than its header";
  out.fields.clear();
  size_t at = kPrefixSize;
  while (at < header.size() && header[at] != kHeaderEnd) {
    // The test is >= because a byte must remain after the descriptor for the end mark. It also
    // means decodeDescriptor gets a full-sized piece to index.
    if (at + kDescriptorSize >= header.size()) return "the field descriptors have no end mark";
    out.fields.push_back(decodeDescriptor(header.substr(at, kDescriptorSize)));
    at += kDescriptorSize;
  }
  if (at >= header.size()) return "the field descriptors have no end mark";
  if (std::string bad = checkFields(out.fields); !bad.empty()) return bad;
  int offset = 1;
  for (Field& f : out.fields) {
    f.offset = offset;
    offset += f.width;
  }
  // Widths 10 and 8 give offsets 1 and 11 and a total of 19. If the header gave another length,
  // fields would be read from the wrong bytes from the second record on.
  if (offset != out.recordLength)
    return "the record length " + std::to_string(out.recordLength) + " does not match the fields (" +
           std::to_string(offset) + ")";
  return {};
}

std::string checkFileSize(const Layout& layout, int64_t fileSize) {
  // The place where one more record would start is the end of the last: header 97, length 20 and 3
  // records need 157 bytes. A longer file passes, as an end mark may follow the records.
  const int64_t needed = layout.recordOffset(int64_t{layout.recordCount} + 1);
  if (fileSize >= needed) return {};
  return "the file holds " + std::to_string(fileSize) + " bytes but its header counts " +
         std::to_string(layout.recordCount) + " records (" + std::to_string(needed) + " bytes)";
}

}  // namespace orb::db
