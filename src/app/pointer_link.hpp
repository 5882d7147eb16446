// The screen engine and the mouse pointer meet here: the engine keeps its
// video memory writes and mode changes clear of the pointer that the input
// layer draws. The application connects them before installing the mouse.
#pragma once

namespace orb {

void connectPointerToEngine();

}  // namespace orb
