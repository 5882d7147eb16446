#include "orbel/platform/files/file_ops.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "orbel/platform/files/dos_error.hpp"
#include "orbel/platform/files/dospath.hpp"
#include "orbel/platform/files/handles.hpp"
#include "platform/files/beneath.hpp"

namespace orb::files {

namespace {

// Flushes an open host file or folder; failures only cost durability, not order.
void flush(int fd) {
  if (fd >= 0) ::fsync(fd);
}

}  // namespace

// Both names are opened beneath the data root, relative to their folders;
// DOS itself has no rename over an existing file.
int freplace(std::string_view source, std::string_view target) {
  const HostPath from = resolveFile(source, false);
  if (from.error != kOk) return from.error;
  const HostPath to = resolveFile(target, true);
  if (to.error != kOk) return to.error;
  if (fileInUse(from.path) || (to.exists && fileInUse(to.path))) return kSharingViolation;
  HostFd fromDir, toDir;
  std::string fromLeaf, toLeaf;
  if (const int error = openParentBeneath(from.path, fromDir, fromLeaf); error != kOk) return error;
  if (const int error = openParentBeneath(to.path, toDir, toLeaf); error != kOk) return error;
  const HostFd data(::openat(fromDir.get(), fromLeaf.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  flush(data.get());
  if (::renameat(fromDir.get(), fromLeaf.c_str(), toDir.get(), toLeaf.c_str()) != 0) {
    return errorFromErrno(errno, kAccessDenied);
  }
  const HostFd folder(::openat(toDir.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  flush(folder.get());
  return kOk;
}

}  // namespace orb::files
