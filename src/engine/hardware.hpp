// Questions to the machine (adapter, Windows, current drive and directory),
// the VGA's character cell width, bit operations on the 16-bit flag words of
// the framework's objects, and a fast line counter for text files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orb {

// The display adapter from the video BIOS's display combination code:
// 0 MDA, 1 CGA, 2 professional graphics, 3 MCGA, 4 EGA, 5 VGA, 9 unknown;
// -1 when the BIOS cannot tell.
int ADAPTER();

// Whether the program runs in a Windows enhanced-mode (or Windows/386) DOS box.
bool ISWINDOWS();

// The current drive: 0 = A, 1 = B, 2 = C ...
int DEFDISK();

// Programs a VGA for 8-pixel (true) or 9-pixel (false) character cells.
void VGA2EGA(bool eightDot = true);

// The current directory with drive and a closing backslash: "C:\", "C:\DATA\".
std::string FULLCURDIR();

// The operands and results are 16-bit signed integers (NOT 0 is -1); larger
// numbers count by their low 16 bits. Operation 1 AND, 2 OR, 3 XOR, 4 NOT a
// (b is not read); any other operation gives nothing.
std::optional<int> BITOP(int op, int a, int b = 0);
bool BITGET(int value, int mask);  // value AND mask is not 0
int BITSET(int value, int mask, bool on);

inline constexpr int kCountLinesBuffer = 64000;
inline constexpr int kCountLinesSmallestBuffer = 250;

// The number of CR LF pairs in the file (DOS name); a last line without one
// does not count. -1 when the file cannot be opened or no read buffer can be
// had: `bufferSize` is tried first and halved after each failed allocation
// while it stays at least kCountLinesSmallestBuffer bytes.
int COUNTLINES(std::string_view fileName, int bufferSize = kCountLinesBuffer);

}  // namespace orb
