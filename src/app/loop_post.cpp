/*
 * Carries functions from any thread to the loop through a queue guarded by a mutex. Posting
 * appends and then wakes the display; the loop takes the functions off in the order they came and
 * runs them on its own thread.
 */
#include "orbel/app/loop_post.hpp"

#include <deque>
#include <mutex>
#include <optional>
#include <utility>

#include "orbel/app/application.hpp"
#include "orbel/app/sys_server.hpp"
#include "platform/display/display.hpp"

namespace orb {

namespace {

struct Posted {
  std::mutex mutex;
  std::deque<std::function<void()>> work;
};

Posted& posted() {
  static Posted p;
  return p;
}

// Moves the function out so that it runs after the lock is released; work that posts more work
// would otherwise lock the mutex twice.
std::optional<std::function<void()>> takeOne() {
  auto& p = posted();
  const std::lock_guard lock(p.mutex);
  if (p.work.empty()) return std::nullopt;
  std::function<void()> f = std::move(p.work.front());
  p.work.pop_front();
  return f;
}

size_t queued() {
  auto& p = posted();
  const std::lock_guard lock(p.mutex);
  return p.work.size();
}

}  // namespace

void postToLoop(std::function<void()> work) {
  if (!work) return;
  {
    auto& p = posted();
    const std::lock_guard lock(p.mutex);
    p.work.push_back(std::move(work));
  }
  display::wake();  // after the push: the woken loop finds the work
}

// The application is looked up when the work runs, so the event is dropped if there is none by
// then.
void postMessageFromThread(rt::Array aEvent) {
  postToLoop([e = std::move(aEvent)] {
    if (const auto app = APP(); app && app->oServer) app->oServer->Message(e);
  });
}

size_t runPostedWork() {
  // Only as many as were there: work that posts work cannot hold the turn.
  size_t ran = 0;
  for (size_t n = queued(); n > 0; --n) {
    std::optional<std::function<void()>> f = takeOne();
    // Work that runs a nested loop may have emptied the queue, making the count too high.
    if (!f) break;
    (*f)();
    ++ran;
  }
  return ran;
}

}  // namespace orb
