// The work areas behind the table commands: which table each area holds and
// which area is current.
#pragma once

#include "platform/db/table.hpp"

namespace orb::db {

// The table in an area (1..kMaxAreas), null when the area is unused.
Table* tableIn(int area);
Table* currentTable();
// The current table; without one raises "work area not in use" for the
// operation and answers null.
Table* requiredTable(const char* operation);

}  // namespace orb::db
