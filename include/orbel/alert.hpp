// The modal alert: a message with buttons, answered with the button chosen.
#pragma once

#include "orbel/windows/alert.hpp"
