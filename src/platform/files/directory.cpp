#include "orbel/platform/files/directory.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>

#include "orbel/platform/files/dos_error.hpp"
#include "orbel/platform/files/dospath.hpp"
#include "orbel/platform/rt/codepage.hpp"
#include "platform/files/beneath.hpp"
#include "platform/files/dos_name.hpp"

namespace orb::files {

namespace fs = std::filesystem;

namespace {

struct Wanted {
  bool dirs = false, hidden = false, volume = false;
};

Wanted parseAttrs(std::string_view attrs) {
  const std::string up = upperName(attrs);
  auto has = [&](char c) { return up.find(c) != std::string::npos; };
  return {has('D'), has('H'), has('V')};
}

DirEntry entryFor(std::string name, const struct stat& st, bool hidden) {
  DirEntry e;
  e.name = std::move(name);
  const bool dir = S_ISDIR(st.st_mode);
  e.size = dir ? 0 : static_cast<int64_t>(st.st_size);
  std::tm tm{};
  localtime_r(&st.st_mtime, &tm);
  e.date = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
  char hms[16];
  std::snprintf(hms, sizeof hms, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
  e.time = hms;
  if ((st.st_mode & S_IWUSR) == 0) e.attributes += 'R';
  if (hidden) e.attributes += 'H';
  e.attributes += dir ? 'D' : 'A';
  return e;
}

// A host entry of the open folder `dir` (host path `dirPath`) as DOS shows
// it, unless the listing leaves it out. A link is looked at through its
// target, and only when that stays inside the root.
void addHostEntry(std::vector<DirEntry>& out, int dir, const fs::path& dirPath, const std::string& hostName,
                  const std::string& pattern, Wanted want) {
  const std::string dosName = rt::cp850(hostName);
  if (!matchesMask(dosName, pattern)) return;
  struct stat st {};
  if (::fstatat(dir, hostName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return;
  if (S_ISLNK(st.st_mode)) {
    HostFd target;
    if (openBeneath(dirPath / hostName, O_PATH, 0, target) != kOk || ::fstat(target.get(), &st) != 0) return;
  }
  const bool isDir = S_ISDIR(st.st_mode), hidden = dosName.front() == '.';
  if ((!isDir && !S_ISREG(st.st_mode)) || (isDir && !want.dirs) || (hidden && !want.hidden)) return;
  out.push_back(entryFor(isShortName(dosName) ? upperName(dosName) : dosName, st, hidden));
}

// "." and "..", which DOS lists in every directory below the root.
void addDotEntries(std::vector<DirEntry>& out, int dir, const std::string& pattern) {
  for (const char* dot : {".", ".."}) {
    struct stat st {};
    if (matchesMask(dot, pattern) && ::fstatat(dir, dot, &st, 0) == 0) out.push_back(entryFor(dot, st, false));
  }
}

struct CloseDir {
  void operator()(DIR* d) const { ::closedir(d); }
};

}  // namespace

std::vector<DirEntry> directory(std::string_view mask, std::string_view attrs) {
  const Wanted want = parseAttrs(attrs);
  const HostMask where = resolveMask(mask);
  setError(where.error);
  std::vector<DirEntry> out;
  if (where.error != kOk || want.volume) return out;
  HostFd opened;
  if (const int error = openDirBeneath(where.dir, opened); error != kOk) {
    setError(error);
    return out;
  }
  const std::unique_ptr<DIR, CloseDir> listing(::fdopendir(opened.get()));
  if (!listing) {
    setError(errorFromErrno(errno, kPathNotFound));
    return out;
  }
  opened.release();  // the listing owns it now
  const int dir = ::dirfd(listing.get());
  if (want.dirs && !where.atRoot) addDotEntries(out, dir, where.pattern);
  const size_t dots = out.size();
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(listing.get());
    if (!entry) {
      if (errno != 0) setError(errorFromErrno(errno, kPathNotFound));
      break;
    }
    const std::string name = entry->d_name;
    if (name != "." && name != "..") addHostEntry(out, dir, where.dir, name, where.pattern, want);
  }
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(dots), out.end(),
            [](const DirEntry& a, const DirEntry& b) { return upperName(a.name) < upperName(b.name); });
  return out;
}

}  // namespace orb::files
