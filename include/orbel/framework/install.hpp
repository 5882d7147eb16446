// The framework's top layer puts the parts of the upper layers into the
// hooks the lower layers leave for them: ORB_ERROR (errors/) as the
// application object's error handler, the alert dialog (windows/) for the
// application object's own messages. Nothing installs itself: a program
// that starts through orb::run gets both; one that does not calls this.
#pragma once

namespace orb {

// Installs both; calling it again changes nothing.
void installFramework();

}  // namespace orb
