#include "errors/error_log.hpp"

#include "orbel/platform/files/files.hpp"
#include "orbel/platform/rt/strings.hpp"
#include "platform/rt/time.hpp"

namespace orb {

namespace {

constexpr int kWidth = 80;

std::string rule() { return std::string(kWidth, '-'); }

std::string dosLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The handle of the log, positioned at its end; -1 when it cannot be had.
int openAtEnd() {
  int handle = -1;
  if (files::file(kErrorLogName)) {
    handle = files::fopen(kErrorLogName, files::kOpenReadWrite);
  } else if ((handle = files::fcreate(kErrorLogName)) >= 0) {
    files::fwrite(handle, dosLines(errorLogHeader()));
  }
  if (handle >= 0) files::fseek(handle, 0, 2);
  return handle;
}

}  // namespace

std::vector<std::string> errorLogHeader() {
  return {rule(), rt::padc("ORBEL FOR VANTOR ERROR LOGING FILE", kWidth), rule()};
}

std::vector<std::string> errorLogEntry(std::string_view message, std::string_view action,
                                       const std::vector<std::string>& callerLines) {
  std::vector<std::string> lines = {
      "Date: " + rt::dtoc(rt::date()) + rt::space(10) + "Time: " + rt::timeOfDay(),
      "Error message: " + std::string(message),
      "User action: " + std::string(action),
      "",
  };
  lines.insert(lines.end(), callerLines.begin(), callerLines.end());
  lines.push_back(rule());
  return lines;
}

void appendErrorLog(std::string_view message, std::string_view action, const std::vector<std::string>& callerLines) {
  const int callersError = files::ferror();
  if (const int handle = openAtEnd(); handle >= 0) {
    files::fwrite(handle, dosLines(errorLogEntry(message, action, callerLines)));
    files::fclose(handle);
  }
  files::setError(callersError);
}

}  // namespace orb
