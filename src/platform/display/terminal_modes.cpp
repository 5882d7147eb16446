#include "platform/display/terminal_modes.hpp"

namespace orb::display {

// The kitty keyboard stack is kept per screen: push it on the alternate
// screen, pop it before leaving that screen.
std::string_view enterSequence() {
  return "\x1b[?1049h"             // alternate screen
         "\x1b[?25l"               // cursor hidden
         "\x1b[?2004h"             // bracketed paste: pasted text is told from typing
         "\x1b[?1000h\x1b[?1003h"  // mouse buttons, and every motion
         "\x1b[?1006h"             // SGR mouse reports
         "\x1b[>1u"                // kitty keyboard protocol: disambiguate
         "\x1b[>4;2m";             // xterm modifyOtherKeys
}

std::string_view leaveSequence() {
  return "\x1b[?2026l"  // end a synchronized update left open
         "\x1b[0m"      // default colours
         "\x1b[0 q"     // the terminal's own cursor shape
         "\x1b[?1006l\x1b[?1003l\x1b[?1000l"
         "\x1b[?2004l"   // no bracketed paste
         "\x1b[<u"       // pop the kitty keyboard flags
         "\x1b[>4m"      // modifyOtherKeys back to its default
         "\x1b[?25h"     // cursor shown
         "\x1b[?1049l";  // main screen
}

}  // namespace orb::display
