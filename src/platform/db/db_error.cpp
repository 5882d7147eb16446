/*
 * Builds the error objects of the table services. driverError records the file and the DOS code,
 * commandError the function and its arguments, and both take their text from describe. They only
 * build the error; raising it is left to the caller, for instance through raiseDefaultable.
 */
#include "platform/db/db_error.hpp"

namespace orb::db {

namespace {

std::string describe(int genCode, std::string_view detail) {
  std::string text = rt::genCodeDescription(genCode);
  // The detail "no table name" adds " (no table name)" to the general description; without a
  // detail no parentheses appear.
  if (!detail.empty()) text += " (" + std::string(detail) + ")";
  return text;
}

}  // namespace

std::shared_ptr<rt::Error> driverError(int genCode, int subCode, std::string_view file, std::string_view detail,
                                       int osCode) {
  auto e = std::make_shared<rt::Error>();
  e->genCode = genCode;
  e->subCode = subCode;
  e->subsystem = kDriverSubsystem;
  e->description = describe(genCode, detail);
  e->filename = std::string(file);
  e->osCode = osCode;
  return e;
}

std::shared_ptr<rt::Error> commandError(int genCode, int subCode, std::string operation, std::string_view detail,
                                        std::vector<rt::Value> args) {
  auto e = std::make_shared<rt::Error>();
  e->genCode = genCode;
  e->subCode = subCode;
  e->subsystem = kCommandSubsystem;
  e->description = describe(genCode, detail);
  e->operation = std::move(operation);
  *e->args = std::move(args);
  return e;
}

void raiseDefaultable(const std::shared_ptr<rt::Error>& e) {
  // Set on the caller's own object, and before the raise, so that the handler sees it.
  e->canDefault = true;
  rt::raise(e);
}

// General codes other than kDataWidth all give the data-type sub-code.
int fieldSubCode(int genCode) { return genCode == rt::gen::kDataWidth ? sub::kDataWidth : sub::kDataType; }

}  // namespace orb::db
