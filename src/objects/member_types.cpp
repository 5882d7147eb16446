/*
 * Gives each variable type its display name and the test a value must pass before it is stored.
 */
#include "orbel/objects/member_types.hpp"

namespace orb::objects {

std::string_view typeName(VarType type) {
  switch (type) {
    // The empty name makes makeError fall back to the operation in its table.
    case VarType::kAny: return "";
    case VarType::kNumeric: return "Numeric";
    case VarType::kCharacter: return "Character";
    case VarType::kLogical: return "Logical";
    case VarType::kDate: return "Date";
    case VarType::kBlock: return "CodeBlock";
    case VarType::kArray: return "Array";
    case VarType::kObject: return "Object";
  }
  return "";
}

// NIL fits blocks, arrays and objects, so such variables can be cleared by assigning it. The
// numeric, character, logical and date cases have no such exception.
bool accepts(VarType type, const rt::Value& value) {
  switch (type) {
    case VarType::kAny: return true;
    case VarType::kNumeric: return value.isNumber();
    case VarType::kCharacter: return value.isString();
    case VarType::kLogical: return value.isLogical();
    case VarType::kDate: return value.isDate();
    case VarType::kBlock: return value.isBlock() || value.isNil();
    case VarType::kArray: return value.isArray() || value.isNil();
    case VarType::kObject: return value.isObject() || value.isNil();
  }
  return false;
}

}  // namespace orb::objects
