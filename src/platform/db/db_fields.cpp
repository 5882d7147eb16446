// The fields of the current work area's table.
#include "orbel/platform/db/db.hpp"
#include "platform/db/db_error.hpp"
#include "platform/db/db_work_areas.hpp"

namespace orb::db {

namespace {

// The 0-based index of field n, or -1 after raising an error.
int fieldIndex(const Table& t, int n, const char* operation) {
  if (n >= 1 && n <= static_cast<int>(t.layout().fields.size())) return n - 1;
  raiseDefaultable(commandError(rt::gen::kArg, sub::kArgument, operation, "no field " + std::to_string(n), {n}));
  return -1;
}

rt::Array structureRow(const Field& f) { return rt::makeArray({f.name, std::string(1, f.type), f.width, f.decimals}); }

}  // namespace

int fcount() {
  const Table* t = currentTable();
  return t ? static_cast<int>(t->layout().fields.size()) : 0;
}

std::string fieldName(int n) {
  const Table* t = currentTable();
  if (!t || n < 1 || n > static_cast<int>(t->layout().fields.size())) return {};
  return t->layout().fields[static_cast<size_t>(n - 1)].name;
}

int fieldPos(std::string_view name) {
  const Table* t = currentTable();
  return t ? t->layout().fieldIndex(name) + 1 : 0;
}

rt::Array dbStruct() {
  rt::Array out = rt::array(0);
  if (const Table* t = currentTable())
    for (const Field& f : t->layout().fields) rt::aadd(out, structureRow(f));
  return out;
}

rt::Value fieldGet(int n) {
  Table* t = requiredTable("FIELDGET");
  if (!t) return {};
  const int i = fieldIndex(*t, n, "FIELDGET");
  return i < 0 ? rt::Value() : t->get(static_cast<size_t>(i));
}

rt::Value fieldPut(int n, const rt::Value& value) {
  Table* t = requiredTable("FIELDPUT");
  if (!t) return {};
  const int i = fieldIndex(*t, n, "FIELDPUT");
  if (i < 0) return {};
  t->put(static_cast<size_t>(i), value);
  return value;
}

rt::Value fieldWBlock(std::string_view field, int area) {
  const Table* t = tableIn(area);
  if (!t || t->layout().fieldIndex(field) < 0) return {};
  const std::string name(field);
  return rt::makeBlock([name, area](std::span<const rt::Value> args) {
    const rt::Value value = rt::argAt(args, 0);
    return inArea(area, [&]() -> rt::Value {
      const int n = fieldPos(name);
      if (n == 0) {  // the area was closed or reopened since the block was made
        raiseDefaultable(commandError(rt::gen::kNoVar, sub::kNoField, "FIELDWBLOCK", name));
        return {};
      }
      return value.isNil() ? fieldGet(n) : fieldPut(n, value);
    });
  });
}

}  // namespace orb::db
