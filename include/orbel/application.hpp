// The application object, its message server, event records and message codes.
#pragma once

#include "orbel/app/application.hpp"
#include "orbel/app/error_block.hpp"
#include "orbel/app/event.hpp"
#include "orbel/app/sys_server.hpp"
