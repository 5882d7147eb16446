// Directory listings as the run time's DIRECTORY() gives them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orb::files {

struct DosDate {
  int year = 0, month = 0, day = 0;
  bool operator==(const DosDate&) const = default;
};

struct DirEntry {
  std::string name;        // upper-case when it fits 8.3, else the host name
  int64_t size = 0;        // 0 for directories
  DosDate date;            // last write, local time
  std::string time;        // "hh:mm:ss"
  std::string attributes;  // "A" for a file, "D" a directory, preceded by "R" read-only, "H" hidden
};

// The entries matching a mask ("LESSONS.SRC\*.ESP", "C:\DATA\*.*"; "" is
// "*.*" in the current directory), sorted by name. `attrs` adds to the
// normal files: "D" directories (with "." and ".." below the root), "H"
// hidden ones (host names starting with a dot); "V" asks for the volume
// label, of which drive C: has none. ferror() is kPathNotFound when the
// mask's directory does not exist.
std::vector<DirEntry> directory(std::string_view mask = "", std::string_view attrs = "");

}  // namespace orb::files
