// Object pools through Core's pool calls, on a scene manager without a backend.
#include "game/core/PoolController.h"

#include <gtest/gtest.h>

#include "engine/scene/Templates.h"
#include "game/core/Core.h"
#include "tests/unit/game/core/CoreTestSupport.h"

namespace {

// A template's name is also the name of its pool, and instances carry it too, which is how a
// returned node finds its way back.
constexpr const char* kThing = "PoolTestThing";
constexpr const char* kOther = "PoolTestOther";

// Present on kThing instances and absent from kOther ones, so the typed get can be tested both for
// a hit and for a miss.
class Marker : public engine::Component {};

// Counts the template's builds, so a test can tell a reused instance from a newly built one.
class PoolControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    builds = 0;
    // The factory captures the fixture to count its builds, so it must not be called once the test
    // object is gone.
    engine::Templates::Register(kThing, [this] {
      ++builds;
      // The name differs from the template's on purpose: an instance called kThing later shows
      // that the pool renamed it.
      auto node = std::make_unique<engine::Node>("built");
      node->AddComponent<Marker>();
      return node;
    });
    engine::Templates::Register(kOther, [] { return std::make_unique<engine::Node>("other"); });
  }
  void TearDown() override { scenes.Shutdown(); }

  // Looks the pool up by name each time, so a check made after a scene load does not rest on a
  // pointer taken before it.
  PoolController& Pool(const char* name = kThing) {
    PoolController* p = Core::FindPool(name);
    EXPECT_NE(p, nullptr);
    return *p;
  }

  // Declared first, so capturing starts before the scene manager exists and ends after it is
  // destroyed.
  engine::testing::LogCapture log;
  engine::SceneManager scenes;
  core_test::VirtualLoop loop{&scenes};
  int builds = 0;
};

TEST_F(PoolControllerTest, CreatePoolFillsANamedPoolWithInactiveCopiesNamedAfterTheTemplate) {
  Core::CreatePool(kThing, 3);

  engine::Node* node = scenes.Find(std::string("pool___") + kThing);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->ChildCount(), 3u);
  for (size_t i = 0; i < node->ChildCount(); ++i) {
    EXPECT_EQ(node->Child(i)->Name(), kThing);
    EXPECT_FALSE(node->Child(i)->ActiveSelf());
  }
  EXPECT_EQ(Pool().ObjectsNumber(), 3);
  EXPECT_EQ(Pool().FreeCount(), 3u);
}

TEST_F(PoolControllerTest, ASecondCreatePoolOfTheSameNameLeavesTheFirstUntouched) {
  Core::CreatePool(kThing, 3);
  engine::Node* taken = Core::GetFromPool(kThing);
  PoolController* first = &Pool();

  Core::CreatePool(kThing, 10);

  EXPECT_EQ(&Pool(), first);
  EXPECT_EQ(Pool().ObjectsNumber(), 3);
  EXPECT_EQ(Pool().FreeCount(), 2u);
  // The three builds belong to the first call. The size of 10 asked for the second time is
  // ignored, not used to enlarge the pool.
  EXPECT_EQ(builds, 3) << "nothing new was built";
  EXPECT_EQ(scenes.PersistentRoot().ChildCount(), 1u) << "no second pool object";
  // The highest free index is handed out first, so of three instances the one taken earlier is
  // number 2. It must still count as taken after the second call.
  EXPECT_FALSE(Pool().IsFree(static_cast<size_t>(2)));
  EXPECT_EQ(Pool().InstanceAt(2), taken);
}

TEST_F(PoolControllerTest, GetTakesTheFreeInstanceWithTheHighestIndexAndActivatesIt) {
  Core::CreatePool(kThing, 3);
  engine::Node* parent = scenes.CreateNode("board");

  engine::Node* a = Core::GetFromPool(kThing, parent);
  engine::Node* b = Core::GetFromPool(kThing);

  // Indices are handed out downwards: 2 goes first, then 1, and 0 is still free at the end.
  EXPECT_EQ(a, Pool().InstanceAt(2));
  EXPECT_EQ(b, Pool().InstanceAt(1));
  EXPECT_EQ(a->Parent(), parent);
  EXPECT_EQ(b->Parent(), nullptr) << "no parent: the top of the scene";
  EXPECT_TRUE(a->ActiveInHierarchy());
  EXPECT_FALSE(Pool().IsFree(2));
  EXPECT_TRUE(Pool().IsFree(0));
}

TEST_F(PoolControllerTest, AnExhaustedPoolGrowsByExactlyOnePerRequest) {
  Core::CreatePool(kThing, 2);
  Core::GetFromPool(kThing);
  Core::GetFromPool(kThing);
  // Both requests were served from the two instances made in advance, so growth starts only with
  // the next one.
  ASSERT_EQ(builds, 2);

  engine::Node* third = Core::GetFromPool(kThing);
  EXPECT_EQ(Pool().ObjectsNumber(), 3);
  EXPECT_EQ(Pool().Count(), 3u);
  EXPECT_EQ(builds, 3);
  // The new instance is appended, so with 0 and 1 already taken it gets index 2, and it is handed
  // out at once.
  EXPECT_EQ(third, Pool().InstanceAt(2));

  Core::GetFromPool(kThing);
  EXPECT_EQ(Pool().ObjectsNumber(), 4);
  EXPECT_EQ(builds, 4);
  EXPECT_EQ(Pool().FreeCount(), 0u);
}

TEST_F(PoolControllerTest, GetAfterReturningTheOnlyFreeInstanceGivesThatSameInstance) {
  Core::CreatePool(kThing, 2);
  Core::GetFromPool(kThing);
  engine::Node* second = Core::GetFromPool(kThing);

  // No pool is passed: it is found through the node's name, so an instance must keep its name
  // while it is out.
  Core::ReturnToPool(second);
  EXPECT_EQ(second->Parent(), scenes.Find(std::string("pool___") + kThing));
  EXPECT_FALSE(second->ActiveSelf());
  EXPECT_EQ(Core::GetFromPool(kThing), second);
  EXPECT_EQ(builds, 2);
}

TEST_F(PoolControllerTest, TheTypedGetAnswersTheInstancesComponent) {
  Core::CreatePool(kThing, 1);
  Marker* m = Core::GetFromPool<Marker>(kThing);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetNode().Name(), kThing);
  Core::CreatePool(kOther, 1);
  EXPECT_EQ(Core::GetFromPool<Marker>(kOther), nullptr);
}

TEST_F(PoolControllerTest, AMissingPoolIsLoggedAndAnswersNothing) {
  EXPECT_EQ(Core::GetFromPool("Nope"), nullptr);
  EXPECT_EQ(Core::GetFromPool<Marker>("Nope"), nullptr);
  engine::Node* stray = scenes.CreateNode("Stray");
  Core::ReturnToPool(stray);
  // The plain and the typed get log one line each. The failed return below names the node, because
  // the node's name is what was looked up.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "there is no pool with the name Nope"), 2);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "there is no pool with the name Stray"), 1);
  EXPECT_EQ(stray->Parent(), nullptr);
}

TEST_F(PoolControllerTest, PoolsAndTheirFreeInstancesSurviveASceneLoad) {
  scenes.Register("Other", [](engine::Node&) {});
  Core::CreatePool(kThing, 2);
  // Free instances hang under the pool's node, which sits below the persistent root, so replacing
  // the scene does not touch them.
  engine::Node* kept = Pool().InstanceAt(0);
  scenes.LoadScene("Other");
  // LoadScene only asks for the change, which happens at the end of a frame. Without this frame
  // the checks would still see the old scene.
  loop.Frame();
  ASSERT_NE(Core::FindPool(kThing), nullptr);
  EXPECT_EQ(Pool().InstanceAt(0), kept);
  EXPECT_EQ(Pool().Count(), 2u);
}

TEST_F(PoolControllerTest, AnInstanceDestroyedWithItsSceneLeavesThePoolAndIsNeverHandedOut) {
  scenes.Register("Other", [](engine::Node&) {});
  Core::CreatePool(kThing, 2);
  engine::Node* out = Core::GetFromPool(kThing);  // under the scene, not returned
  scenes.LoadScene("Other");
  loop.Frame();

  // The pool drops the destroyed instance from its list: of two, only the one that was never taken
  // is left.
  EXPECT_EQ(Pool().Count(), 1u);
  EXPECT_EQ(Pool().ObjectsNumber(), 1);
  engine::Node* a = Core::GetFromPool(kThing);
  engine::Node* b = Core::GetFromPool(kThing);  // grows by one
  EXPECT_NE(a, nullptr);
  EXPECT_NE(b, nullptr);
  EXPECT_EQ(Pool().ObjectsNumber(), 2);
  (void)out;  // freed with the old scene; the pool must not hold it
  // Both instances are out, so both must be active. A pointer to the destroyed node left in the
  // list would be followed here.
  for (size_t i = 0; i < Pool().Count(); ++i) EXPECT_TRUE(Pool().InstanceAt(i)->ActiveSelf());
}

TEST_F(PoolControllerTest, ATemplateThatCannotBeBuiltGivesNothingAndStaysEmpty) {
  // Nothing is registered under this name. The pool itself still comes into being, but none of its
  // three instances does, and a later get tries to grow it and gives null.
  Core::CreatePool("PoolTestUnknown", 3);
  EXPECT_EQ(Pool("PoolTestUnknown").Count(), 0u);
  EXPECT_EQ(Core::GetFromPool("PoolTestUnknown"), nullptr);
  EXPECT_EQ(Pool("PoolTestUnknown").ObjectsNumber(), 0);
}

TEST_F(PoolControllerTest, ReturningAnInstanceOfAnotherPoolWithTheSameNameIsRefused) {
  Core::CreatePool(kThing, 1);
  // The name matches an existing pool, so the lookup succeeds and only the check that the node
  // belongs to that pool can refuse it. The node stays where it was and the pool's count does not
  // change.
  engine::Node* lookalike = scenes.CreateNode(kThing);
  Core::ReturnToPool(lookalike);
  EXPECT_EQ(lookalike->Parent(), nullptr);
  EXPECT_EQ(Pool().Count(), 1u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "does not belong to the pool"), 1);
}

}  // namespace
