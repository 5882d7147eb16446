// The ORB Tutor: start-up, language, main window, help, ordering windows and
// the end of the program.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orbel/platform/rt/value.hpp"
#include "orbel/windows/window.hpp"

namespace orb::tutor {

using WindowPtr = std::shared_ptr<TWindow>;

int MAIN();
// The language flag: true Spanish, false English; an argument is stored first.
bool LESP(std::optional<bool> lSpanish = {});
std::vector<std::string> LANGUAJE();
void WNDMAIN(const std::vector<std::string>& labels);
bool FLTMAINWND(const rt::Array& aEvent);
void LESSON(int nLesson, const WindowPtr& wndMain);
void HELP();
std::vector<std::string> HELP2ARR(std::string_view text);
bool ENDSESSION(const WindowPtr& wndMain);
void ORDER();
void PRICES();
void CONTACT();

// The lesson reader takes over from the main window.
void READER(const WindowPtr& wndMain);

// ---- shared by the tutor's windows
// The text of the current language, in the machine's code page.
std::string say(std::string_view spanish, std::string_view english);

}  // namespace orb::tutor
