// The framework's special keys: one list of key codes per role.
#pragma once

#include <vector>

namespace orb {

// Entries of the key table (1-based, as the framework indexes it).
namespace key_role {
constexpr int kFireDefault = 1;
constexpr int kNextControl = 4;
constexpr int kPreviousControl = 5;
constexpr int kUndo = 6;
constexpr int kCloseWindow = 7;
constexpr int kToggleMenu = 8;
constexpr int kNextWindow = 9;
constexpr int kPreviousWindow = 10;
}  // namespace key_role

constexpr int kKeyTableSize = 12;

// An entry without keys stands for the empty value.
using KeyTable = std::vector<std::vector<int>>;

KeyTable LOADKEYS();

}  // namespace orb
