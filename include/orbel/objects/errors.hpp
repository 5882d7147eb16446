// The errors the class registry reports. Each is an error object of the "HC"
// subsystem handed to the current error block, whose answer becomes the
// result of the operation that failed.
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "orbel/platform/rt/error.hpp"

namespace orb::objects {

inline constexpr std::string_view kErrorSubsystem = "HC";

// Error codes (what lastError() reports); each has a subcode and texts below.
namespace err {
constexpr int kReadOnly = 1;         // a read-only variable assigned outside its class family
constexpr int kHidden = 2;           // a hidden variable used outside its class family
constexpr int kType = 3;             // a typed variable assigned a value of another type
constexpr int kAssignment = 4;       // a check block rejected an assignment
constexpr int kUnknownMessage = 10;  // a message the class does not know
constexpr int kNotObject = 11;       // a delegate variable that holds no object
constexpr int kNoClass = 20;
constexpr int kBlockCompiled = 50;
constexpr int kScopeAlias = 61;
constexpr int kScopeIndexCount = 62;
constexpr int kScopeType = 63;
constexpr int kScopeRange = 64;
constexpr int kScopeDeleted = 65;
constexpr int kOverflow = 90;  // a message table over kMaxMessages
constexpr int kLinkOrder = 91;
constexpr int kNullMethod = 98;  // a method declared without a function
}  // namespace err

struct ErrorText {
  int code;
  int subCode;
  std::string_view description;
  std::string_view operation;  // empty for the type error: the expected type goes there
};

// Every code the registry has texts for, in the order of their subcodes.
std::span<const ErrorText> errorTexts();
// The texts of a code, or null for a code the registry does not know.
const ErrorText* errorText(int code);

// The error object of a code, or null for an unknown code. A non-empty
// `operation` replaces the table's (the type error names the expected type).
std::shared_ptr<rt::Error> makeError(int code, std::vector<rt::Value> args = {}, std::string_view operation = {});

// Keeps the code as the last error and evaluates the error block with the
// error object; returns its answer. An unknown code raises nothing and gives NIL.
rt::Value raiseError(int code, std::vector<rt::Value> args = {}, std::string_view operation = {});
// Raises as above, then throws rt::Failure if the error block returns.
[[noreturn]] void raiseFatal(int code, std::vector<rt::Value> args = {});

// The code of the last error raised, 0 before the first.
int lastError();

}  // namespace orb::objects
