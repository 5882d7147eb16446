#include "orbel/platform/files/file_ops.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "orbel/platform/files/dos_error.hpp"
#include "orbel/platform/files/dospath.hpp"
#include "orbel/platform/files/handles.hpp"

namespace orb::files {

namespace {

// Flushes a host file or folder; failures only cost durability, not order.
void flush(const std::filesystem::path& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

// The host paths come from the file services' resolver, which keeps both
// names inside the data root; DOS itself has no rename over an existing file.
int freplace(std::string_view source, std::string_view target) {
  const HostPath from = resolveFile(source, false);
  if (from.error != kOk) return from.error;
  const HostPath to = resolveFile(target, true);
  if (to.error != kOk) return to.error;
  if (fileInUse(from.path) || (to.exists && fileInUse(to.path))) return kSharingViolation;
  flush(from.path, O_RDONLY);
  if (std::rename(from.path.c_str(), to.path.c_str()) != 0) return errorFromErrno(errno, kAccessDenied);
  flush(to.path.parent_path(), O_RDONLY | O_DIRECTORY);
  return kOk;
}

}  // namespace orb::files
