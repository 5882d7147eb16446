#include "orbel/platform/files/dos_error.hpp"

#include <cerrno>

namespace orb::files {

namespace {
int lastError = kOk;
}

int ferror() { return lastError; }

void setError(int code) { lastError = code; }

int errorFromErrno(int err, int fallback) {
  switch (err) {
    case ENOENT: return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return kPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case EEXIST:
    case ENOTEMPTY:
    case EBUSY:
    case EXDEV: return kAccessDenied;
    case EMFILE:
    case ENFILE: return kTooManyOpenFiles;
    case EBADF: return kInvalidHandle;
    default: return fallback;
  }
}

}  // namespace orb::files
