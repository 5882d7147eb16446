#include "support/other_process.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orb::testing {

OtherProcess::OtherProcess(const std::function<int()>& open) {
  int report[2], command[2];
  if (::pipe(report) != 0) return;
  if (::pipe(command) != 0) {
    ::close(report[0]);
    ::close(report[1]);
    return;
  }
  pid_ = ::fork();
  if (pid_ == 0) {
    ::close(report[0]);
    ::close(command[1]);
    const int answer = open();
    (void)!::write(report[1], &answer, sizeof answer);
    char byte;
    while (::read(command[0], &byte, 1) > 0) {
    }
    ::_exit(0);
  }
  ::close(report[1]);
  ::close(command[0]);
  commands_ = command[1];
  if (pid_ < 0 || ::read(report[0], &result_, sizeof result_) != sizeof result_) result_ = -1;
  ::close(report[0]);
}

void OtherProcess::release() {
  if (commands_ >= 0) ::close(commands_);
  commands_ = -1;
  if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

void OtherProcess::killHard() {
  if (pid_ > 0) ::kill(pid_, SIGKILL);
  release();
}

}  // namespace orb::testing
