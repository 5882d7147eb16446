// The one place where DOS paths become host paths.
//
// The program sees drive C:, whose root is the data root host folder, and a
// current directory on it. Names are matched case-insensitively against what
// exists on the host; new names are created upper-case, as DOS stores them.
// Nothing outside the data root is ever reached: other drives, host absolute
// paths ("/etc"), UNC names, ".." above the root, NUL bytes and reserved
// characters give kPathNotFound; a symbolic link inside the root whose target
// lies outside it gives kAccessDenied. The file functions open what these
// give one component at a time beneath the root without following links
// blindly, so a name swapped for such a link after the check is refused too.
// Host names are UTF-8, DOS names code page 850; they are converted on the way.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace orb::files {

// Sets the host folder that is C:\ and moves the current directory to it.
// Returns kOk, or kPathNotFound when the folder does not exist. Until it is
// called, the data root is the process's working directory at first use.
int setDataRoot(const std::filesystem::path& hostPath);
const std::filesystem::path& dataRoot();  // canonical

// The current directory on C:, as DOS returns it: "" at the root, else
// "DATA" or "DATA\SUB", without drive or leading backslash.
int setCurDir(std::string_view dosPath);  // kOk or kPathNotFound
std::string curDir();
std::string curDrive();  // "C"

struct HostPath {
  int error = 0;  // DOS error code; the fields below are valid when 0
  std::filesystem::path path;
  bool exists = false;  // false only for a new name resolved for creation
};

// A file name: all its directories must exist. With `forCreate` a missing
// last component is allowed and gets its upper-case name. A DOS device name
// (NUL, CON, PRN, AUX, COM1-9, LPT1-9, CLOCK$, with any extension) in the
// path gives kAccessDenied, since no file of that name can exist; a name
// with nothing before its extension (".DBF", "C:.DBF") kPathNotFound.
HostPath resolveFile(std::string_view dosPath, bool forCreate);

// A directory and a name mask in it ("DATA\*.DBF"; "" or a trailing
// backslash mean "*.*").
struct HostMask {
  int error = 0;
  std::filesystem::path dir;
  std::string pattern;
  bool atRoot = false;
};
HostMask resolveMask(std::string_view dosMask);

// Whether a host path, with its links followed, stays inside the data root.
bool insideDataRoot(const std::filesystem::path& hostPath);

}  // namespace orb::files
