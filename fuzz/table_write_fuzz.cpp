// Table writes decoded from the input (append, fieldPut, delete, recall,
// pack, goto, skip, close and open again) checked after each step against a
// model of the records: count, position, deletion marks and every field
// read back. The table is a fresh one, or one from the input; a table from
// the input that does not read back cleanly at the start is damaged, and
// then only has to answer with run-time errors instead of crashing.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.hpp"
#include "orbel/platform/db/db.hpp"
#include "orbel/platform/rt/date.hpp"
#include "orbel/platform/rt/error.hpp"
#include "orbel/platform/rt/strings.hpp"
#include "support/error_recorder.hpp"
#include "table_input.hpp"

namespace {

namespace db = orb::db;
namespace rt = orb::rt;
using orb::fuzz::Bytes;
using orb::fuzz::DataRoot;

constexpr int64_t kMaxModelled = 64;  // larger tables from the input are run, not modelled
constexpr int kMaxOps = 48;

struct Field {
  char type;
  int width, decimals;
};

struct Record {
  bool deleted = false;
  std::vector<rt::Value> values;
};

rt::Value blank(const Field& f) {
  switch (f.type) {
    case 'C': return std::string(static_cast<size_t>(f.width), ' ');
    case 'N': return 0;
    case 'L': return false;
    case 'D': return rt::Date{};
    default: return "";
  }
}

bool same(const rt::Value& a, const rt::Value& b) {
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case rt::Kind::kString: return a.asString() == b.asString();
    case rt::Kind::kNumber: return a.asNumber() == b.asNumber();
    case rt::Kind::kLogical: return a.asLogical() == b.asLogical();
    case rt::Kind::kDate: return a.asDate() == b.asDate();
    default: return false;
  }
}

std::string show(const rt::Value& v) {
  if (v.isString()) return "\"" + v.asString() + "\"";
  if (v.isNumber()) return std::to_string(v.asNumber());
  if (v.isLogical()) return v.asLogical() ? ".T." : ".F.";
  if (v.isDate()) return "date " + std::to_string(v.asDate().day);
  return "<" + rt::valtype(v) + ">";
}

class Model {
 public:
  Model(std::vector<Field> fields, bool shared, bool readOnly, bool exact, bool memosModelled)
      : fields_(std::move(fields)), shared_(shared), readOnly_(readOnly), exact_(exact), memos_(memosModelled) {}

  std::vector<Record> records;
  int64_t pos = 1;
  bool eof = true, bof = true;

  const std::vector<Field>& fields() const { return fields_; }
  bool exact() const { return exact_; }

  void top() { goTo(1); }
  void goTo(int64_t n) {
    if (n >= 1 && n <= count()) {
      pos = n;
      eof = bof = false;
    } else {
      phantom(true);
    }
  }
  void skip(int64_t n) {
    if (n == 0) return;  // reads the record again: the flags stay
    if (count() == 0) return phantom(true);
    const int64_t target = pos + n;
    if (n > 0) {
      if (target > count()) return phantom(false);
      return goTo(target);
    }
    if (target >= 1) return goTo(std::min(target, count()));
    goTo(1);
    bof = true;
  }

  // The general codes of the errors each change must raise.
  std::vector<int> append() {
    if (readOnly_) return {rt::gen::kReadOnly};
    Record r;
    for (const Field& f : fields_) r.values.push_back(blank(f));
    records.push_back(std::move(r));
    pos = count();
    eof = bof = false;
    return {};
  }
  std::vector<int> mark(bool on) {
    if (readOnly_) return {rt::gen::kReadOnly};
    if (!eof) current().deleted = on;
    return {};
  }
  std::vector<int> pack() {
    if (readOnly_) return {rt::gen::kReadOnly};
    if (shared_) return {rt::gen::kShared};
    std::erase_if(records, [](const Record& r) { return r.deleted; });
    top();
    return {};
  }
  std::vector<int> put(int n, const rt::Value& v) {
    if (n < 1 || n > static_cast<int>(fields_.size())) return {rt::gen::kArg};
    if (readOnly_) return {rt::gen::kReadOnly};
    if (eof) return {};
    const Field& f = fields_[static_cast<size_t>(n - 1)];
    rt::Value& slot = current().values[static_cast<size_t>(n - 1)];
    switch (f.type) {
      case 'C':
        if (!v.isString()) return {rt::gen::kDataType};
        slot = rt::padr(v.asString(), f.width);
        return {};
      case 'N': {
        if (!v.isNumber()) return {rt::gen::kDataType};
        const std::string text = rt::str(v.asNumber(), f.width, f.decimals);
        if (text.find('*') != std::string::npos) return {rt::gen::kDataWidth};
        slot = std::strtod(text.c_str(), nullptr);
        return {};
      }
      case 'L':
        if (!v.isLogical()) return {rt::gen::kDataType};
        slot = v.asLogical();
        return {};
      case 'D':
        if (!v.isDate()) return {rt::gen::kDataType};
        slot = v.asDate();
        return {};
      default:
        if (!v.isString()) return {rt::gen::kDataType};
        if (v.asString().find('\x1A') != std::string::npos) return {rt::gen::kDataType};
        slot = v.asString();
        return {};
    }
  }
  bool compared(size_t field) const { return memos_ || fields_[field].type != 'M'; }

  int64_t count() const { return static_cast<int64_t>(records.size()); }
  Record& current() { return records[static_cast<size_t>(pos - 1)]; }

 private:
  void phantom(bool atBof) {
    pos = count() + 1;
    eof = true;
    bof = atBof;
  }

  std::vector<Field> fields_;
  bool shared_, readOnly_, exact_, memos_;
};

rt::Value stringValue(Bytes& in, size_t most) { return in.take(in.u8() % (most + 1)); }

rt::Value numberValue(Bytes& in, const Field& f) {
  switch (in.u8() % 4) {
    case 0: return static_cast<int16_t>(in.u16());
    case 1: return static_cast<int32_t>(in.u32()) / std::pow(10.0, in.u8() % 6);
    case 2: {
      const uint64_t bits = in.u32() | (uint64_t{in.u32()} << 32);
      double d;
      std::memcpy(&d, &bits, sizeof d);
      return d;
    }
    default: return std::pow(10.0, f.width - f.decimals - 1) - 1;  // the widest that fits, about
  }
}

rt::Value dateValue(Bytes& in) {
  static const int32_t first = rt::makeDate(1, 1, 1).day, last = rt::makeDate(9999, 12, 31).day;
  if (in.u8() % 4 == 0) return rt::Date{};
  return rt::Date{first + static_cast<int32_t>(in.u32() % static_cast<uint32_t>(last - first + 1))};
}

// Mostly a value of the field's kind; one in eight of some other kind.
rt::Value valueFor(Bytes& in, const Field* f) {
  const uint8_t choice = in.u8();
  char type = f ? f->type : 'C';
  if (choice % 8 == 0 || !f) type = "CNLDX"[(choice / 8) % 5];
  switch (type) {
    case 'C': return stringValue(in, f ? static_cast<size_t>(f->width) + 3 : 8);
    case 'M': return stringValue(in, 255);
    case 'N': return f ? numberValue(in, *f) : rt::Value(1);
    case 'L': return static_cast<bool>(in.u8() & 1);
    case 'D': return dateValue(in);
    default: return {};
  }
}

std::vector<Field> structure() {
  std::vector<Field> out;
  const rt::Array st = db::dbStruct();
  for (const rt::Value& row : *st) {
    const rt::Array& r = row.asArray();
    out.push_back({(*r)[1].asString()[0], static_cast<int>((*r)[2].asNumber()), static_cast<int>((*r)[3].asNumber())});
  }
  return out;
}

std::string where(const Model& m, const char* what) {
  return std::string(what) + " at model record " + std::to_string(m.pos) + " of " + std::to_string(m.count());
}

// Position, count and the current record as the model has them.
void checkAgainst(Model& m, const char* op) {
  ORB_FUZZ_CHECK(db::lastrec() == m.count(), where(m, op) + ": lastrec " + std::to_string(db::lastrec()));
  ORB_FUZZ_CHECK(db::recno() == m.pos, where(m, op) + ": recno " + std::to_string(db::recno()));
  ORB_FUZZ_CHECK(db::eof() == m.eof && db::bof() == m.bof, where(m, op) + ": eof/bof");
  ORB_FUZZ_CHECK(db::deleted() == (!m.eof && m.current().deleted), where(m, op) + ": deleted");
  for (size_t i = 0; i < m.fields().size(); ++i) {
    if (!m.compared(i)) continue;
    const rt::Value got = db::fieldGet(static_cast<int>(i + 1));
    const rt::Value want = m.eof ? blank(m.fields()[i]) : m.current().values[i];
    ORB_FUZZ_CHECK(same(got, want), where(m, op) + ": field " + std::to_string(i + 1) + " is " + show(got) +
                                        ", the model has " + show(want));
  }
}

// Only what holds for any table, damaged or not.
void checkConsistent() {
  const int64_t n = db::recno(), last = db::lastrec();
  ORB_FUZZ_CHECK(n >= 1 && n <= last + 1, "recno " + std::to_string(n) + " of " + std::to_string(last));
  ORB_FUZZ_CHECK(db::eof() == (n == last + 1), "eof at " + std::to_string(n) + " of " + std::to_string(last));
}

// A program that writes a shared table holds its lock: the whole file here.
bool open(uint8_t flags) {
  const bool shared = (flags & 1) != 0, readOnly = (flags & 2) != 0;
  if (!db::dbUseArea(false, "", "FUZZ", {}, shared, readOnly)) return false;
  if (shared && !readOnly) ORB_FUZZ_CHECK(db::flock(), "FLOCK of a table no one else holds");
  return true;
}

// The model of a table from the input: what it reads back, if it all does.
Model modelOf(const rt::testing::ErrorRecorder& errors, uint8_t flags) {
  const int64_t last = db::lastrec();
  Model m(structure(), flags & 1, flags & 2, errors.errors.empty() && last <= kMaxModelled, false);
  if (!m.exact()) return m;
  for (int64_t n = 1; n <= last; ++n) {
    db::dbGoto(n);
    Record r;
    r.deleted = db::deleted();
    for (int i = 1; i <= db::fcount(); ++i) r.values.push_back(db::fieldGet(i));
    m.records.push_back(std::move(r));
  }
  db::dbGoTop();
  m.top();
  return errors.errors.empty() ? m : Model(m.fields(), flags & 1, flags & 2, false, false);
}

}  // namespace

// Input: the table part (an empty .DBF part means a fresh table of one field
// of each type; flags bit 0 shared, bit 1 read-only), then one operation a
// byte with its arguments.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DataRoot::clear();
  Bytes in(data, size);
  const orb::fuzz::TableInput table = orb::fuzz::readTableInput(in);
  rt::testing::ErrorRecorder errors{rt::Value(false)};  // false: take the default
  const bool fresh = table.dbf.empty();
  if (fresh) {
    ORB_FUZZ_CHECK(db::dbCreate("FUZZ", {{"NAME", 'C', 6, 0},
                                         {"QTY", 'N', 7, 2},
                                         {"OK", 'L', 1, 0},
                                         {"DAY", 'D', 8, 0},
                                         {"NOTE", 'M', 10, 0},
                                         {"ID", 'N', 3, 0}}),
                   "dbCreate");
  } else {
    orb::fuzz::putTable(table);
  }
  if (!open(table.flags)) {
    ORB_FUZZ_CHECK(!fresh, "a fresh table does not open");
    return 0;
  }
  Model m = fresh ? Model(structure(), table.flags & 1, table.flags & 2, true, true) : modelOf(errors, table.flags);
  if (fresh) m.top();
  errors.errors.clear();

  for (int ops = 0; ops < kMaxOps && !in.empty(); ++ops) {
    std::vector<int> expected;
    const char* op = "";
    switch (in.u8() % 11) {
      case 0: op = "append", expected = m.append(), db::dbAppend(); break;
      case 1:
      case 2: {
        op = "fieldPut";
        const int n = in.u8() % (static_cast<int>(m.fields().size()) + 2);
        const Field* f =
            n >= 1 && n <= static_cast<int>(m.fields().size()) ? &m.fields()[static_cast<size_t>(n - 1)] : nullptr;
        const rt::Value v = valueFor(in, f);
        expected = m.put(n, v);
        db::fieldPut(n, v);
        break;
      }
      case 3: op = "delete", expected = m.mark(true), db::dbDelete(); break;
      case 4: op = "recall", expected = m.mark(false), db::dbRecall(); break;
      case 5: op = "pack", expected = m.pack(), db::dbPack(); break;
      case 6: {
        op = "goto";
        const int64_t n = static_cast<int8_t>(in.u8());
        m.goTo(n), db::dbGoto(n);
        break;
      }
      case 7: {
        op = "skip";
        const int64_t n = static_cast<int8_t>(in.u8()) % 5;
        m.skip(n), db::dbSkip(n);
        break;
      }
      case 8:
        if (in.u8() & 1) op = "goTop", m.top(), db::dbGoTop();
        else op = "goBottom", m.goTo(m.count()), db::dbGoBottom();
        break;
      case 9:
        op = "reopen";
        db::dbCloseArea();
        ORB_FUZZ_CHECK(open(table.flags) || !m.exact(), "the table does not open again");
        if (!db::used()) return 0;
        m.top();
        break;
      default: op = "append", expected = m.append(), db::dbAppend(); break;
    }
    if (m.exact()) {
      std::vector<int> got;
      for (const auto& e : errors.errors) got.push_back(e->genCode);
      std::string list;
      for (const auto& e : errors.errors) list += rt::errorMessage(*e) + "; ";
      ORB_FUZZ_CHECK(got == expected, where(m, op) + ": errors " + list);
      checkAgainst(m, op);
    } else {
      checkConsistent();
    }
    errors.errors.clear();
  }
  if (m.exact()) {  // every record, as stored
    for (int64_t n = 1; n <= m.count(); ++n) {
      db::dbGoto(n), m.goTo(n);
      checkAgainst(m, "final read");
    }
    ORB_FUZZ_CHECK(errors.errors.empty(), rt::errorMessage(*errors.errors[0]));
  }
  db::dbCloseAll();
  return 0;
}
