// The alert: a message in a small modal window centred on the screen, with
// a row of push buttons; it waits for the user's choice in a modal loop of
// its own, so it works before the main loop runs as well as inside it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "orbel/platform/rt/value.hpp"

namespace orb {

// cMessage: lines separated by ";"; a line wider than the screen is
// wrapped at blanks (cut where a word alone is wider), and lines beyond
// what the screen's height holds are left out. A row of buttons wider than
// the screen is an argument error. aButtons: the prompts, "&" before the
// hot letter. lRunBack: whether timers and background procedures keep
// running meanwhile. Returns the number (1-based) of the button chosen, or
// 0 when the alert was closed otherwise (Esc, Alt+F4, the close box) or
// there is no application object to show it with (the bell sounds then).
int OBALERT(std::string_view cMessage, const std::vector<std::string>& aButtons = {"   &OK   "},
            std::string_view cTitle = {}, bool lRunBack = true);

// The alert window's pre-filter: Esc posts WND_CLOSE for the alert, and
// WND_CLOSE ends its modal loop. Always false: the window carries the
// record out as usual.
bool ALERTFILTE(const rt::Array& aEvent);

}  // namespace orb
