// The component lifecycle and scene loading, run on a scene manager without a backend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"

using namespace engine;

namespace {

// Where every Recorder writes its events. The fixture points it at its own vector for the length
// of one test. Recorder::Log dereferences it unchecked, so no Recorder hook may run before SetUp
// or after TearDown has put it back to null.
std::vector<std::string>* g_events = nullptr;

// Writes one "tag.hook" entry per lifecycle call into the shared list. Since all recorders write
// to the same list, a single comparison checks both which hooks ran and how those of different
// components interleave.
class Recorder : public Component {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  // Runs after "Update" has been recorded, so whatever it sets off appears behind that entry. Left
  // empty, it is skipped.
  std::function<void(Recorder&)> onUpdate;

 protected:
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override {
    Log("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  void OnPause() override { Log("OnPause"); }
  void OnResume() override { Log("OnResume"); }
  void OnQuit() override { Log("OnQuit"); }

 private:
  void Log(const char* hook) { g_events->push_back(tag_ + "." + hook); }
  std::string tag_;
};

// Drives the manager by hand: nothing advances unless a test calls Frame, so each hook can be
// pinned to the call that caused it.
class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { g_events = &events; }
  void TearDown() override {
    // Hooks run by the shutdown still write through g_events, so the pointer may be cleared only
    // after it.
    scenes.Shutdown();
    g_events = nullptr;
  }

  // The four phases in loop order. Each is a pass over the whole scene, which is why all starts
  // come before the first update.
  void Frame() {
    scenes.RunStarts();
    scenes.RunUpdate();
    scenes.RunLateUpdate();
    scenes.EndOfFrame();
  }
  // Hands over the events and empties the list, so an expectation covers only what happened since
  // the last call. A bare Take() throws away the hooks of the setup.
  std::vector<std::string> Take() {
    auto e = events;
    events.clear();
    return e;
  }

  // Declared before the manager and therefore destroyed after it, so the list outlives the
  // components that write to it.
  std::vector<std::string> events;
  SceneManager scenes;
};

using Events = std::vector<std::string>;

TEST_F(SceneManagerTest, HooksRunInTheDocumentedOrder) {
  Node* n = scenes.CreateNode("a");
  // On an active node Awake and OnEnable run inside AddComponent, before any frame. Start waits
  // for the next RunStarts and comes once: the second frame below has none.
  n->AddComponent<Recorder>("a");
  EXPECT_EQ(Take(), (Events{"a.Awake", "a.OnEnable"}));
  Frame();
  EXPECT_EQ(Take(), (Events{"a.Start", "a.Update", "a.LateUpdate"}));
  Frame();
  EXPECT_EQ(Take(), (Events{"a.Update", "a.LateUpdate"}));
  scenes.BroadcastPause();
  scenes.BroadcastResume();
  scenes.BroadcastQuit();
  EXPECT_EQ(Take(), (Events{"a.OnPause", "a.OnResume", "a.OnQuit"}));
  // Only a request: the node still gets a full Update and LateUpdate in the coming frame, then
  // OnDisable and OnDestroy.
  n->Destroy();
  EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
  Frame();
  EXPECT_EQ(Take(), (Events{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(SceneManagerTest, ParentsUpdateBeforeChildrenAndAllUpdatesBeforeLateUpdates) {
  Node* p = scenes.CreateNode("p");
  p->AddComponent<Recorder>("p");
  Node* c = p->CreateChild("c");
  c->AddComponent<Recorder>("c");
  Node* q = scenes.CreateNode("q");
  q->AddComponent<Recorder>("q");
  Take();
  // The tree is walked depth first: p, then its child c, then the next root q. Each phase finishes
  // that walk before the next one begins.
  Frame();
  EXPECT_EQ(Take(), (Events{"p.Start", "c.Start", "q.Start", "p.Update", "c.Update", "q.Update",
                            "p.LateUpdate", "c.LateUpdate", "q.LateUpdate"}));
}

TEST_F(SceneManagerTest, InactiveNodeDefersAwakeUntilActivated) {
  Node* n = scenes.CreateNode("a");
  // Has to come before AddComponent, which would otherwise run Awake at once.
  n->SetActive(false);
  n->AddComponent<Recorder>("a");
  Frame();
  EXPECT_TRUE(Take().empty());
  n->SetActive(true);
  EXPECT_EQ(Take(), (Events{"a.Awake", "a.OnEnable"}));
  // Switched off before any frame ran, so Start is still owed. It comes in the first frame after
  // the node is active again, while Awake is not repeated.
  n->SetActive(false);
  EXPECT_EQ(Take(), (Events{"a.OnDisable"}));
  Frame();
  EXPECT_TRUE(Take().empty()) << "an inactive node gets no Start and no Update";
  n->SetActive(true);
  Frame();
  EXPECT_EQ(Take(), (Events{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(SceneManagerTest, DeactivatingAParentDisablesTheSubtreeButKeepsChildFlags) {
  Node* p = scenes.CreateNode("p");
  Node* c = p->CreateChild("c");
  c->AddComponent<Recorder>("c");
  Take();
  // The child's own flag stays true; only its state in the hierarchy changes. That is why
  // reactivating the parent brings the child back without a call on the child, and with OnEnable
  // alone, as it has already awoken.
  p->SetActive(false);
  EXPECT_EQ(Take(), (Events{"c.OnDisable"}));
  EXPECT_TRUE(c->ActiveSelf());
  EXPECT_FALSE(c->ActiveInHierarchy());
  p->SetActive(true);
  EXPECT_EQ(Take(), (Events{"c.OnEnable"}));
}

TEST_F(SceneManagerTest, ComponentCreatedDuringUpdateStartsNextFrame) {
  Node* n = scenes.CreateNode("a");
  auto* r = n->AddComponent<Recorder>("a");
  bool spawned = false;
  // The new node awakes inside a's Update, but this frame's RunStarts is already over. So b gets
  // neither Update nor LateUpdate yet; next frame its Start comes ahead of a.Update, because
  // starts are a pass of their own. The flag keeps the second frame from creating another b.
  r->onUpdate = [&](Recorder&) {
    if (spawned) return;
    spawned = true;
    scenes.CreateNode("b")->AddComponent<Recorder>("b");
  };
  Take();
  Frame();
  EXPECT_EQ(Take(), (Events{"a.Start", "a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
  Frame();
  EXPECT_EQ(Take(), (Events{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

// The list of components to update is kept between passes while nothing it depends on changes;
// each step changes one thing and checks the next frame.
TEST_F(SceneManagerTest, UpdatesFollowEveryChangeOfTheTreeBetweenAndDuringFrames) {
  Node* a = scenes.CreateNode("a");
  auto* ra = a->AddComponent<Recorder>("a");
  Node* b = scenes.CreateNode("b");
  auto* rb = b->AddComponent<Recorder>("b");
  Node* c = scenes.CreateNode("c");
  auto* rc = c->AddComponent<Recorder>("c");
  // An inactive parent, used further down to disable b by moving it rather than by touching its
  // own flags.
  Node* off = scenes.CreateNode("off");
  off->SetActive(false);
  // Uses up the starts, so that the frames compared below hold updates only.
  Frame();
  Take();
  Frame();
  EXPECT_EQ(Take(), (Events{"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate",
                            "c.LateUpdate"}));

  // Changes the order alone: the same three components stay active, now as c, a, b.
  c->SetSiblingIndex(0);
  Frame();
  EXPECT_EQ(Take(), (Events{"c.Update", "a.Update", "b.Update", "c.LateUpdate", "a.LateUpdate",
                            "b.LateUpdate"}));

  // OnDisable runs inside the call, ahead of the frame, and so leads the expected list. OnEnable
  // does the same on the way back.
  rb->SetEnabled(false);
  Frame();
  EXPECT_EQ(Take(),
            (Events{"b.OnDisable", "c.Update", "a.Update", "c.LateUpdate", "a.LateUpdate"}));
  rb->SetEnabled(true);
  Frame();
  EXPECT_EQ(Take(), (Events{"b.OnEnable", "c.Update", "a.Update", "b.Update", "c.LateUpdate",
                            "a.LateUpdate", "b.LateUpdate"}));

  // Parenting to an inactive node disables b although its own flags are untouched. Moving it back
  // to the root level enables it again.
  b->SetParent(off);
  Frame();
  EXPECT_EQ(Take(),
            (Events{"b.OnDisable", "c.Update", "a.Update", "c.LateUpdate", "a.LateUpdate"}));
  b->SetParent(nullptr);
  // A second change before the same frame: b has come back and a goes last, which gives c, b, a.
  a->SetAsLastSibling();
  Frame();
  EXPECT_EQ(Take(), (Events{"b.OnEnable", "c.Update", "b.Update", "a.Update", "c.LateUpdate",
                            "b.LateUpdate", "a.LateUpdate"}));

  // Switched off by an earlier component of the same pass: no Update for it in that pass.
  rc->onUpdate = [&](Recorder&) { a->SetActive(false); };
  // The switch happens in the middle of the pass: a.OnDisable falls between c.Update and b.Update,
  // a is skipped, and the walk still goes on to b.
  Frame();
  EXPECT_EQ(Take(),
            (Events{"c.Update", "a.OnDisable", "b.Update", "c.LateUpdate", "b.LateUpdate"}));
  // Without this, c would switch a off again in the next frame.
  rc->onUpdate = nullptr;
  a->SetActive(true);
  Frame();
  EXPECT_EQ(Take(), (Events{"a.OnEnable", "c.Update", "b.Update", "a.Update", "c.LateUpdate",
                            "b.LateUpdate", "a.LateUpdate"}));

  // Moved under a later node while both stay active: it updates after its new parent.
  c->SetParent(a);
  Frame();
  EXPECT_EQ(Take(), (Events{"b.Update", "a.Update", "c.Update", "b.LateUpdate", "a.LateUpdate",
                            "c.LateUpdate"}));
  // Back to the root level and to the front, so the next step starts from the order c, b, a.
  c->SetParent(nullptr);
  c->SetSiblingIndex(0);
  Frame();
  Take();

  // Destroying a single component takes it out of the updates at once, unlike destroying its node,
  // which still gets one more round. OnDisable and OnDestroy wait for the end of the frame in both
  // cases.
  ra->Destroy();
  Frame();
  EXPECT_EQ(Take(), (Events{"c.Update", "b.Update", "c.LateUpdate", "b.LateUpdate", "a.OnDisable",
                            "a.OnDestroy"}));
  // One more frame shows that the destroyed component's last hooks are not repeated.
  Frame();
  EXPECT_EQ(Take(), (Events{"c.Update", "b.Update", "c.LateUpdate", "b.LateUpdate"}));
}

TEST_F(SceneManagerTest, FindByPathAndTypeIncludesInactiveNodes) {
  Node* ui = scenes.CreateNode("UI");
  Node* win = ui->CreateChild("Windows")->CreateChild("Shop");
  // Inactive before the component is added, so the Recorder searched for below has never awoken.
  win->SetActive(false);
  win->AddComponent<Recorder>("shop");
  // A path given to the manager starts with a root node's name; one given to a node starts below
  // that node and leaves its own name out.
  EXPECT_EQ(scenes.Find("UI/Windows/Shop"), win);
  EXPECT_EQ(scenes.Find("UI/Windows/Nope"), nullptr);
  EXPECT_EQ(ui->Find("Windows/Shop"), win);
  EXPECT_EQ(win->Path(), "UI/Windows/Shop");
  // The argument decides whether components on inactive nodes count. The only Recorder sits on
  // one, so the answer turns on it alone.
  EXPECT_NE(scenes.FindComponent<Recorder>(true), nullptr);
  EXPECT_EQ(scenes.FindComponent<Recorder>(false), nullptr);
}

TEST_F(SceneManagerTest, LoadingASceneReplacesItsNodesKeepsPersistentOnesAndCallsBack) {
  // A scene is a function that fills the root it is handed. Its children are later found by their
  // own names, with no root name in front.
  scenes.Register("One",
                  [](Node& root) { root.CreateChild("one")->AddComponent<Recorder>("one"); });
  scenes.Register("Two",
                  [](Node& root) { root.CreateChild("two")->AddComponent<Recorder>("two"); });
  Node* keep = scenes.CreateNode("keep");
  keep->AddComponent<Recorder>("keep");
  scenes.MakePersistent(keep);
  bool loaded = false;
  // The callback writes to a local through a reference, so the load has to finish within this
  // test; the next Frame does that.
  scenes.LoadScene("One", [&] { loaded = true; });
  EXPECT_FALSE(loaded) << "loading is asynchronous";
  Frame();
  EXPECT_TRUE(loaded);
  EXPECT_EQ(scenes.ActiveSceneName(), "One");
  Take();
  scenes.LoadScene("Two");
  Frame();
  // Only presence and absence are checked, which leaves the order between tearing down the old
  // scene and building the new one open.
  Events e = Take();
  EXPECT_NE(std::find(e.begin(), e.end(), "one.OnDestroy"), e.end());
  EXPECT_NE(std::find(e.begin(), e.end(), "two.Awake"), e.end());
  EXPECT_EQ(std::find(e.begin(), e.end(), "keep.OnDestroy"), e.end());
  EXPECT_EQ(scenes.Find("one"), nullptr);
  EXPECT_NE(scenes.Find("two"), nullptr);
  // Comparing pointers shows that the very same node survived both loads, not a rebuilt one of
  // that name.
  EXPECT_EQ(scenes.Find("keep"), keep);
}

TEST_F(SceneManagerTest, TemplatesBuildFreshTreesThatAwakeWhenAdded) {
  Templates::Register("crate", [] {
    // This name does not last: the built tree carries the name it was registered under, "crate".
    auto n = std::make_unique<Node>("whatever");
    n->AddComponent<Recorder>("crate");
    n->CreateChild("lid");
    return n;
  });
  auto built = Templates::Build("crate");
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->Name(), "crate");
  EXPECT_TRUE(Take().empty()) << "a detached tree is not in a scene yet";
  // Ownership passes to the manager and built is null afterwards; a is a plain pointer into the
  // scene. Joining the scene is what runs Awake and OnEnable.
  Node* a = scenes.AddNode(std::move(built));
  // Builds and adds in one step. With the first crate this makes two Awake and OnEnable pairs, and
  // the lid, which has no Recorder, adds nothing.
  Node* b = Templates::Instantiate("crate", nullptr);
  EXPECT_NE(a, b);
  EXPECT_NE(a->Find("lid"), nullptr);
  EXPECT_EQ(Take(), (Events{"crate.Awake", "crate.OnEnable", "crate.Awake", "crate.OnEnable"}));
  EXPECT_EQ(Templates::Build("missing"), nullptr);
  // The registry is static and would carry "crate" over into later tests.
  Templates::Clear();
}

TEST_F(SceneManagerTest, ReparentingKeepsWorldPositionWhenAsked) {
  Node* a = scenes.CreateNode("a");
  a->SetLocalPosition({10, 0, 1});
  a->SetLocalScale(2);
  Node* b = scenes.CreateNode("b");
  b->SetLocalPosition({4, 6, 0});
  // Keeping the world position means solving for the local one: (4 - 10) / 2 = -3 in x, since the
  // parent sits at 10 with scale 2.
  b->SetParent(a, true);
  Vec3 p = b->Position();
  EXPECT_NEAR(p.x, 4, 1e-4);
  EXPECT_NEAR(p.y, 6, 1e-4);
  EXPECT_NEAR(b->LocalPosition().x, -3, 1e-4);
  EXPECT_EQ(b->Parent(), a);
  b->SetParent(nullptr);
  EXPECT_EQ(b->Parent(), nullptr);
}

}  // namespace

namespace {

// Counts before it throws, so the counter proves that the hook was entered even though it never
// returns normally.
class Thrower : public engine::Component {
 public:
  int updates = 0;

 protected:
  void Update() override {
    ++updates;
    throw std::runtime_error("broken creature");
  }
};

TEST(SceneManagerGuardTest, AThrowingHookIsLoggedAndTheFrameGoesOn) {
  engine::SceneManager scenes;
  auto* bad = scenes.CreateNode("bad")->AddComponent<Thrower>();
  // This one throws as well, despite its name, hence the two errors expected below. What matters
  // is that its Update is reached after the first has failed.
  auto* good = scenes.CreateNode("good")->AddComponent<Thrower>();
  std::vector<std::string> errors;
  // The listener fills a local vector by reference and must be removed before that vector goes
  // away. Each message is copied into a string, as the view need not outlive the call.
  int id = engine::Log::AddListener([&](engine::LogLevel l, std::string_view m) {
    if (l == engine::LogLevel::Error) errors.emplace_back(m);
  });
  // A component gets no Update before its Start, so leaving this out would keep both counters at
  // zero.
  scenes.RunStarts();
  EXPECT_NO_THROW(scenes.RunUpdate());
  engine::Log::RemoveListener(id);
  EXPECT_EQ(bad->updates, 1);
  EXPECT_EQ(good->updates, 1) << "the next component still runs";
  // Stops the test on a wrong count, since the next line indexes the vector.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "Update of a component on 'bad' failed: broken creature");
}

}  // namespace
