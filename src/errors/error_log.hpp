// The error log: "OrbError.log" in the current directory, plain text with
// CR LF line ends. A new log starts with a three-line header; every error
// handled appends one entry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orb {

inline constexpr std::string_view kErrorLogName = "OrbError.log";

// The header's lines and an entry's, without line ends. The entry starts
// with today's date and time of day.
std::vector<std::string> errorLogHeader();
std::vector<std::string> errorLogEntry(std::string_view message, std::string_view action,
                                       const std::vector<std::string>& callerLines);

// Appends the entry, creating the log with its header first when there is
// none. A log that cannot be opened or created is left alone; the file
// services' error code is the caller's again afterwards.
void appendErrorLog(std::string_view message, std::string_view action, const std::vector<std::string>& callerLines);

}  // namespace orb
