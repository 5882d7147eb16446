// Another process for tests of sharing: a forked child runs `open` (which
// opens something and answers 0 or an error code), reports the answer
// through a pipe, then holds what it opened until it is told to end or is
// killed. The child ends with _exit, leaving its files to the kernel as a
// crash does.
#pragma once

#include <sys/types.h>

#include <functional>
#include <vector>

namespace orb::testing {

class OtherProcess {
 public:
  explicit OtherProcess(const std::function<int()>& open);
  OtherProcess(const OtherProcess&) = delete;
  OtherProcess& operator=(const OtherProcess&) = delete;
  ~OtherProcess() { release(); }

  // What `open` answered in the child (-1 if the child never said).
  int result() const { return result_; }

  // Tells the child to end and waits until it has.
  void release();

  // Ends the child with SIGKILL and waits until it has.
  void killHard();

 private:
  pid_t pid_ = -1;
  int commands_ = -1;
  int result_ = -1;
};

// Runs `work` in `count` forked children at once (each starts only when all
// exist, so that they contend), giving each its index, and waits for all of
// them: their answers in order, each what `work` answered (0 to 255) or -1
// for a child that did not end by itself.
std::vector<int> runTogether(int count, const std::function<int(int index)>& work);

}  // namespace orb::testing
