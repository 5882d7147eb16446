#include "orbel/platform/files/files.hpp"
#include "platform/db/memo_file.hpp"

namespace orb::db {

bool MemoFile::commit() const { return handle_ < 0 || files::fcommit(handle_); }

}  // namespace orb::db
