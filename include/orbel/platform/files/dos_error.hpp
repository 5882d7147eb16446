// DOS error codes of the file services. Every file function sets the code of
// its outcome (0 on success); ferror() reads it back, as the run time's
// FERROR() does.
#pragma once

namespace orb::files {

inline constexpr int kOk = 0;
inline constexpr int kInvalidFunction = 1;  // bad origin or count
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;  // also: a path that would leave the data root
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;  // also: a symbolic link out of the data root
inline constexpr int kInvalidHandle = 6;
inline constexpr int kInvalidAccess = 12;  // bad open mode
inline constexpr int kSeekError = 25;      // seek before the start of the file
inline constexpr int kWriteFault = 29;
inline constexpr int kReadFault = 30;
inline constexpr int kSharingViolation = 32;
inline constexpr int kLockViolation = 33;  // a range another open holds locked

// The DOS error code of the last file operation.
int ferror();

// Records the outcome of a file operation (used by the file services).
void setError(int code);

// The DOS code for a host errno; `fallback` for failures DOS has no name for.
int errorFromErrno(int err, int fallback);

}  // namespace orb::files
