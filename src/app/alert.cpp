#include "app/alert.hpp"

#include <utility>

#include "orbel/platform/screen/screen.hpp"

namespace orb {

namespace {

AlertFunction& installed() {
  static AlertFunction alert;
  return alert;
}

}  // namespace

AlertFunction setAlertFunction(AlertFunction alert) { return std::exchange(installed(), std::move(alert)); }

void showAlert(std::string_view text, std::string_view title) {
  if (const AlertFunction alert = installed()) return alert(text, title);
  screen::bell();
}

}  // namespace orb
