// Record and file locks on the work areas' tables.
#include "orbel/platform/db/db.hpp"
#include "platform/db/db_work_areas.hpp"
#include "platform/db/net_error_flag.hpp"

namespace orb::db {

bool dbRLock(int64_t n) {
  NETERR(false);
  Table* t = currentTable();
  return t && t->lockRecord(n == 0 ? t->recno() : n);
}

bool rlock() {
  NETERR(false);
  Table* t = currentTable();
  return t && t->lockOnlyRecord(t->recno());
}

bool flock() {
  NETERR(false);
  Table* t = currentTable();
  return t && t->lockFile();
}

void dbRUnlock(int64_t n) {
  if (Table* t = currentTable()) t->unlockRecord(n);
}

void dbUnlock() {
  if (Table* t = currentTable()) t->unlockAll();
}

void dbUnlockAll() {
  for (int n = 1; n <= kMaxAreas; ++n)
    if (Table* t = tableIn(n)) t->unlockAll();
}

rt::Array dbRLockList() {
  rt::Array out = rt::array(0);
  if (const Table* t = currentTable())
    for (const int64_t n : t->lockedRecords()) rt::aadd(out, n);
  return out;
}

void dbCommit() {
  if (Table* t = currentTable()) t->commit();
}

}  // namespace orb::db
