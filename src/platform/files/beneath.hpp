// Host files opened beneath the data root. The resolver maps DOS names to
// host paths; these functions open them so that what was checked is what is
// opened: one component at a time from a handle of the root, never following
// a symbolic link blindly. A link is followed only by reading it and walking
// its target the same way, so it may point anywhere inside the root but a
// link swapped in from outside is refused (kAccessDenied).
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace orb::files {

// A host descriptor, closed with its owner.
class HostFd {
 public:
  HostFd() = default;
  explicit HostFd(int fd) : fd_(fd) {}
  HostFd(HostFd&& other) noexcept : fd_(other.release()) {}
  HostFd& operator=(HostFd&& other) noexcept;
  HostFd(const HostFd&) = delete;
  HostFd& operator=(const HostFd&) = delete;
  ~HostFd();

  int get() const { return fd_; }
  int release();

 private:
  int fd_ = -1;
};

// Opens a file below the data root with open(2) flags (and `mode` for a
// new one); kOk or the DOS error. `hostPath` is what resolveFile gave.
int openBeneath(const std::filesystem::path& hostPath, int flags, mode_t mode, HostFd& out);

// The directory below the data root, opened for listing.
int openDirBeneath(const std::filesystem::path& hostPath, HostFd& out);

// The directory that holds the last component, and that component's name
// (a link there is not followed): for renameat() and unlinkat().
int openParentBeneath(const std::filesystem::path& hostPath, HostFd& dir, std::string& name);

}  // namespace orb::files
