// A text file read line by line for the file browse: one current line, the
// file position at its first byte. Lines end at CR LF; a line longer than
// the maximum length is shown in pieces of that length, each piece a line
// of its own, and going back finds the same pieces as going forward.
#pragma once

#include <cstdint>
#include <string>

namespace orb::browse {

inline constexpr int kDefaultMaxLineLen = 256;

// Reads one line from the handle's position: up to `max` bytes before the
// first CR LF, the position then just after the CR LF; a longer line gives
// its first `max` bytes and leaves the position after them. Without a CR LF
// the line is what was read, blank-padded to `max`. True when at least one
// byte was read.
bool FREADLN(int handle, std::string& buffer, int max);

// The line state of a file browse.
struct FileLines {
  int handle = -1;
  int maxLineLen = kDefaultMaxLineLen;
  int64_t start = 0;       // first byte of the current line
  int64_t next = 0;        // first byte of the line after it
  std::string line;        // the current line without its CR LF (cFileLine)
  int64_t nPtr = 1;        // its number, from 1
  int64_t nLines = -1;     // CR LF pairs in the file; -1 when it is not open
  int64_t shownLines = 1;  // lines as the browse shows them (at least one)
};

// Takes an open handle (or -1) and counts its lines in one pass over the
// file, then goes to the first line.
void openLines(FileLines& f, int handle, int maxLineLen);

// Movement, as the browse engine's blocks use them. Each leaves the file
// position at the start of the current line.
void FILEGOFIRS(FileLines& f);
void FILEGOLAST(FileLines& f);
bool GONEXTLN(FileLines& f);
bool GOPREVLN(FileLines& f);
// n lines on (back for n < 0) while there are lines; the signed count moved.
int64_t FILESKIP(FileLines& f, int64_t n);

}  // namespace orb::browse
