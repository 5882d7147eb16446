// Work handed to the loop from another thread: it wakes the idle loop and
// runs on the loop's thread. The loop runs on the test's own thread here,
// with no display at all, so its idle wait sleeps until something wakes it.
#include "orbel/app/loop_post.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <tuple>

#include "app_fixture.hpp"
#include "orbel/platform/screen/terminal.hpp"
#include "platform/display/display.hpp"
#include "platform/machine/machine.hpp"

namespace orb {
namespace {

// Far longer than any wake takes: a guard against hanging, not a measure.
constexpr double kGuardSeconds = 30;

// What the posting thread hands over: its work must end the loop (Halt) and
// note the thread it ran on.
using Poster = std::function<void(const rt::Value& window, const std::function<void()>& work)>;

const struct PostCase {
  const char* name;
  Poster post;
} kPostCases[] = {
    {"PostToLoop", [](const rt::Value&, const std::function<void()>& work) { postToLoop(work); }},
    {"PostMessageFromThread",
     [](const rt::Value& window, const std::function<void()>& work) {
       postMessageFromThread(
           makeEvent(event_type::kWindow, window, WND_EVAL_ACTION, rt::makeBlock([work](std::span<const rt::Value>) {
                       work();
                       return rt::Value();
                     })));
     }},
};

// The main loop and a modal loop share the turn that runs posted work.
const struct LoopCase {
  const char* name;
  void (*run)(TSysServer& server);
} kLoopCases[] = {
    {"MainLoop", [](TSysServer& server) { server.Activate(); }},
    {"ModalLoop", [](TSysServer& server) { server.BeginModal(true); }},
};

class PostFromThreadTest : public ::testing::TestWithParam<std::tuple<PostCase, LoopCase>> {
 protected:
  void SetUp() override {
    input::resetMouse();
    machine::setPc(std::make_unique<machine::Machine>());  // a real clock, for the guard timer
    screen::setTerminal(nullptr);
    display::setDisplay(nullptr);
    previousHandler_ = setFrameworkErrorHandler(rt::makeBlock([this](std::span<const rt::Value> args) {
      errors.push_back(rt::errorMessage(*rt::argAt(args, 0).asObjectOf<rt::Error>()));
      return rt::Value(false);
    }));
    app = TAplication::New();
    ASSERT_TRUE(app);
    window = std::make_shared<TestWindow>("main", 2, 2, 10, 40);
    window->open();
  }
  void TearDown() override {
    if (APP()) APP()->UnInstall();
    setFrameworkErrorHandler(previousHandler_);
    machine::setPc(nullptr);
    input::resetMouse();
    EXPECT_TRUE(errors.empty()) << errors.front();
  }

  rt::ScopedEnv noOrbInit{"ORBINIT", std::nullopt};
  std::shared_ptr<TAplication> app;
  std::shared_ptr<TestWindow> window;
  std::vector<std::string> errors;

 private:
  rt::Block previousHandler_;
};

TEST_P(PostFromThreadTest, WakesTheIdleLoopAndRunsOnTheLoopsThread) {
  const auto server = app->oServer;
  // A timer of 0 runs at the first idle turn, right before the loop waits.
  std::promise<void> idle;
  server->AddTimerProc(0, rt::makeBlock([&](std::span<const rt::Value>) {
                         idle.set_value();
                         return rt::Value();
                       }));
  // Only a wake ends the wait before this is due: it stops a broken wake
  // from hanging the test.
  server->AddTimerProc(2 * kGuardSeconds, rt::makeBlock([&](std::span<const rt::Value>) {
                         server->Halt();
                         return rt::Value();
                       }));

  std::thread::id ranOn;
  std::promise<void> ran;
  const std::function<void()> work = [&] {
    ranOn = std::this_thread::get_id();
    APP()->oServer->Halt();
    ran.set_value();
  };
  const rt::Value target = windowValue(window);
  const auto guard = std::chrono::seconds(static_cast<int>(kGuardSeconds));
  bool woken = false;
  std::thread poster([&, post = std::get<0>(GetParam()).post] {
    idle.get_future().wait_for(guard);
    post(target, work);
    woken = ran.get_future().wait_for(guard) == std::future_status::ready;
  });
  const std::thread::id posterId = poster.get_id();
  std::get<1>(GetParam()).run(*server);
  poster.join();

  EXPECT_TRUE(woken) << "the post did not wake the idle loop";
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_NE(ranOn, posterId);
  EXPECT_TRUE(server->aWnd().empty()) << "the loop ended by the posted work";
}

INSTANTIATE_TEST_SUITE_P(Posts, PostFromThreadTest,
                         ::testing::Combine(::testing::ValuesIn(kPostCases), ::testing::ValuesIn(kLoopCases)),
                         [](const ::testing::TestParamInfo<std::tuple<PostCase, LoopCase>>& p) {
                           return std::string(std::get<0>(p.param).name) + "In" + std::get<1>(p.param).name;
                         });

TEST(RunPostedWork, RunsInOrderWhatWasThereAndLeavesWhatItPostsForTheNextTurn) {
  std::string trace;
  postToLoop([&] { trace += "a"; });
  postToLoop([&] {
    trace += "b";
    postToLoop([&] { trace += "c"; });
  });
  postToLoop(nullptr);  // ignored
  runPostedWork();
  EXPECT_EQ(trace, "ab");
  runPostedWork();
  EXPECT_EQ(trace, "abc");
  runPostedWork();
  EXPECT_EQ(trace, "abc");
}

TEST(RunPostedWork, AThrowingPieceLeavesTheRestQueued) {
  std::string trace;
  postToLoop([] { throw std::runtime_error("posted"); });
  postToLoop([&] { trace += "after"; });
  EXPECT_THROW(runPostedWork(), std::runtime_error);
  EXPECT_EQ(trace, "");
  runPostedWork();
  EXPECT_EQ(trace, "after");
}

}  // namespace
}  // namespace orb
