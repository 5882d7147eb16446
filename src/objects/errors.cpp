/*
 * Holds the error texts of the class registry and turns a code into an error object. makeError
 * fills the error from the table row of its code; raiseError and raiseFatal record the code for
 * lastError and then hand the error to the run-time, the second as unrecoverable.
 */
#include "orbel/objects/errors.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace orb::objects {

namespace {

// The size is written out, so a new row needs a new count: too many rows do not compile, and too
// few leave blank entries at the end that a search would also visit.
constexpr std::array<ErrorText, 16> kTexts{{
    {err::kHidden, 1001, "Scope variable", "Hidden"},
    {err::kReadOnly, 1002, "Scope variable", "Readonly"},
    {err::kType, 1003, "Type variable", ""},
    {err::kAssignment, 1004, "Assignment error", "Not a valid value"},
    {err::kUnknownMessage, 2001, "Error class", "Not method or variable"},
    {err::kNotObject, 2002, "Delegation error", "Not object"},
    {err::kNoClass, 3001, "Error class", "Not exist"},
    {err::kBlockCompiled, 5001, "Error CodeBlock", "Compiled with /b"},
    {err::kScopeAlias, 6001, "No scope defined", "Alias not exit"},
    {err::kScopeIndexCount, 6002, "No scope defined", "Index count 0"},
    {err::kScopeType, 6003, "No scope defined", "Type mismatch"},
    {err::kScopeRange, 6004, "No scope defined", "End < Ini"},
    {err::kScopeDeleted, 6005, "No scope deleted", "Scope not defined"},
    {err::kLinkOrder, 9001, "HC link error", "Order not correct"},
    {err::kNullMethod, 9002, "Null pointer", "Not method"},
    {err::kOverflow, 9999, "HC overflow", "Contact with technical support"},
}};

int gLastError = 0;

}  // namespace

std::span<const ErrorText> errorTexts() { return kTexts; }

const ErrorText* errorText(int code) {
  const auto it = std::ranges::find(kTexts, code, &ErrorText::code);
  return it == kTexts.end() ? nullptr : &*it;
}

// Gives null for a code without a row.
std::shared_ptr<rt::Error> makeError(int code, std::vector<rt::Value> args, std::string_view operation) {
  const ErrorText* text = errorText(code);
  if (!text) return nullptr;
  auto e = std::make_shared<rt::Error>();
  e->severity = rt::severity::kError;
  e->subsystem = std::string(kErrorSubsystem);
  e->subCode = text->subCode;
  e->description = std::string(text->description);
  // A caller's operation takes precedence over the table's. Type errors use this to name the
  // expected type, such as "Numeric", because their row has no operation of its own.
  e->operation = std::string(operation.empty() ? text->operation : operation);
  e->canSubstitute = true;
  *e->args = std::move(args);
  return e;
}

// An unknown code raises nothing, returns NIL and leaves lastError as it was. Otherwise the result
// is what rt::raise returns, and callers pass it on as the answer to the message.
rt::Value raiseError(int code, std::vector<rt::Value> args, std::string_view operation) {
  const auto e = makeError(code, std::move(args), operation);
  if (!e) return {};
  // Recorded before raising, so that code run while the error is being handled can already read it
  // through lastError().
  gLastError = code;
  return rt::raise(e);
}

void raiseFatal(int code, std::vector<rt::Value> args) {
  const auto e = makeError(code, std::move(args));
  gLastError = code;
  rt::raiseUnrecoverable(e);
}

int lastError() { return gLastError; }

}  // namespace orb::objects
