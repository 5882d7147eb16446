#include "errors/orb_error.hpp"

#include <string>
#include <vector>

#include "errors/callers.hpp"
#include "errors/dos_errors.hpp"
#include "errors/error_log.hpp"
#include "errors/error_message.hpp"
#include "errors/quit_screen.hpp"
#include "input/pointer.hpp"
#include "orbel/app/application.hpp"
#include "orbel/platform/files/dos_error.hpp"
#include "orbel/platform/rt/strings.hpp"
#include "orbel/windows/alert.hpp"
#include "platform/db/net_error_flag.hpp"

namespace orb {

namespace {

constexpr const char* kQuit = "  Quit  ";
constexpr const char* kRetry = "  Retry  ";
constexpr const char* kDefault = "  Default  ";

// Another station holds the file, or the append lock: the program tests NETERR.
bool isNetworkContention(const rt::Error& e) {
  if (!e.canDefault) return false;
  return (e.genCode == rt::gen::kOpen && e.osCode == files::kSharingViolation) || e.genCode == rt::gen::kAppendLock;
}

std::vector<std::string> choicesFor(const rt::Error& e) {
  std::vector<std::string> buttons = {kQuit};
  if (e.canRetry) buttons.push_back(kRetry);
  if (e.canDefault) buttons.push_back(kDefault);
  return buttons;
}

// The caption of the button chosen; the alert comes again for as long as
// it is closed without one. Timers and background procedures stand still
// meanwhile, except behind the DOS error alert.
std::string chosenCaption(const rt::Error& e, const std::vector<std::string>& buttons) {
  const std::string message = ERRORMESSA(e);
  int choice = 0;
  while (choice < 1 || choice > static_cast<int>(buttons.size())) {
    if (e.osCode == 0) {
      MCHGCRS(pointer_shape::kArrow);
      choice = OBALERT(message, buttons, "", false);
    } else {
      choice = DOSERRCODE(e.filename, e.osCode, "", buttons);
    }
  }
  return buttons[static_cast<size_t>(choice) - 1];
}

std::string loggedMessage(const rt::Error& e) {
  std::string message = ERRORMESSA(e);
  if (e.osCode != 0) message += " (DOS Error: " + std::to_string(e.osCode) + ") ";
  return message;
}

// The error whose alert is up. An error raised meanwhile cannot be asked
// about in turn: the handler would ask about its own failure for ever.
struct Shown {
  const std::string& message;
  const std::vector<std::string>& callers;
};
const Shown* gShown = nullptr;

class ShowingGuard {
 public:
  explicit ShowingGuard(const Shown& shown) { gShown = &shown; }
  ~ShowingGuard() { gShown = nullptr; }
  ShowingGuard(const ShowingGuard&) = delete;
  ShowingGuard& operator=(const ShowingGuard&) = delete;
};

// The error shown is answered Quit: logged once, with what went wrong
// meanwhile before its callers, and reported as a Quit is.
[[noreturn]] void quitOnFailure(const rt::Error& failure) {
  const Shown& shown = *gShown;
  std::vector<std::string> lines = {"While it was shown: " + loggedMessage(failure)};
  lines.insert(lines.end(), shown.callers.begin(), shown.callers.end());
  appendErrorLog(shown.message, kQuit, lines);
  quitWithReport(shown.message, lines);
}

}  // namespace

rt::Value ORB_ERROR(const rt::Error& e) {
  if (e.genCode == rt::gen::kZeroDiv) return 0;
  if (isNetworkContention(e)) {
    NETERR(true);
    return false;
  }
  if (gShown) quitOnFailure(e);
  const std::vector<std::string> callers = callerLines(errorCallers());
  const std::string message = loggedMessage(e);
  const std::vector<std::string> buttons = choicesFor(e);
  std::string caption = kQuit;
  if (APP()) {
    const Shown shown{message, callers};
    const ShowingGuard guard(shown);
    caption = chosenCaption(e, buttons);
  }
  appendErrorLog(message, caption, callers);
  const std::string action = rt::alltrim(caption);
  if (action == "Retry") return true;
  if (action == "Default") return false;
  quitWithReport(message, callers);
}

rt::Block orbErrorBlock() {
  return rt::makeBlock([](std::span<const rt::Value> args) -> rt::Value {
    const rt::Value& arg = rt::argAt(args, 0);
    if (const auto e = arg.isObject() ? std::dynamic_pointer_cast<rt::Error>(arg.asObject()) : nullptr)
      return ORB_ERROR(*e);
    return rt::argumentError("ORB_ERROR", {arg});
  });
}

}  // namespace orb
