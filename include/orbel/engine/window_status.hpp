// A window's status, as the window, the message server and the window
// registry all keep it. Messages and native calls carry it as its number.
#pragma once

#include <cstddef>

namespace orb {

enum class WindowStatus : int {
  kClosed = 0,
  kMaximized = 1,
  kNormal = 2,
  kMinimized = 3,
  kOpening = 100,  // hidden while opened or redrawn as a whole
};

constexpr int statusNumber(WindowStatus s) { return static_cast<int>(s); }

// The status a number names, if it names one.
constexpr bool isWindowStatus(int n) { return (n >= 0 && n <= 3) || n == 100; }

// The slot of a shown status in the registry's per-status areas
// (maximised, normal, icon).
constexpr size_t areaSlot(WindowStatus s) { return static_cast<size_t>(statusNumber(s) - 1); }

}  // namespace orb
