// Scene changes through the loader, on a scene manager without a backend.
#include "game/core/ScenesLoader.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/unit/game/core/CoreTestSupport.h"

namespace {

class ScenesLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each scene's builder adds a child named after the scene, so finding that name proves that
    // the scene was built. The name is captured by value because the loop variable is gone when
    // the builder runs.
    for (const char* name : {ScenesLoader::Preload, ScenesLoader::Game})
      scenes.Register(name, [name](engine::Node& root) { root.CreateChild(name); });
  }
  void TearDown() override { scenes.Shutdown(); }

  engine::testing::LogCapture log;
  engine::SceneManager scenes;
  core_test::VirtualLoop loop{&scenes};
  ScenesLoader loader{scenes};
};

TEST_F(ScenesLoaderTest, TheCallbackRunsOnceTheSceneIsInPlace) {
  bool sawScene = false;
  int calls = 0;
  loader.LoadScene(ScenesLoader::Preload, [&] {
    ++calls;
    // Looked up inside the callback, since after the frame the scene would be there whatever the
    // order had been.
    sawScene = scenes.Find("Preload") != nullptr;
  });
  EXPECT_EQ(calls, 0) << "loading waits for the end of the frame";
  loop.Frame();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(sawScene);
  loop.Frame();
  EXPECT_EQ(calls, 1);
}

TEST_F(ScenesLoaderTest, AWaitTimeDelaysTheCallbackByThatMuchGameTime) {
  int calls = 0;
  loader.LoadScene(
      ScenesLoader::Game, [&] { ++calls; }, 0.5f);
  loop.Frame(0.1);  // loaded at the end of this frame
  double loadedAt = engine::Time::TimeSinceStart();
  double calledAt = -1;
  // The limit on virtual time ends the loop if the callback never comes.
  while (calls == 0 && engine::Time::TimeSinceStart() < 5) {
    loop.Frame(0.1);
    if (calls) calledAt = engine::Time::TimeSinceStart();
  }
  EXPECT_EQ(calls, 1);
  // The wait counts from the load, not from the request: five frames of 0.1 s. The tolerance
  // covers rounding in the sums but not a whole frame.
  EXPECT_NEAR(calledAt - loadedAt, 0.5, 1e-6);
}

TEST_F(ScenesLoaderTest, IsGameSceneFollowsTheActiveScene) {
  EXPECT_FALSE(loader.IsGameScene());
  // A null callback is allowed, and the scene is loaded all the same.
  loader.LoadScene(ScenesLoader::Game, nullptr);
  loop.Frame();
  EXPECT_TRUE(loader.IsGameScene());
  loader.LoadScene(ScenesLoader::Preload, nullptr);
  loop.Frame();
  EXPECT_FALSE(loader.IsGameScene());
}

TEST_F(ScenesLoaderTest, AThrowingCallbackIsLoggedAndTheFrameEnds) {
  loader.LoadScene(ScenesLoader::Game, [] { throw std::runtime_error("board broke"); });
  // The exception must not come out of Frame, and the new scene stays active.
  loop.Frame();
  EXPECT_EQ(scenes.ActiveSceneName(), "Game");
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "[ScenesLoader] after loading Game: board broke"),
            1);
}

}  // namespace
