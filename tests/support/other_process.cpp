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

std::vector<int> runTogether(int count, const std::function<int(int)>& work) {
  int start[2];
  std::vector<int> answers(static_cast<size_t>(count), -1);
  if (::pipe(start) != 0) return answers;
  std::vector<pid_t> children;
  for (int i = 0; i < count; ++i) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(start[1]);
      char byte;
      while (::read(start[0], &byte, 1) > 0) {
      }
      ::_exit(work(i) & 0xFF);
    }
    children.push_back(pid);
  }
  ::close(start[0]);
  ::close(start[1]);  // every child reads the end of the pipe and starts
  for (size_t i = 0; i < children.size(); ++i) {
    int status = 0;
    if (children[i] > 0 && ::waitpid(children[i], &status, 0) == children[i] && WIFEXITED(status))
      answers[i] = WEXITSTATUS(status);
  }
  return answers;
}

}  // namespace orb::testing
