#include "browse/file_lines.hpp"

#include <algorithm>
#include <cstring>

#include "orbel/platform/files/handles.hpp"

namespace orb::browse {

namespace {

constexpr int kChunk = 65536;
constexpr const char* kCrLf = "\r\n";

std::string readAt(int handle, int64_t at, int count) {
  std::string bytes;
  if (files::fseek(handle, at) == at) files::fread(handle, bytes, count);
  return bytes;
}

// Lines within the maximum, the usual case, spare the division.
int64_t pieces(int64_t length, int max) { return length <= max ? 1 : (length + max - 1) / max; }

// Reads the line at `at` and notes where the next one starts.
bool readLine(FileLines& f, int64_t at) {
  std::string buffer;
  if (files::fseek(f.handle, at) != at || !FREADLN(f.handle, buffer, f.maxLineLen)) return false;
  f.next = files::fseek(f.handle, 0, 1);
  f.line = std::move(buffer);
  f.start = at;
  files::fseek(f.handle, at);
  return true;
}

// The first byte after the last CR LF that ends before `end`; 0 when there
// is none. Reads backwards a chunk at a time, the chunks overlapping by a
// byte so that no pair is split between two of them.
int64_t lineStartBefore(int handle, int64_t end) {
  int64_t from = end;
  while (from > 0) {
    const int64_t at = std::max<int64_t>(0, from - kChunk);
    const int64_t to = std::min(end, from + 1);
    const std::string bytes = readAt(handle, at, static_cast<int>(to - at));
    const size_t crlf = bytes.rfind(kCrLf);
    if (crlf != std::string::npos) return at + static_cast<int64_t>(crlf) + 2;
    if (static_cast<int64_t>(bytes.size()) != to - at) return 0;  // the file shrank: start again at its top
    from = at;
  }
  return 0;
}

// Start of the line shown before position `cur` (a line start, or the end
// of the file): the last piece of the text that ends there.
int64_t previousStart(int handle, int64_t cur, int max) {
  int64_t end = cur;
  if (cur >= 2 && readAt(handle, cur - 2, 2) == kCrLf) end = cur - 2;
  const int64_t lineStart = lineStartBefore(handle, end);
  if (end <= lineStart) return lineStart;
  return lineStart + (end - lineStart - 1) / max * max;
}

struct Counts {
  int64_t crlf = 0;
  int64_t shown = 0;
};

// CR LF pairs, and lines as shown when the long ones are cut at `max`.
Counts countLines(int handle, int max) {
  Counts c;
  if (files::fseek(handle, 0) != 0) return c;
  int64_t length = 0;  // of the line read so far
  char last = 0;
  std::string chunk;
  while (files::fread(handle, chunk, kChunk) > 0) {
    const char* p = chunk.data();
    const char* const end = p + chunk.size();
    while (p < end) {
      const auto* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
      if (!lf) {
        length += end - p;
        last = end[-1];
        break;
      }
      length += lf - p;
      const char before = lf > p ? lf[-1] : last;
      if (before == '\r' && length > 0) {
        ++c.crlf;
        c.shown += pieces(length - 1, max);
        length = 0;
      } else {
        ++length;
      }
      last = '\n';
      p = lf + 1;
    }
  }
  if (length > 0) c.shown += pieces(length, max);
  return c;
}

}  // namespace

bool FREADLN(int handle, std::string& buffer, int max) {
  max = std::max(max, 1);
  const int64_t start = files::fseek(handle, 0, 1);
  buffer.clear();
  if (start < 0) return false;
  std::string bytes;
  // Two bytes more than the longest line, so that a line of exactly that
  // length is known to end at its CR LF rather than go on empty.
  const int got = files::fread(handle, bytes, max + 2);
  const size_t crlf = bytes.find(kCrLf);
  if (crlf != std::string::npos && crlf <= static_cast<size_t>(max)) {
    buffer = bytes.substr(0, crlf);
    files::fseek(handle, start + static_cast<int64_t>(crlf) + 2);
  } else if (got > max) {
    buffer = bytes.substr(0, static_cast<size_t>(max));
    files::fseek(handle, start + max);
  } else {
    buffer = bytes;
    buffer.resize(static_cast<size_t>(max), ' ');
  }
  return got > 0;
}

void openLines(FileLines& f, int handle, int maxLineLen) {
  f.handle = handle;
  f.maxLineLen = std::max(maxLineLen, 1);
  if (handle < 0) {
    f.nLines = -1;
    f.shownLines = 1;
  } else {
    const Counts c = countLines(handle, f.maxLineLen);
    f.nLines = c.crlf;
    f.shownLines = std::max<int64_t>(c.shown, 1);
  }
  FILEGOFIRS(f);
}

void FILEGOFIRS(FileLines& f) {
  if (!readLine(f, 0)) {
    f.line.assign(static_cast<size_t>(f.maxLineLen), ' ');
    f.start = f.next = 0;
    files::fseek(f.handle, 0);
  }
  f.nPtr = 1;
}

void FILEGOLAST(FileLines& f) {
  const int64_t size = files::fseek(f.handle, 0, 2);
  if (size <= 0 || !readLine(f, previousStart(f.handle, size, f.maxLineLen))) return FILEGOFIRS(f);
  f.nPtr = f.shownLines;
}

bool GONEXTLN(FileLines& f) {
  const int64_t start = f.start, next = f.next;
  if (next > start && readLine(f, next)) return true;
  files::fseek(f.handle, start);
  return false;
}

bool GOPREVLN(FileLines& f) {
  if (f.start <= 0) {
    files::fseek(f.handle, 0);
    return false;
  }
  const int64_t start = f.start;
  const int64_t previous = previousStart(f.handle, start, f.maxLineLen);
  if (previous < start && readLine(f, previous)) return true;
  files::fseek(f.handle, start);
  return false;
}

int64_t FILESKIP(FileLines& f, int64_t n) {
  int64_t moved = 0;
  while (moved < n && GONEXTLN(f)) ++moved;
  while (moved > n && GOPREVLN(f)) --moved;
  f.nPtr += moved;
  return moved;
}

}  // namespace orb::browse
