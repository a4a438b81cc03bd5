// The frame events, driven through a scene manager on the virtual clock.
#include "game/core/GlobalEvents.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/unit/game/core/CoreTestSupport.h"

namespace {

std::vector<std::string>* g_order = nullptr;

// A scene object whose update and late update land in the same record as the events.
class FrameWork : public engine::Component {
 protected:
  void Update() override { g_order->push_back("update"); }
  void LateUpdate() override { g_order->push_back("lateUpdate"); }
};

class GlobalEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_order = &order;
    GlobalEvents::ClearAll();
    engine::Node* hub = scenes.CreateNode("GlobalEvents");
    scenes.MakePersistent(hub);
    hub->AddComponent<GlobalEvents>();
  }
  void TearDown() override {
    GlobalEvents::ClearAll();
    scenes.Shutdown();
    g_order = nullptr;
  }
  void Record() {
    GlobalEvents::onFixedStep.Subscribe([this] { order.push_back("fixed"); });
    GlobalEvents::onFrame.Subscribe([this] { order.push_back("frame"); });
    GlobalEvents::onFrameDelta.Subscribe([this](float dt) {
      order.push_back("frameDelta");
      deltas.push_back(dt);
    });
    GlobalEvents::onLateFrame.Subscribe([this] { order.push_back("lateFrame"); });
    GlobalEvents::onLateFrameDelta.Subscribe([this](float dt) {
      order.push_back("lateFrameDelta");
      lateDeltas.push_back(dt);
    });
  }

  engine::SceneManager scenes;
  core_test::VirtualLoop loop{&scenes};
  std::vector<std::string> order;
  std::vector<float> deltas, lateDeltas;
};

using Order = std::vector<std::string>;

TEST_F(GlobalEventsTest, EachFrameRaisesTheEventsInTheirOrderAroundTheFramesWork) {
  engine::Time::SetFixedDeltaTime(0.02f);
  scenes.CreateNode("work")->AddComponent<FrameWork>();
  Record();

  loop.Frame(0.045);  // two fixed steps fall in this frame

  EXPECT_EQ(order, (Order{"fixed", "fixed", "frame", "frameDelta", "update", "lateFrame",
                          "lateFrameDelta", "lateUpdate"}));
  EXPECT_FLOAT_EQ(deltas.at(0), 0.045f);
  EXPECT_FLOAT_EQ(lateDeltas.at(0), 0.045f);
}

TEST_F(GlobalEventsTest, FixedStepsFollowTheAccumulatedScaledTime) {
  engine::Time::SetFixedDeltaTime(0.02f);
  int fixed = 0;
  GlobalEvents::onFixedStep.Subscribe([&] { ++fixed; });
  for (int i = 0; i < 10; ++i) loop.Frame(0.015);  // 0.15 s: seven whole steps
  EXPECT_EQ(fixed, 7);
}

TEST_F(GlobalEventsTest, WithTheTimeScaleAtZeroTheDeltasAreZeroAndNoFixedStepRuns) {
  Record();
  engine::Time::SetTimeScale(0);
  loop.Frame(1.0 / 60);
  loop.Frame(1.0 / 60);
  EXPECT_EQ(deltas, (std::vector<float>{0, 0}));
  EXPECT_EQ(lateDeltas, (std::vector<float>{0, 0}));
  EXPECT_EQ(std::count(order.begin(), order.end(), "fixed"), 0);
  EXPECT_EQ(std::count(order.begin(), order.end(), "frame"), 2);
}

TEST_F(GlobalEventsTest, DeltasAreScaledGameTime) {
  Record();
  engine::Time::SetTimeScale(2);
  loop.Frame(0.05);
  EXPECT_FLOAT_EQ(deltas.at(0), 0.1f);
}

TEST_F(GlobalEventsTest, AThrowingSubscriberIsLoggedAndTheFrameGoesOn) {
  engine::testing::LogCapture log;
  scenes.CreateNode("work")->AddComponent<FrameWork>();
  GlobalEvents::onFrame.Subscribe([] { throw std::runtime_error("broken tick"); });
  Record();

  loop.Frame();

  // The thrower ends the onFrame raise (the recorder subscribed after it is skipped), but the
  // other events and the rest of the frame still run.
  EXPECT_EQ(order, (Order{"frameDelta", "update", "lateFrame", "lateFrameDelta", "lateUpdate"}));
  EXPECT_EQ(
      log.Count(engine::LogLevel::Error, "Event \"onFrame\": a subscriber failed: broken tick"), 1);
}

}  // namespace
