#include "errors/error_message.hpp"

namespace orb {

std::string ERRORMESSA(const rt::Error& e) {
  std::string text = e.severity > rt::severity::kWarning ? "Error " : "Warning ";
  text += e.subsystem.empty() ? "???" : e.subsystem;
  text += e.subCode != 0 ? "/" + std::to_string(e.subCode) : "/???";
  if (!e.description.empty()) text += "  " + e.description;
  if (!e.filename.empty()) text += ": " + e.filename;
  else if (!e.operation.empty()) text += ": " + e.operation;
  return text;
}

}  // namespace orb
