// How the table targets split their input: a flags byte, the lengths of the
// .DBF and .DBT parts, the parts, then the rest for the target's script.
#pragma once

#include <cstdint>
#include <string>

#include "fuzz_support.hpp"

namespace orb::fuzz {

struct TableInput {
  uint8_t flags = 0;
  std::string dbf, dbt;
  bool hasDbt() const { return flags & 4; }
};

inline TableInput readTableInput(Bytes& in) {
  TableInput t;
  t.flags = in.u8();
  const uint16_t dbfLength = in.u16(), dbtLength = in.u16();
  t.dbf = in.take(dbfLength);
  t.dbt = in.take(dbtLength);
  return t;
}

inline std::string encodeTableInput(uint8_t flags, const std::string& dbf, const std::string& dbt) {
  std::string out(1, static_cast<char>(flags));
  for (size_t n : {dbf.size(), dbt.size()}) {
    out += static_cast<char>(n & 0xFF);
    out += static_cast<char>((n >> 8) & 0xFF);
  }
  return out + dbf + dbt;
}

// The table in the data root as FUZZ.DBF (and FUZZ.DBT).
inline void putTable(const TableInput& t) {
  DataRoot::put("FUZZ.DBF", t.dbf);
  if (t.hasDbt()) DataRoot::put("FUZZ.DBT", t.dbt);
}

}  // namespace orb::fuzz
