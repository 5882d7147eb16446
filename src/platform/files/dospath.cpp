#include "orbel/platform/files/dospath.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include "orbel/platform/files/dos_error.hpp"
#include "orbel/platform/rt/codepage.hpp"
#include "platform/files/beneath.hpp"
#include "platform/files/dos_name.hpp"

namespace orb::files {

namespace fs = std::filesystem;

namespace {

struct State {
  fs::path root;
  std::vector<std::string> curDir;  // DOS names of the host folders, from the root
};

State& state() {
  static State s = [] {
    State init;
    std::error_code ec;
    init.root = fs::canonical(fs::current_path(ec), ec);
    return init;
  }();
  return s;
}

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// Characters DOS never allows in a name (wildcards are handled apart).
bool reservedChar(char c) {
  return static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '<' || c == '>' || c == '|' || c == ':';
}

// A path split into its DOS components from the root, with "." and ".."
// applied: ".." may not climb above the root.
struct Parsed {
  int error = kOk;
  std::vector<std::string> parts;
  bool endsWithName = false;  // the last component is a name, not "\\", "." or ".."
};

std::vector<std::string_view> tokens(std::string_view path) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || isSeparator(path[i])) {
      if (i > start) out.push_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  return out;
}

// A name as DOS reads it: trailing dots dropped ("FILE." is "FILE").
// Returns the DOS error for an invalid name, kOk otherwise.
int checkName(std::string& name, bool last, bool wildcardsAllowed) {
  while (!name.empty() && name.back() == '.') name.pop_back();
  if (name.empty() || std::any_of(name.begin(), name.end(), reservedChar)) return kPathNotFound;
  if (hasWildcards(name) && !wildcardsAllowed) return last ? kFileNotFound : kPathNotFound;
  return kOk;
}

Parsed refused(int error) { return {error, {}, false}; }

// Drops the drive from `path`; false when the path leaves drive C: (another
// drive, a host absolute path, a network name) or holds a NUL byte.
bool onDriveC(std::string_view& path) {
  if (path.find('\0') != std::string_view::npos) return false;
  if (path.size() >= 2 && path[1] == ':') {
    if (path[0] != 'C' && path[0] != 'c') return false;
    path.remove_prefix(2);
  } else if (!path.empty() && path[0] == '/') {
    return false;  // a host absolute path, not a DOS one
  }
  return !(path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1]));
}

Parsed parse(std::string_view path, bool wildcardLast) {
  if (!onDriveC(path)) return refused(kPathNotFound);
  Parsed out;
  if (path.empty() || !isSeparator(path[0])) out.parts = state().curDir;
  const bool trailingSeparator = !path.empty() && isSeparator(path.back());
  const auto toks = tokens(path);
  for (size_t i = 0; i < toks.size(); ++i) {
    const bool last = i + 1 == toks.size() && !trailingSeparator;
    out.endsWithName = false;
    if (toks[i] == ".") continue;
    if (toks[i] == "..") {
      if (out.parts.empty()) return refused(kPathNotFound);
      out.parts.pop_back();
      continue;
    }
    std::string name(toks[i]);
    if (const int err = checkName(name, last, last && wildcardLast); err != kOk) return refused(err);
    out.parts.push_back(std::move(name));
    out.endsWithName = last;
  }
  return out;
}

bool within(const fs::path& inner, const fs::path& outer) {
  return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
}

struct CloseDir {
  void operator()(DIR* d) const { ::closedir(d); }
};

// The host entry of `dir` that a DOS name denotes: the exact name when it
// exists, else the first case-insensitive match in name order. The folder is
// opened beneath the root, so a folder swapped for a link out of it is never
// searched.
std::optional<std::string> findEntry(const fs::path& dir, const std::string& dosName, int& error) {
  HostFd opened;
  if (const int e = openDirBeneath(dir, opened); e != kOk) {
    error = e;
    return std::nullopt;
  }
  const std::string exact = rt::toUtf8(dosName);
  struct stat st {};
  if (::fstatat(opened.get(), exact.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return exact;
  const std::unique_ptr<DIR, CloseDir> listing(::fdopendir(opened.get()));
  if (!listing) {
    error = errorFromErrno(errno, kPathNotFound);
    return std::nullopt;
  }
  opened.release();  // the listing owns it now
  std::optional<std::string> best;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(listing.get());
    if (!entry) {
      if (errno != 0) error = errorFromErrno(errno, kPathNotFound);
      break;
    }
    std::string host = entry->d_name;
    if (host == "." || host == "..") continue;
    if (sameName(rt::cp850(host), dosName) && (!best || host < *best)) best = std::move(host);
  }
  return best;
}

struct Walk {
  int error = kOk;
  fs::path path;
  bool exists = false;
  std::vector<std::string> hostNames;
};

// Follows DOS components from the root on the host, one directory at a time.
Walk walk(const std::vector<std::string>& parts, bool createLast) {
  Walk out{kOk, dataRoot(), true, {}};
  for (size_t i = 0; i < parts.size(); ++i) {
    const bool last = i + 1 == parts.size();
    int error = kOk;
    const auto found = findEntry(out.path, parts[i], error);
    if (error != kOk) return {error, {}, false, {}};
    if (!found) {
      if (last && createLast) return {kOk, out.path / rt::toUtf8(upperName(parts[i])), false, out.hostNames};
      return {last ? kFileNotFound : kPathNotFound, {}, false, {}};
    }
    out.path /= *found;
    out.hostNames.push_back(*found);
    std::error_code ec;
    if (fs::is_symlink(out.path, ec) && !insideDataRoot(out.path)) return {kAccessDenied, {}, false, {}};
    if (!last && !fs::is_directory(out.path, ec)) return {kPathNotFound, {}, false, {}};
  }
  return out;
}

Walk walkDir(const std::vector<std::string>& parts) {
  Walk w = walk(parts, false);
  std::error_code ec;
  if (w.error == kFileNotFound || (w.error == kOk && !fs::is_directory(w.path, ec)))
    return {kPathNotFound, {}, false, {}};
  return w;
}

}  // namespace

int setDataRoot(const fs::path& hostPath) {
  std::error_code ec;
  fs::path root = fs::canonical(hostPath, ec);
  if (ec || !fs::is_directory(root, ec)) return kPathNotFound;
  state() = State{std::move(root), {}};
  return kOk;
}

const fs::path& dataRoot() { return state().root; }

int setCurDir(std::string_view dosPath) {
  const Parsed p = parse(dosPath, false);
  if (p.error != kOk) return kPathNotFound;
  const Walk w = walkDir(p.parts);
  if (w.error != kOk) return w.error;
  state().curDir.clear();
  for (const auto& host : w.hostNames) state().curDir.push_back(rt::cp850(host));
  return kOk;
}

std::string curDir() {
  std::string out;
  for (const auto& part : state().curDir) {
    if (!out.empty()) out += '\\';
    out += upperName(part);
  }
  return out;
}

std::string curDrive() { return "C"; }

HostPath resolveFile(std::string_view dosPath, bool forCreate) {
  const Parsed p = parse(dosPath, false);
  if (p.error != kOk) return {p.error, {}, false};
  if (!p.endsWithName) return {kFileNotFound, {}, false};
  if (p.parts.back().front() == '.') return {kPathNotFound, {}, false};  // no name before the extension: "C:.DBF"
  for (const auto& part : p.parts) {
    if (isDeviceName(part)) return {kAccessDenied, {}, false};
  }
  const Walk w = walk(p.parts, forCreate);
  return {w.error, w.path, w.exists};
}

HostMask resolveMask(std::string_view dosMask) {
  Parsed p = parse(dosMask, true);
  if (p.error != kOk) return {p.error, {}, {}, false};
  std::string pattern = "*.*";
  if (p.endsWithName) {
    pattern = std::move(p.parts.back());
    p.parts.pop_back();
  }
  const Walk w = walkDir(p.parts);
  if (w.error != kOk) return {w.error, {}, {}, false};
  return {kOk, w.path, std::move(pattern), p.parts.empty()};
}

bool insideDataRoot(const fs::path& hostPath) {
  std::error_code ec;
  const fs::path real = fs::canonical(hostPath, ec);
  return !ec && within(real, dataRoot());
}

}  // namespace orb::files
