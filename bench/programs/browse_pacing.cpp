// How soon a 20-row browse is completely drawn after a page down, with the
// loop's own pacing of idle turns: a thread types PgDn now and then into a
// program that chose no display (its idle waits really sleep); a background
// procedure registered after the browse's notes when the browse is stable.
// Arguments: the number of page downs (30) and the pause between them in ms
// (150). Prints the mean and the worst time and the loop turns it took.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "orbel/app/application.hpp"
#include "orbel/app/loop_post.hpp"
#include "orbel/app/sys_server.hpp"
#include "orbel/browse.hpp"
#include "orbel/windows/window.hpp"
#include "platform/display/display.hpp"
#include "platform/machine/machine.hpp"

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

int main(int argc, char** argv) {
  const int moves = argc > 1 ? std::atoi(argv[1]) : 30;
  const int gapMs = argc > 2 ? std::atoi(argv[2]) : 150;
  orb::display::setDisplay(nullptr);
  const auto app = orb::TAplication::New();
  if (!app) return 1;
  const auto wnd =
      orb::TWindow::New({.nTop = 0, .nLeft = 0, .nBottom = 24, .nRight = 79, .cTitle = "Pacing", .lHelpLine = false});
  const auto brw = orb::TVBrowse::New({.nTop = 0, .nLeft = 0, .nBottom = 21, .nRight = 70, .wndParent = wnd});
  int pos = 1;
  const int count = 100000;
  using orb::rt::Value;
  brw->setDataSource(Value(orb::rt::makeBlock([&](auto) {
                       pos = 1;
                       return Value();
                     })),
                     Value(orb::rt::makeBlock([&](auto) {
                       pos = count;
                       return Value();
                     })),
                     Value(orb::rt::makeBlock([&](std::span<const Value> a) {
                       const int to = std::clamp(pos + static_cast<int>(a[0].asNumber()), 1, count);
                       const int moved = to - pos;
                       pos = to;
                       return Value(moved);
                     })));
  for (int f = 0; f < 3; ++f)
    brw->oBrw->addColumn(orb::newColumn("", Value(orb::rt::makeBlock([&, f](auto) {
                                          return Value("Record " + std::to_string(pos) + " field " + std::to_string(f));
                                        }))));
  orb::openWindow(*wnd, {.modal = false, .kill = false});

  bool waiting = false;
  int turns = 0;
  long drawnBefore = 0;
  Clock::time_point typed;
  std::vector<double> ms;
  std::vector<int> turnCounts;
  app->oServer->AddBackProc(Value(orb::rt::makeBlock([&](auto) {
    if (!waiting) return Value();
    ++turns;
    if (brw->oBrw->stable() && brw->oBrw->rowsDrawn() >= drawnBefore + brw->oBrw->rowCount()) {
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - typed).count());
      turnCounts.push_back(turns);
      waiting = false;
    }
    return Value();
  })));
  std::thread typist([&, gapMs] {
    for (int i = 0; i < moves; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
      orb::postToLoop([&] {
        typed = Clock::now();
        turns = 0;
        drawnBefore = brw->oBrw->rowsDrawn();
        waiting = true;
        orb::machine::pc().pushKey(3);  // PgDn
      });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    orb::postToLoop([] { orb::APP()->oServer->Halt(); });
  });
  app->oServer->Activate();
  typist.join();
  app->UnInstall();
  if (ms.empty()) {
    std::printf("browse pacing: no page down was measured\n");
    return 1;
  }
  double sum = 0;
  for (double m : ms) sum += m;
  std::printf(
      "browse pacing: a 20-row browse completely drawn %.2f ms after a page down on average, %.2f ms at worst, "
      "in %d loop turns (%zu page downs)\n",
      sum / static_cast<double>(ms.size()), *std::max_element(ms.begin(), ms.end()),
      *std::max_element(turnCounts.begin(), turnCounts.end()), ms.size());
  return 0;
}
