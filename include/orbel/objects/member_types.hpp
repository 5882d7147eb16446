// What an instance variable is declared with: who may read and assign it,
// which type of value it holds, its first value and its assignment check.
#pragma once

#include <string_view>

#include "orbel/platform/rt/value.hpp"

namespace orb::objects {

// Exported: read and assigned from anywhere. Read-only: read from anywhere,
// assigned only from inside the class family. Hidden: read and assigned only
// from inside the class family.
enum class Visibility { kExported = 1, kReadOnly = 2, kHidden = 3 };

// Tested on every assignment. Any = no test.
enum class VarType { kAny, kNumeric, kCharacter, kLogical, kDate, kBlock, kArray, kObject };

// "Numeric", "Character", "Logical", "Date", "CodeBlock", "Array", "Object"; "" for kAny.
std::string_view typeName(VarType type);

// Whether a variable of `type` may hold `value`. Block, array and object
// variables also take NIL (no block, array or object).
bool accepts(VarType type, const rt::Value& value);

struct VarOptions {
  Visibility visibility = Visibility::kExported;
  VarType type = VarType::kAny;
  rt::Value init{};   // a block without arguments; its result is the first value
  rt::Value check{};  // a block (object, new value) that must answer true on every assignment
};

}  // namespace orb::objects
