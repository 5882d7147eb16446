#include "orbel/platform/files/directory.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "orbel/platform/files/dos_error.hpp"
#include "orbel/platform/files/dospath.hpp"
#include "orbel/platform/rt/codepage.hpp"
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

// A host entry as DOS shows it, unless the listing leaves it out.
void addHostEntry(std::vector<DirEntry>& out, const fs::path& path, const std::string& pattern, Wanted want) {
    const std::string dosName = rt::cp850(path.filename().string());
    if (!matchesMask(dosName, pattern)) return;
    std::error_code ec;
    if (fs::is_symlink(path, ec) && !insideDataRoot(path)) return;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return;
    const bool dir = S_ISDIR(st.st_mode), hidden = dosName.front() == '.';
    if ((!dir && !S_ISREG(st.st_mode)) || (dir && !want.dirs) || (hidden && !want.hidden)) return;
    out.push_back(entryFor(isShortName(dosName) ? upperName(dosName) : dosName, st, hidden));
}

// "." and "..", which DOS lists in every directory below the root.
void addDotEntries(std::vector<DirEntry>& out, const fs::path& dir, const std::string& pattern) {
    for (const char* dot : {".", ".."}) {
        struct stat st {};
        if (matchesMask(dot, pattern) && ::stat((dir / dot).c_str(), &st) == 0) out.push_back(entryFor(dot, st, false));
    }
}

}  // namespace

std::vector<DirEntry> directory(std::string_view mask, std::string_view attrs) {
    const Wanted want = parseAttrs(attrs);
    const HostMask where = resolveMask(mask);
    setError(where.error);
    std::vector<DirEntry> out;
    if (where.error != kOk || want.volume) return out;
    if (want.dirs && !where.atRoot) addDotEntries(out, where.dir, where.pattern);
    const size_t dots = out.size();
    std::error_code ec;
    for (fs::directory_iterator it(where.dir, ec), end; !ec && it != end; it.increment(ec)) {
        addHostEntry(out, it->path(), where.pattern, want);
    }
    if (ec) setError(errorFromErrno(ec.value(), kPathNotFound));
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(dots), out.end(),
              [](const DirEntry& a, const DirEntry& b) { return upperName(a.name) < upperName(b.name); });
    return out;
}

}  // namespace orb::files
