// Idle cost of a program that never chose a display: the application and
// one open window, its main loop idle with nothing registered, until another
// thread ends it through the loop's post. Prints the CPU time and the
// context switches the process used meanwhile.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "orbel/app/application.hpp"
#include "orbel/app/loop_post.hpp"
#include "orbel/windows/window.hpp"
#include "platform/display/display.hpp"

namespace {

double cpuSeconds(const rusage& u) {
  const auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return s(u.ru_utime) + s(u.ru_stime);
}

long switches(const rusage& u) { return u.ru_nvcsw + u.ru_nivcsw; }

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
  orb::display::setDisplay(nullptr);  // none chosen
  const auto app = orb::TAplication::New();
  if (!app) return 1;
  const auto wnd = orb::TWindow::New({.nTop = 2, .nLeft = 5, .nBottom = 20, .nRight = 70, .cTitle = "Idle"});
  orb::openWindow(*wnd, {.modal = false, .kill = false});

  std::thread ender([seconds] {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    orb::postToLoop([] { orb::APP()->oServer->Halt(); });
  });
  rusage before{}, after{};
  getrusage(RUSAGE_SELF, &before);
  const auto start = std::chrono::steady_clock::now();
  app->oServer->Activate();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  getrusage(RUSAGE_SELF, &after);
  ender.join();
  app->UnInstall();
  std::printf("idle, no display: %.3f s of CPU (%.2f %% of a core), %ld context switches in %.1f s\n",
              cpuSeconds(after) - cpuSeconds(before), 100 * (cpuSeconds(after) - cpuSeconds(before)) / wall,
              switches(after) - switches(before), wall);
  return 0;
}
