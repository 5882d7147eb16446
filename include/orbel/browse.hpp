// Browses: the browse view and its columns; the array, table and file
// browses; list and combo boxes.
#pragma once

#include "orbel/browse/arr_browse.hpp"
#include "orbel/browse/bcolumn.hpp"
#include "orbel/browse/column_args.hpp"
#include "orbel/browse/combo_box.hpp"
#include "orbel/browse/dbf_browse.hpp"
#include "orbel/browse/file_browse.hpp"
#include "orbel/browse/list_box.hpp"
#include "orbel/browse/vbrowse.hpp"
