// Tables (.DBF with .DBT memos) in numbered work areas.
#pragma once

#include "orbel/platform/db/db.hpp"
