#include "platform/files/beneath.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <system_error>
#include <utility>
#include <vector>

#include "orbel/platform/files/dos_error.hpp"
#include "orbel/platform/files/dospath.hpp"

namespace orb::files {

namespace fs = std::filesystem;

HostFd& HostFd::operator=(HostFd&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.release();
  }
  return *this;
}

HostFd::~HostFd() {
  if (fd_ >= 0) ::close(fd_);
}

int HostFd::release() { return std::exchange(fd_, -1); }

namespace {

constexpr int kMaxLinks = 40;  // as the host's own resolver allows

using Parts = std::deque<std::string>;

// The directories walked so far, the root first: ".." pops one, and never
// the root, so no component can climb out of it.
struct Walker {
  std::vector<HostFd> dirs;
  int links = 0;
  int dir() const { return dirs.back().get(); }
};

// The components of a host path below the data root; false when it does not
// start with the root.
bool belowRoot(const fs::path& hostPath, Parts& parts) {
  const fs::path& root = dataRoot();
  auto h = hostPath.begin();
  for (const fs::path& r : root) {
    if (h == hostPath.end() || *h != r) return false;
    ++h;
  }
  for (; h != hostPath.end(); ++h) {
    if (!h->empty()) parts.push_back(h->string());
  }
  return true;
}

int start(Walker& w, const fs::path& hostPath, Parts& parts) {
  if (!belowRoot(hostPath, parts)) return kPathNotFound;
  const int fd = ::open(dataRoot().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errorFromErrno(errno, kPathNotFound);
  w.dirs.emplace_back(fd);
  return kOk;
}

bool readLink(int dir, const std::string& name, std::string& target) {
  std::string buf(256, '\0');
  for (;;) {
    const ssize_t n = ::readlinkat(dir, name.c_str(), buf.data(), buf.size());
    if (n < 0) return false;
    if (static_cast<size_t>(n) < buf.size()) {
      buf.resize(static_cast<size_t>(n));
      target = std::move(buf);
      return true;
    }
    buf.resize(buf.size() * 2);
  }
}

// An absolute link target as components below the root. One that reaches
// the root by another way (a link to it) is spelled through the host's
// resolver: that only finds the remainder, which is then walked beneath the
// root like any other, so a race there cannot lead out.
bool targetBelowRoot(const std::string& target, Parts& parts) {
  if (belowRoot(target, parts)) return true;
  parts.clear();
  std::error_code ec;
  const fs::path real = fs::weakly_canonical(target, ec);
  return !ec && belowRoot(real, parts);
}

// Puts a link's target in front of what is still to walk. An absolute target
// must lead into the root; a relative one goes on from the link's directory.
int follow(Walker& w, const std::string& target, Parts& pending) {
  if (++w.links > kMaxLinks) return kPathNotFound;
  if (target.empty()) return kFileNotFound;
  Parts parts;
  if (target.front() == '/') {
    if (!targetBelowRoot(target, parts)) return kAccessDenied;
    w.dirs.resize(1);
  } else {
    for (const fs::path& p : fs::path(target)) {
      if (!p.empty()) parts.push_back(p.string());
    }
  }
  pending.insert(pending.begin(), parts.begin(), parts.end());
  return kOk;
}

int up(Walker& w) {
  if (w.dirs.size() == 1) return kAccessDenied;  // above the root
  w.dirs.pop_back();
  return kOk;
}

// Walks the directories of `pending`: all of them, or all but the last.
int walkDirs(Walker& w, Parts& pending, bool all) {
  while (pending.size() > (all ? 0u : 1u)) {
    std::string name = std::move(pending.front());
    pending.pop_front();
    if (name == ".") continue;
    if (name == "..") {
      if (const int e = up(w); e != kOk) return e;
      continue;
    }
    const int fd = ::openat(w.dir(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
      w.dirs.emplace_back(fd);
      continue;
    }
    const int err = errno;
    std::string target;
    if ((err == ENOTDIR || err == ELOOP) && readLink(w.dir(), name, target)) {
      if (const int e = follow(w, target, pending); e != kOk) return e;
      continue;
    }
    return err == ENOENT || err == ENOTDIR ? kPathNotFound : errorFromErrno(err, kPathNotFound);
  }
  return kOk;
}

// The last component, with "." and ".." taken into the walk.
int leafName(Walker& w, Parts& pending, std::string& name) {
  name = pending.empty() ? "." : std::move(pending.front());
  pending.clear();
  if (name == "..") {
    if (const int e = up(w); e != kOk) return e;
    name = ".";
  }
  return kOk;
}

bool isLink(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace

int openBeneath(const fs::path& hostPath, int flags, mode_t mode, HostFd& out) {
  Walker w;
  Parts pending;
  if (const int e = start(w, hostPath, pending); e != kOk) return e;
  for (;;) {
    if (const int e = walkDirs(w, pending, false); e != kOk) return e;
    std::string name;
    if (const int e = leafName(w, pending, name); e != kOk) return e;
    HostFd fd(::openat(w.dir(), name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode));
    const int err = fd.get() >= 0 ? ELOOP : errno;
    // O_PATH with O_NOFOLLOW opens a link itself instead of failing.
    const bool link = fd.get() >= 0 ? (flags & O_PATH) != 0 && isLink(fd.get()) : err == ELOOP;
    if (fd.get() >= 0 && !link) {
      out = std::move(fd);
      return kOk;
    }
    std::string target;
    if (!link || !readLink(w.dir(), name, target)) return errorFromErrno(err, kAccessDenied);
    if (const int e = follow(w, target, pending); e != kOk) return e;
  }
}

int openDirBeneath(const fs::path& hostPath, HostFd& out) {
  Walker w;
  Parts pending;
  if (const int e = start(w, hostPath, pending); e != kOk) return e;
  if (const int e = walkDirs(w, pending, true); e != kOk) return e;
  const int fd = ::openat(w.dir(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errorFromErrno(errno, kPathNotFound);
  out = HostFd(fd);
  return kOk;
}

int openParentBeneath(const fs::path& hostPath, HostFd& dir, std::string& name) {
  Walker w;
  Parts pending;
  if (const int e = start(w, hostPath, pending); e != kOk) return e;
  if (const int e = walkDirs(w, pending, false); e != kOk) return e;
  if (pending.empty() || pending.front() == "." || pending.front() == "..") return kPathNotFound;
  name = std::move(pending.front());
  dir = std::move(w.dirs.back());
  return kOk;
}

}  // namespace orb::files
