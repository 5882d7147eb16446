// The framework's parts installed as orb::run installs them (ORB_ERROR as
// the error handler, the alert for the application's messages), for code
// under test that does not start through orb::run; what was installed
// before comes back at the end of the scope.
#pragma once

#include "app/alert.hpp"
#include "orbel/app/error_block.hpp"
#include "orbel/framework/install.hpp"

namespace orb::testing {

class InstalledFramework {
 public:
  InstalledFramework() : handler_(setFrameworkErrorHandler(nullptr)), alert_(setAlertFunction({})) {
    installFramework();
  }
  ~InstalledFramework() {
    setFrameworkErrorHandler(handler_);
    setAlertFunction(alert_);
  }
  InstalledFramework(const InstalledFramework&) = delete;
  InstalledFramework& operator=(const InstalledFramework&) = delete;

 private:
  rt::Block handler_;
  AlertFunction alert_;
};

}  // namespace orb::testing
