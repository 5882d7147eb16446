/*
 * Works out the room for bar labels, passes window messages to the application's server and
 * evaluates the blocks that enable or check items.
 */
#include "menus/menu_window.hpp"

#include "orbel/app/application.hpp"
#include "orbel/app/event.hpp"
#include "orbel/platform/rt/error.hpp"

namespace orb::menus {

int lastBarColumn(const ParentWindow& w) { return w.wRight() - w.wLeft() - (w.lResize() ? 2 : 1); }

void post(ParentWindow& w, int code, rt::Value data) {
  // Without an application or a server the message is dropped silently.
  if (const auto app = APP(); app && app->oServer)
    app->oServer->Message(makeEvent(event_type::kWindow, w.value(), code, std::move(data)));
}

bool ask(const rt::Value& block, ParentWindow* w, const char* operation) {
  const rt::Value answer = rt::eval(block, {w ? w->value() : rt::Value()});
  if (answer.isLogical()) return answer.asLogical();
  rt::argumentError(operation, {answer});
  return false;
}

}  // namespace orb::menus
