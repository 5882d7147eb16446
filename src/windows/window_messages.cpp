/*
 * Turns calls into window event records that go straight to the window's own Message, and writes
 * text at a position inside a window.
 */
#include "engine/output.hpp"
#include "engine/registry.hpp"
#include "orbel/app/event.hpp"
#include "orbel/platform/screen/screen.hpp"
#include "orbel/windows/window.hpp"

namespace orb {

bool sendMessage(TWindow& oWnd, int code, rt::Value data) {
  return oWnd.Message(makeEvent(event_type::kWindow, oWnd.value(), code, std::move(data)));
}

void openWindow(TWindow& oWnd, const OpenOptions& o) {
  const rt::Value state = o.state.empty() ? rt::Value() : rt::Value(o.state);
  const rt::Value modal = o.modal ? rt::Value(*o.modal) : rt::Value();
  sendMessage(oWnd, WND_OPEN, rt::Value(rt::makeArray({state, modal, o.behind, o.kill})));
}

void writeAt(TWindow& oWnd, int row, int col, std::string_view text, int attr) {
  const int previous = VWSETOUT(oWnd.nHandle());
  screen::devPos(row, col);
  VWOUT(text, attr);
  // Gives the output back to the window that had it, so that the caller's next writing still lands
  // there.
  VWSETOUT(previous);
}

}  // namespace orb
