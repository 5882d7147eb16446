// Field values in their record bytes: character fields padded with blanks
// (and cut to the width), numbers right-aligned with their decimals,
// logicals as T or F, dates as YYYYMMDD, memos as the number of their first
// block in the memo file. A field of blanks is the empty value of its type.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orbel/platform/rt/value.hpp"
#include "platform/db/table_layout.hpp"

namespace orb::db {

// The value of a blank field: blanks of the width, 0, false, the empty date, "".
rt::Value blankValue(const Field& f);

struct Decoded {
  rt::Value value;
  std::string problem;  // what is wrong with the bytes; "" when they were read
};
// A field of any type but memo.
Decoded decodeField(const Field& f, std::string_view raw);

struct Encoded {
  std::string bytes;  // exactly the field's width
  int genCode = 0;    // 0, or the general code of the problem
  std::string problem;
};
// The bytes for a value of any type but memo; a value of another kind or a
// number that does not fit the width is a problem, not a silent change.
Encoded encodeField(const Field& f, const rt::Value& v);

// Memo references: 0 means no memo.
struct MemoRef {
  uint32_t block = 0;
  std::string problem;
};
MemoRef decodeMemoRef(std::string_view raw);
std::string encodeMemoRef(uint32_t block);

// The one-letter type of the value a field holds ("C" for memos too).
char valueType(const Field& f);

}  // namespace orb::db
