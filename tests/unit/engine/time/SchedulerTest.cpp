// Delayed calls, posted work and main-loop tasks, driven by advancing the frame clock by hand.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/time/Scheduler.h"
#include "engine/time/Task.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Clock and scheduler are static and shared by all tests in the process. Clearing them on both
// sides keeps queued calls, many of which hold references to a test's locals, from running in
// another test.
class SchedulerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Scheduler::Clear();
  }
  void TearDown() override {
    Scheduler::Clear();
    Time::Reset();
  }
  // One frame of the loop: the clock advances, then due work runs.
  void Frame(double seconds = 0.1) {
    // The clock goes first: a call due at the new time then runs in this frame and not one later.
    Time::Advance(seconds);
    Scheduler::RunDue();
  }
};

// A count of -1 stands for a call that does not run at all, matching the start value of ranAt.
struct ScaleCase {
  float scale;
  int framesOfTenthSecond;  // frames until a 1 s delayed call runs
};

class DelayedCallUnderTimeScale : public SchedulerTest,
                                  public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(DelayedCallUnderTimeScale, FollowsScaledGameTime) {
  Time::SetTimeScale(GetParam().scale);
  int ranAt = -1;
  Scheduler::After(1.0f, [&] { ranAt = static_cast<int>(Time::FrameCount()); });
  // At scale 2 each 0.1 s frame adds 0.2 s of game time, so 1 s is reached in frame 5. At scale 0
  // game time stands still, and the limit of 30 frames ends the loop with ranAt at -1.
  for (int i = 0; i < 30 && ranAt < 0; ++i) Frame(0.1);
  EXPECT_EQ(ranAt, GetParam().framesOfTenthSecond);
}

INSTANTIATE_TEST_SUITE_P(Scales, DelayedCallUnderTimeScale,
                         ::testing::Values(ScaleCase{1.0f, 10}, ScaleCase{2.0f, 5},
                                           ScaleCase{0.0f, -1}));

TEST_F(SchedulerTest, UnscaledCallRunsWhileTheGameIsStopped) {
  Time::SetTimeScale(0);
  bool ran = false;
  // The last argument puts the call on unscaled time: five frames of 0.1 s reach 0.5 s although
  // the scale is 0.
  Scheduler::After(0.5f, [&] { ran = true; }, true);
  for (int i = 0; i < 5; ++i) Frame(0.1);
  EXPECT_TRUE(ran);
}

TEST_F(SchedulerTest, CallsRunInTheOrderTheyFallDueAndCanBeCancelled) {
  std::vector<std::string> order;
  Scheduler::After(0.3f, [&] { order.push_back("late"); });
  Scheduler::After(0.1f, [&] { order.push_back("early"); });
  auto id = Scheduler::After(0.2f, [&] { order.push_back("cancelled"); });
  Scheduler::After(0.1f, [&] { order.push_back("early-second"); });
  EXPECT_TRUE(Scheduler::Cancel(id));
  // The first call already removed the entry, so a repeated cancel reports false and does no harm.
  EXPECT_FALSE(Scheduler::Cancel(id));
  // One long frame makes everything due together, so the order comes from the due times: "late"
  // was queued first and runs last. The two calls at 0.1 s keep the order in which they were
  // queued.
  Frame(0.5);
  EXPECT_EQ(order, (std::vector<std::string>{"early", "early-second", "late"}));
}

TEST_F(SchedulerTest, ZeroDelayAndPostedWorkNeverRunInsideTheCaller) {
  bool ran = false;
  Scheduler::After(0, [&] { ran = true; });
  Scheduler::Post([&] { ran = true; });
  EXPECT_FALSE(ran);
  Frame();
  EXPECT_TRUE(ran);
}

TEST_F(SchedulerTest, WorkQueuedWhileRunningWaitsForTheNextFrame) {
  int runs = 0;
  // The inner call is queued while the queue is being worked off and is held for the next frame.
  // Otherwise work that posts itself again would never let a frame end.
  Scheduler::Post([&] {
    ++runs;
    Scheduler::Post([&] { ++runs; });
  });
  Frame();
  EXPECT_EQ(runs, 1);
  Frame();
  EXPECT_EQ(runs, 2);
}

TEST_F(SchedulerTest, AThrowingCallIsLoggedAndTheOthersStillRun) {
  bool after = false;
  // Posted first, so the second call can only run if the exception is caught for each call and not
  // around the whole queue.
  Scheduler::Post([] { throw std::runtime_error("boom"); });
  Scheduler::Post([&] { after = true; });
  EXPECT_NO_THROW(Frame());
  EXPECT_TRUE(after);
}

TEST_F(SchedulerTest, PostFromAnotherThreadRunsOnTheMainLoop) {
  std::thread::id ranOn;
  std::thread worker([&] { Scheduler::Post([&] { ranOn = std::this_thread::get_id(); }); });
  // Joining first makes sure the call is queued before the frame runs. The worker only posts;
  // ranOn is written and read on this thread.
  worker.join();
  Frame();
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// The numbers are copied into the coroutine, but trace stays a reference, so the vector has to
// outlive the task.
Task<int> AddAfterDelays(int a, int b, std::vector<std::string>& trace) {
  trace.push_back("start");
  co_await Delay(0.5f);
  trace.push_back("half");
  co_await Delay(0.5f);
  trace.push_back("done");
  co_return a + b;
}

TEST_F(SchedulerTest, TaskResumesOnTheMainLoopAfterEachAwait) {
  std::vector<std::string> trace;
  auto task = AddAfterDelays(2, 3, trace);
  EXPECT_EQ(trace, (std::vector<std::string>{"start"})) << "a task starts at once";
  EXPECT_FALSE(task.GetFuture().IsReady());
  // Six frames make 0.6 s: past the first delay, which ends at 0.5 s, but short of the second,
  // which starts only then and ends near 1 s. Eight more frames reach 1.4 s.
  for (int i = 0; i < 6; ++i) Frame(0.1);
  EXPECT_EQ(trace.size(), 2u);
  for (int i = 0; i < 8; ++i) Frame(0.1);
  ASSERT_TRUE(task.GetFuture().IsReady());
  EXPECT_EQ(task.GetFuture().Get(), 5);
}

// Throws only after an await, so the error arises in a later frame when the caller of Fails() has
// long returned, and has to travel through the task.
Task<int> Fails() {
  co_await Delay(0.1f);
  throw std::runtime_error("no answer");
}

Task<std::string> Catches() {
  try {
    // The stored exception is thrown again here, which lets an ordinary try block around the await
    // catch it.
    co_await Fails();
  } catch (const std::exception& e) {
    co_return std::string("caught: ") + e.what();
  }
  co_return "not reached";
}

TEST_F(SchedulerTest, ATaskErrorReachesTheAwaiter) {
  auto t = Catches();
  for (int i = 0; i < 5; ++i) Frame(0.1);
  ASSERT_TRUE(t.GetFuture().IsReady());
  EXPECT_EQ(t.GetFuture().Get(), "caught: no answer");
}

TEST_F(SchedulerTest, PromiseCompletesOnceAndContinuationsRunLater) {
  Promise<int> p;
  int seen = 0;
  // The continuation is queued, not called from SetValue, so seen stays 0 until the next frame.
  // The refused second value leaves the 7 in place.
  p.GetFuture().Then([&] { seen = p.GetFuture().Get(); });
  EXPECT_TRUE(p.SetValue(7));
  EXPECT_FALSE(p.SetValue(8));
  EXPECT_EQ(seen, 0);
  Frame();
  EXPECT_EQ(seen, 7);
}

// Runs without the fixture and therefore resets the static clock itself at both ends.
TEST(TimeTest, FixedStepsFollowScaledTimeAndLongFramesAreCapped) {
  Time::Reset();
  Time::SetFixedDeltaTime(0.02f);
  // Advance returns the number of fixed steps to run: 0.1 s in steps of 0.02 s makes 5. At scale 0
  // there are none, while the unscaled delta still shows the full 0.1 s.
  EXPECT_EQ(Time::Advance(0.1), 5);
  Time::SetTimeScale(0);
  EXPECT_EQ(Time::Advance(0.1), 0);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
  Time::SetTimeScale(1);
  // A frame of 5 s is cut to kMaxDeltaTime, which keeps one long stall from calling for hundreds
  // of fixed steps.
  Time::Advance(5.0);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), Time::kMaxDeltaTime);
  Time::Reset();
}

}  // namespace
