#include "tutor/tutor.hpp"

namespace orb::tutor {

// The lesson reader arrives with the lessons themselves; until then a lesson
// button only moves the lessons table to the lesson's first page.
void READER(const WindowPtr&) {}

}  // namespace orb::tutor
