// Handing work to the loop from another thread. The framework is
// single-threaded: windows, controls, blocks, run-time values and the
// server belong to the loop's thread and must not be touched from any
// other. The functions below are the one exception: any thread may call
// them, and what they hand over runs on the loop's thread, at the start of
// the loop's next turn (the main loop's and every modal loop's), in the
// order posted. Posting wakes an idle wait at once.
#pragma once

#include <cstddef>
#include <functional>

#include "orbel/platform/rt/value.hpp"

namespace orb {

// Runs `work` on the loop's thread. Nothing runs it while no loop turns.
void postToLoop(std::function<void()> work);

// Posts the record to the server (TSysServer::Message) from the loop's
// thread; dropped if no application runs by then. The record, and the
// values in it, must not be used by the posting thread afterwards.
void postMessageFromThread(rt::Array aEvent);

// The loop's side: runs what was posted before the call, in order, and
// returns how many ran; work posted meanwhile waits for the next turn. An
// exception from one piece leaves the rest queued.
size_t runPostedWork();

}  // namespace orb
