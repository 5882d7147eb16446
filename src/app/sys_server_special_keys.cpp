// Keys that no window took, and the server's own messages.
#include <algorithm>
#include <array>

#include "orbel/app/application.hpp"
#include "orbel/app/event.hpp"
#include "orbel/app/key_table.hpp"
#include "orbel/app/sys_server.hpp"
#include "platform/screen/keyboard.hpp"

namespace orb {

namespace {

struct SpecialKey {
  int role;  // entry of the key table
  int type;
  int code;
};

constexpr std::array<SpecialKey, 4> kSpecialKeys = {{
    {key_role::kCloseWindow, event_type::kWindow, WND_CLOSE},
    {key_role::kToggleMenu, event_type::kWindow, WND_TOGGLE_MENUCTRL},
    {key_role::kNextWindow, event_type::kServer, SRV_WND_NEXT},
    {key_role::kPreviousWindow, event_type::kServer, SRV_WND_PREVIOUS},
}};

bool inEntry(const KeyTable& table, int role, int key) {
  const auto& keys = table.at(static_cast<size_t>(role - 1));
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

// The key table's special keys rewrite the record in place (the first
// matching entry wins); otherwise a hot-key block of the run time gets it.
bool TSysServer::specialKey(const rt::Array& e) {
  const rt::Value& data = eventData(e);
  if (!data.isNumber()) return false;
  const int key = static_cast<int>(data.asNumber());
  if (const auto app = APP(); app && app->aKey.size() >= kKeyTableSize) {
    for (const SpecialKey& s : kSpecialKeys) {
      if (!inEntry(app->aKey, s.role, key)) continue;
      setEventType(e, s.type);
      setEventCode(e, s.code);
      return true;
    }
  }
  const rt::Value block = screen::setKey(key);
  if (!block.isBlock()) return false;
  rt::eval(block, {rt::Value(e)});
  return true;
}

// Any other server message is ignored.
void TSysServer::serverMessage(const rt::Array& e) {
  switch (eventCode(e)) {
    case SRV_HALT: return Halt();
    case SRV_SUSPEND: return Suspend();
    case SRV_TERMINATE: return Terminate();
    case SRV_WND_NEXT: return SelectBrother(0);
    case SRV_WND_PREVIOUS: return SelectBrother(1);
    case SRV_WND_DEREGISTER:
      if (const WindowPtr w = targetWindow(e, "SERVERMSG")) DeRegister(w);
      return;
    case SRV_WND_REGISTER:
      if (const WindowPtr w = targetWindow(e, "SERVERMSG")) Register(w);
      return;
    case SRV_WND_SELECT:
      if (const WindowPtr w = targetWindow(e, "SERVERMSG")) SelectWnd(w->nHandle());
      return;
    default: return;
  }
}

}  // namespace orb
