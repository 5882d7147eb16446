#include "orbel/platform/files/file_ops.hpp"

#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <limits>

#include "orbel/platform/files/directory.hpp"
#include "orbel/platform/files/dos_error.hpp"
#include "orbel/platform/files/dospath.hpp"
#include "orbel/platform/files/handles.hpp"
#include "platform/files/beneath.hpp"

namespace orb::files {

namespace {

int fail(int error) {
  setError(error);
  return -1;
}

bool refused(int error) {
  setError(error);
  return false;
}

// An existing file that may be removed or renamed: its directory beneath the
// root and its name there, or the error set and false.
bool movable(const HostPath& host, HostFd& dir, std::string& name) {
  if (host.error != kOk) return refused(host.error);
  if (const int error = openParentBeneath(host.path, dir, name); error != kOk) return refused(error);
  struct stat st {};
  if (::fstatat(dir.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    return refused(errorFromErrno(errno, kAccessDenied));
  }
  if (S_ISLNK(st.st_mode) == 0 && (st.st_mode & S_IWUSR) == 0) return refused(kAccessDenied);
  if (fileInUse(host.path)) return refused(kSharingViolation);
  return true;
}

}  // namespace

bool file(std::string_view mask) { return !directory(mask).empty(); }

int ferase(std::string_view name) {
  HostFd dir;
  std::string leaf;
  if (!movable(resolveFile(name, false), dir, leaf)) return -1;
  if (::unlinkat(dir.get(), leaf.c_str(), 0) != 0) return fail(errorFromErrno(errno, kAccessDenied));
  setError(kOk);
  return 0;
}

int frename(std::string_view oldName, std::string_view newName) {
  HostFd fromDir, toDir;
  std::string fromLeaf, toLeaf;
  if (!movable(resolveFile(oldName, false), fromDir, fromLeaf)) return -1;
  const HostPath to = resolveFile(newName, true);
  if (to.error != kOk) return fail(to.error);
  if (to.exists) return fail(kAccessDenied);
  if (const int error = openParentBeneath(to.path, toDir, toLeaf); error != kOk) return fail(error);
  // No replace: a name that appeared since the check is kept.
  int rc = ::renameat2(fromDir.get(), fromLeaf.c_str(), toDir.get(), toLeaf.c_str(), RENAME_NOREPLACE);
  if (rc != 0 && errno == EINVAL) rc = ::renameat(fromDir.get(), fromLeaf.c_str(), toDir.get(), toLeaf.c_str());
  if (rc != 0) return fail(errorFromErrno(errno, kAccessDenied));
  setError(kOk);
  return 0;
}

std::string memoread(std::string_view name) {
  const int h = fopen(name, kOpenRead);
  if (h < 0) return {};
  const int64_t size = fseek(h, 0, 2);
  std::string text;
  if (size > std::numeric_limits<int>::max()) {
    setError(kReadFault);  // more than a string can hold: refuse rather than cut it
  } else if (size > 0 && fseek(h, 0, 0) == 0) {
    fread(h, text, static_cast<int>(size));
  }
  const int error = ferror();
  fclose(h);
  setError(error);
  return text;
}

bool memowrit(std::string_view name, std::string_view text) {
  const int h = fcreate(name);
  if (h < 0) return false;
  const bool written = text.empty() || fwrite(h, text) == static_cast<int>(text.size());
  const int error = ferror();
  const bool closed = fclose(h);
  if (!written) setError(error);
  return written && closed;
}

}  // namespace orb::files
