#include "orbel/platform/files/file_ops.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <limits>

#include "orbel/platform/files/directory.hpp"
#include "orbel/platform/files/dos_error.hpp"
#include "orbel/platform/files/dospath.hpp"
#include "orbel/platform/files/handles.hpp"

namespace orb::files {

namespace {

int fail(int error) {
    setError(error);
    return -1;
}

// An existing file that may be removed or renamed: 0, or -1 with the error set.
int checkMovable(const HostPath& host) {
    if (host.error != kOk) return fail(host.error);
    struct stat st {};
    if (::lstat(host.path.c_str(), &st) != 0) return fail(errorFromErrno(errno, kAccessDenied));
    if (S_ISLNK(st.st_mode) == 0 && (st.st_mode & S_IWUSR) == 0) return fail(kAccessDenied);
    if (fileInUse(host.path)) return fail(kSharingViolation);
    return 0;
}

}  // namespace

bool file(std::string_view mask) { return !directory(mask).empty(); }

int ferase(std::string_view name) {
    const HostPath host = resolveFile(name, false);
    if (checkMovable(host) != 0) return -1;
    if (::unlink(host.path.c_str()) != 0) return fail(errorFromErrno(errno, kAccessDenied));
    setError(kOk);
    return 0;
}

int frename(std::string_view oldName, std::string_view newName) {
    const HostPath from = resolveFile(oldName, false);
    if (checkMovable(from) != 0) return -1;
    const HostPath to = resolveFile(newName, true);
    if (to.error != kOk) return fail(to.error);
    if (to.exists) return fail(kAccessDenied);
    if (std::rename(from.path.c_str(), to.path.c_str()) != 0) return fail(errorFromErrno(errno, kAccessDenied));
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
