// Moving between records and changing them, on the current work area.
#include "orbel/platform/db/db.hpp"
#include "platform/db/db_work_areas.hpp"
#include "platform/db/net_error_flag.hpp"

namespace orb::db {

void dbGoto(int64_t n) {
  if (Table* t = requiredTable("DBGOTO")) t->goTo(n);
}

void dbGoTop() {
  if (Table* t = requiredTable("DBGOTOP")) t->goTop();
}

void dbGoBottom() {
  if (Table* t = requiredTable("DBGOBOTTOM")) t->goBottom();
}

void dbSkip(int64_t n) {
  if (Table* t = requiredTable("DBSKIP")) t->skip(n);
}

int64_t recno() {
  const Table* t = currentTable();
  return t ? t->recno() : 0;
}

int64_t lastrec() {
  Table* t = currentTable();
  return t ? t->lastrec() : 0;
}

bool eof() {
  const Table* t = currentTable();
  return !t || t->eof();
}

bool bof() {
  const Table* t = currentTable();
  return !t || t->bof();
}

bool deleted() {
  const Table* t = currentTable();
  return t && t->deleted();
}

void dbAppend() {
  NETERR(false);
  if (Table* t = requiredTable("DBAPPEND")) t->appendLocked();
}

void dbDelete() {
  if (Table* t = requiredTable("DBDELETE")) t->setDeleted(true);
}

void dbRecall() {
  if (Table* t = requiredTable("DBRECALL")) t->setDeleted(false);
}

void dbPack() {
  if (Table* t = requiredTable("__DBPACK")) t->pack();
}

void dbReindex() { requiredTable("DBREINDEX"); }

}  // namespace orb::db
