#include "orbel/platform/machine/keycodes.hpp"

#include <array>
#include <cctype>
#include <string>

namespace orb::keys {

namespace {
// BIOS scan codes of the letter keys, A to Z.
constexpr int kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                 0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
}  // namespace

int altLetter(char letter) {
  const int up = std::toupper(static_cast<unsigned char>(letter));
  if (up < 'A' || up > 'Z') return 0;
  return scan(kLetterScan[up - 'A']);
}

char altKeyChar(int code) {
  for (int i = 0; i < 26; ++i)
    if (scan(kLetterScan[i]) == code) return static_cast<char>('A' + i);
  if (code >= 376 && code <= 384) return static_cast<char>('1' + (code - 376));
  if (code == 385) return '0';
  return 0;
}

namespace {

struct Named {
  std::string_view name;
  int plain, shift, ctrl, alt;
};

// Keys by name with their codes plain and with one modifier (0: no such key).
constexpr std::array<Named, 14> kNamed{{
    {"ENTER", kEnter, kEnter, kCtrlEnter, kAltEnter},
    {"ESC", kEsc, kEsc, 0, kAltEsc},
    {"TAB", kTab, kShiftTab, kCtrlTab, kAltTab},
    {"BACKSPACE", kBackspace, kBackspace, kCtrlBackspace, kAltBackspace},
    {"UP", kUp, kUp, kCtrlUp, kAltUp},
    {"DOWN", kDown, kDown, kCtrlDown, kAltDown},
    {"LEFT", kLeft, kLeft, kCtrlLeft, kAltLeft},
    {"RIGHT", kRight, kRight, kCtrlRight, kAltRight},
    {"HOME", kHome, kHome, kCtrlHome, scan(0x97)},
    {"END", kEnd, kEnd, kCtrlEnd, scan(0x9F)},
    {"PGUP", kPgUp, kPgUp, kCtrlPgUp, scan(0x99)},
    {"PGDN", kPgDn, kPgDn, kCtrlPgDn, scan(0xA1)},
    {"INS", kIns, kIns, scan(0x92), scan(0xA2)},
    {"DEL", kDel, kDel, scan(0x93), scan(0xA3)},
}};

std::string upperCopy(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

std::string_view canonical(std::string_view n) {
  if (n == "ESCAPE") return "ESC";
  if (n == "RETURN") return "ENTER";
  if (n == "BS" || n == "BSPACE") return "BACKSPACE";
  if (n == "INSERT") return "INS";
  if (n == "DELETE") return "DEL";
  if (n == "PAGEUP" || n == "PPAGE") return "PGUP";
  if (n == "PAGEDOWN" || n == "NPAGE") return "PGDN";
  return n;
}

}  // namespace

int fromName(std::string_view nameIn) {
  std::string name = upperCopy(nameIn);
  enum { kPlain, kShift, kCtrl, kAlt } mod = kPlain;
  if (nameIn.size() > 1) {
    for (auto [prefix, m] : {std::pair{"SHIFT+", kShift}, {"CTRL+", kCtrl}, {"ALT+", kAlt}}) {
      const std::string_view p(prefix);
      if (name.size() > p.size() && name.compare(0, p.size(), p) == 0) {
        name.erase(0, p.size());
        mod = m;
        break;
      }
    }
  }
  if (name.size() > 1 && name[0] == 'F' && std::isdigit(static_cast<unsigned char>(name[1]))) {
    const int n = std::stoi(name.substr(1));
    if (n < 1 || n > 12 || name.size() > 3) return 0;
    switch (mod) {
      case kShift: return shiftFn(n);
      case kCtrl: return ctrlFn(n);
      case kAlt: return altFn(n);
      default: return fn(n);
    }
  }
  const std::string_view key = canonical(name);
  for (const auto& k : kNamed) {
    if (k.name != key) continue;
    switch (mod) {
      case kShift: return k.shift;
      case kCtrl: return k.ctrl;
      case kAlt: return k.alt;
      default: return k.plain;
    }
  }
  if (key.size() != 1) return 0;
  const char c = key[0];
  switch (mod) {
    case kAlt: return std::isdigit(static_cast<unsigned char>(c)) ? altDigit(c - '0') : altLetter(c);
    case kCtrl: return c >= 'A' && c <= 'Z' ? c - 'A' + 1 : 0;
    case kShift: return c;
    default: return static_cast<unsigned char>(nameIn[0]);  // the character as given
  }
}

}  // namespace orb::keys
