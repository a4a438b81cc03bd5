// Finding components by type: a node remembers what its lookups found, so these cases change the
// components after a first lookup and check that the next one sees the change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

class Base : public Component {};
class Derived : public Base {};
class Other : public Component {};
// An interface that is not a component, found by a cross cast.
class Pressable {
 public:
  virtual ~Pressable() = default;
};
class PressableBase : public Base, public Pressable {};

// Asks its node for a Base when it is destroyed, as a hook cleaning up after itself might.
class Witness : public Component {
 public:
  explicit Witness(Base** seen) : seen_(seen) {}

 protected:
  void OnDestroy() override { *seen_ = GetNode().GetComponent<Base>(); }

 private:
  Base** seen_;
};

// Adds an Other to its node on Awake, after asking for one.
class Adder : public Component {
 public:
  Other* before = reinterpret_cast<Other*>(1);
  Other* after = nullptr;

 protected:
  void Awake() override {
    before = GetNode().GetComponent<Other>();
    GetNode().AddComponent<Other>();
    after = GetNode().GetComponent<Other>();
  }
};

class ComponentLookupTest : public ::testing::Test {
 protected:
  void TearDown() override { scenes.Shutdown(); }
  void EndFrame() { scenes.EndOfFrame(); }
  SceneManager scenes;
};

TEST_F(ComponentLookupTest, AComponentAddedAfterALookupIsFound) {
  Node* n = scenes.CreateNode("n");
  EXPECT_EQ(n->GetComponent<Base>(), nullptr);
  EXPECT_EQ(n->GetComponent<Pressable>(), nullptr);
  auto* d = n->AddComponent<Derived>();
  EXPECT_EQ(n->GetComponent<Base>(), d);
  EXPECT_EQ(n->GetComponent<Derived>(), d);
  EXPECT_EQ(n->GetComponent<Pressable>(), nullptr);
  auto* p = n->AddComponent<PressableBase>();
  EXPECT_EQ(n->GetComponent<Base>(), d);  // the first one still comes first
  EXPECT_EQ(n->GetComponent<Pressable>(), static_cast<Pressable*>(p));
  EXPECT_EQ(n->GetComponent<Other>(), nullptr);

  // Added from a hook, between two lookups of the same hook.
  auto* a = n->AddComponent<Adder>();
  EXPECT_EQ(a->before, nullptr);
  ASSERT_NE(a->after, nullptr);
  EXPECT_EQ(n->GetComponent<Other>(), a->after);
}

TEST_F(ComponentLookupTest, ADestroyedComponentIsNotFoundFromTheMomentItIsDestroyed) {
  Node* n = scenes.CreateNode("n");
  auto* first = n->AddComponent<Derived>();
  auto* second = n->AddComponent<Base>();
  ASSERT_EQ(n->GetComponent<Base>(), first);
  first->Destroy();
  EXPECT_EQ(n->GetComponent<Base>(), second);  // still this frame
  EXPECT_EQ(n->GetComponent<Derived>(), nullptr);
  EndFrame();
  EXPECT_EQ(n->GetComponent<Base>(), second);
  ASSERT_EQ(n->Components().size(), 1u);
  second->Destroy();
  EndFrame();
  EXPECT_EQ(n->GetComponent<Base>(), nullptr);
  EXPECT_TRUE(n->Components().empty());
}

TEST_F(ComponentLookupTest, HooksOfADestroyedNodeNoLongerFindItsComponents) {
  Base* seen = reinterpret_cast<Base*>(1);
  Node* parent = scenes.CreateNode("parent");
  Node* child = parent->CreateChild("child");
  auto* b = child->AddComponent<Base>();
  child->AddComponent<Witness>(&seen);
  ASSERT_EQ(child->GetComponent<Base>(), b);
  parent->Destroy();
  EndFrame();
  EXPECT_EQ(seen, nullptr);
}

TEST_F(ComponentLookupTest, ForEachComponentWalksTheMatchesInOrderAndStopsWhenAsked) {
  Node* n = scenes.CreateNode("n");
  auto* a = n->AddComponent<Base>();
  n->AddComponent<Other>();
  auto* b = n->AddComponent<Derived>();
  auto* c = n->AddComponent<PressableBase>();
  std::vector<Base*> all;
  n->ForEachComponent<Base>([&](Base* x) { all.push_back(x); });
  EXPECT_EQ(all, (std::vector<Base*>{a, b, c}));

  std::vector<Base*> firstTwo;
  n->ForEachComponent<Base>([&](Base* x) {
    firstTwo.push_back(x);
    return firstTwo.size() < 2;
  });
  EXPECT_EQ(firstTwo, (std::vector<Base*>{a, b}));

  b->Destroy();
  all.clear();
  n->ForEachComponent<Base>([&](Base* x) { all.push_back(x); });
  EXPECT_EQ(all, (std::vector<Base*>{a, c}));

  // A walk whose step adds a component to the node stops there rather than read a stale list.
  int steps = 0;
  n->ForEachComponent<Base>([&](Base*) {
    ++steps;
    n->AddComponent<Base>();
  });
  EXPECT_EQ(steps, 1);
  all.clear();
  n->ForEachComponent<Base>([&](Base* x) { all.push_back(x); });
  EXPECT_EQ(all.size(), 3u);
}

TEST_F(ComponentLookupTest, SearchesBelowANodeFollowActivityAndReparenting) {
  Node* top = scenes.CreateNode("top");
  Node* middle = top->CreateChild("middle");
  Node* leaf = middle->CreateChild("leaf");
  Node* elsewhere = scenes.CreateNode("elsewhere");
  auto* b = leaf->AddComponent<Base>();
  std::vector<Base*> found;

  EXPECT_EQ(top->GetComponentInChildren<Base>(), b);
  middle->SetActive(false);
  EXPECT_EQ(top->GetComponentInChildren<Base>(), nullptr);
  EXPECT_EQ(top->GetComponentInChildren<Base>(true), b);
  top->GetComponentsInChildren(found);
  EXPECT_TRUE(found.empty());
  middle->SetActive(true);
  EXPECT_EQ(top->GetComponentInChildren<Base>(), b);

  leaf->SetParent(elsewhere);
  EXPECT_EQ(top->GetComponentInChildren<Base>(true), nullptr);
  EXPECT_EQ(elsewhere->GetComponentInChildren<Base>(), b);
  EXPECT_EQ(leaf->GetComponentInParent<Base>(), b);
  EXPECT_EQ(scenes.FindComponent<Base>(), b);

  elsewhere->SetActive(false);
  EXPECT_EQ(leaf->GetComponentInChildren<Base>(), nullptr);  // its parent is off
  EXPECT_EQ(scenes.FindComponent<Base>(false), nullptr);
  elsewhere->SetActive(true);

  auto* o = elsewhere->AddComponent<Other>();
  EXPECT_EQ(leaf->GetComponentInParent<Other>(), o);
  o->Destroy();
  EXPECT_EQ(leaf->GetComponentInParent<Other>(), nullptr);

  auto* second = elsewhere->AddComponent<Derived>();
  found.clear();
  elsewhere->GetComponentsInChildren(found);
  EXPECT_EQ(found, (std::vector<Base*>{second, b}));
}

}  // namespace
