// Locks of shared tables: the lock and unlock of one record, and appends a
// second from 1 and from 8 processes at once, each append under the append
// lock and retried while another process holds it.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "orbel/platform/db/db.hpp"
#include "orbel/platform/files/files.hpp"
#include "orbel/platform/rt/error.hpp"

namespace {

namespace db = orb::db;
namespace fs = std::filesystem;
namespace rt = orb::rt;

constexpr int kAppendsEach = 200;

// A data root of its own, removed at the end.
class Root {
 public:
  Root() {
    std::string pattern = (fs::temp_directory_path() / "orb-locks-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr || orb::files::setDataRoot(pattern) != orb::files::kOk) std::abort();
    path_ = pattern;
  }
  ~Root() {
    db::dbCloseAll();
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  Root(const Root&) = delete;
  Root& operator=(const Root&) = delete;

 private:
  fs::path path_;
};

void freshTable() {
  db::dbCloseAll();
  if (!db::dbCreate("ITEMS", {{"NAME", 'C', 10, 0}, {"N", 'N', 5, 0}})) std::abort();
}

void recordLockAndUnlock(benchmark::State& state) {
  const Root root;
  freshTable();
  if (!db::dbUseArea(false, "", "ITEMS", "", true)) std::abort();
  db::dbAppend();
  for (auto _ : state) {
    benchmark::DoNotOptimize(db::dbRLock(1));
    db::dbRUnlock(1);
  }
  state.SetItemsProcessed(state.iterations());
}

// The appends of one process; false when anything but the append lock failed.
bool appendInChild(int index) {
  bool appendLockFailed = false, otherError = false;
  rt::setErrorBlock(rt::makeBlock([&](std::span<const rt::Value> args) {
    const auto e = rt::argAt(args, 0).asObjectOf<rt::Error>();
    (e->genCode == rt::gen::kAppendLock ? appendLockFailed : otherError) = true;
    return rt::Value(false);
  }));
  if (!db::dbUseArea(false, "", "ITEMS", "", true)) return false;
  for (int i = 0; i < kAppendsEach && !otherError; ++i) {
    do {
      appendLockFailed = false;
      db::dbAppend();
    } while (appendLockFailed);
    db::fieldPut(2, index);
  }
  db::dbCloseAll();
  return !otherError;
}

void appendsFromProcesses(benchmark::State& state) {
  const Root root;
  const auto processes = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    freshTable();
    state.ResumeTiming();
    std::vector<pid_t> children;
    for (int i = 0; i < processes; ++i) {
      const pid_t pid = ::fork();
      if (pid == 0) ::_exit(appendInChild(i) ? 0 : 1);
      children.push_back(pid);
    }
    for (const pid_t pid : children) {
      int status = 0;
      if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        state.SkipWithError("a process failed to append");
        return;
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * processes * kAppendsEach);
}

}  // namespace

BENCHMARK(recordLockAndUnlock)->Unit(benchmark::kMicrosecond);
BENCHMARK(appendsFromProcesses)->Arg(1)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);
