/*
 * Drives the components of two node trees, the persistent one and the scene's, through each frame.
 * Starts come first, then Update, LateUpdate and EndOfFrame, which frees what was destroyed and
 * then carries out a pending scene load. ForEachLive is the walk shared by the update passes and
 * the broadcasts, over a list rebuilt when Node's tree version has moved. Starting a component
 * moves that version, so it joins the Update that follows. Hooks can queue more work while a queue
 * is being handled, so queues are swapped out before they are walked.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/io/Log.h"

namespace engine {
namespace {
SceneManager* g_current = nullptr;

// Only gathers the subtree's components, parents before children, and sets no flag; DestroyNow
// does that. The order gathered here is the order of the OnDestroy calls.
void MarkDestroyed(Node& n, std::vector<Component*>& comps) {
  for (auto& c : n.Components()) comps.push_back(c.get());
  for (size_t i = 0; i < n.ChildCount(); ++i) MarkDestroyed(*n.Child(i), comps);
}
}  // namespace

SceneManager::SceneManager()
    : persistentRoot_(std::make_unique<Node>("<persistent>")),
      sceneRoot_(std::make_unique<Node>("<scene>")) {
  persistentRoot_->hiddenRoot_ = this;
  sceneRoot_->hiddenRoot_ = this;
  g_current = this;
}

SceneManager::~SceneManager() {
  Shutdown();
  // A manager constructed later may have taken over as current, and must stay so when this one
  // goes.
  if (g_current == this) g_current = nullptr;
}

SceneManager* SceneManager::Current() {
  return g_current;
}

void SceneManager::Register(const std::string& name, Builder builder) {
  builders_[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) const {
  return builders_.count(name) > 0;
}

void SceneManager::LoadScene(const std::string& name, std::function<void()> onLoaded) {
  if (!builders_.count(name)) {
    Log::Error("no scene named '" + name + "'");
    return;
  }
  // One request is held at a time: a second call in the same frame replaces the first, whose
  // callback then never runs.
  pendingScene_ = name;
  pendingCallback_ = std::move(onLoaded);
}

Node* SceneManager::CreateNode(std::string name) {
  return sceneRoot_->CreateChild(std::move(name));
}

Node* SceneManager::AddNode(std::unique_ptr<Node> node) {
  return sceneRoot_->AddChild(std::move(node));
}

void SceneManager::MakePersistent(Node* node) {
  if (!node) return;
  // The whole top-level tree moves, not just the given node, because a node in the middle would
  // otherwise lose its parents.
  Node* top = node;
  while (top->Parent()) top = top->Parent();
  if (top->parent_ != persistentRoot_.get()) top->SetParent(persistentRoot_.get());
}

Node* SceneManager::Find(std::string_view path) const {
  if (Node* n = persistentRoot_->Find(path)) return n;
  return sceneRoot_->Find(path);
}

void SceneManager::CollectLive(Node& root, std::vector<Component*>& out) {
  // Checking the node's own flag is enough, since the walk goes down only through active parents
  // and an inactive node cuts off its subtree.
  if (!root.ActiveSelf()) return;
  for (auto& c : root.components_)
    if (c->live_ && c->started_ && !c->destroyed_) out.push_back(c.get());
  for (auto& ch : root.children_) CollectLive(*ch, out);
}

template <class F>
void SceneManager::ForEachLive(F&& f) {
  // The tree is walked again only when something the walk depends on changed since the last.
  if (liveVersion_ != Node::treeVersion_) {
    live_.clear();
    CollectLive(*persistentRoot_, live_);
    CollectLive(*sceneRoot_, live_);
    liveVersion_ = Node::treeVersion_;
  }
  // A snapshot, so that components created or moved during the pass wait for the next one;
  // nothing is freed before the end of the frame, so the pointers stay valid. Until a hook
  // changes the tree, every component of the snapshot is still active in the hierarchy.
  const uint64_t collected = liveVersion_;
  std::vector<Component*> list;
  // Borrows the buffer of the last pass to avoid allocating each frame. A pass begun from inside a
  // hook finds scratch_ empty and works on its own list, leaving this one untouched.
  list.swap(scratch_);
  list.assign(live_.begin(), live_.end());
  for (Component* c : list)
    if (c->live_ && !c->destroyed_ &&
        (Node::treeVersion_ == collected || c->node_->ActiveInHierarchy()))
      f(c);
  list.swap(scratch_);
}

namespace {
void LogFailure(const std::string& what, const std::exception* e) {
  Log::Error(what + " failed" + (e ? std::string(": ") + e->what() : std::string()));
}
template <class F>
void GuardedRun(const std::string& what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    LogFailure(what, &e);
  } catch (...) {
    LogFailure(what, nullptr);
  }
}
}  // namespace

void SceneManager::RunStarts() {
  // Skips the queue when it holds only disabled components; CallEnable sets the flag again when
  // one of them comes back.
  if (!startsPending_) return;
  while (!startQueue_.empty()) {
    std::vector<Component*> queue;
    // Start hooks may enable others and so append to startQueue_; walking a separate vector keeps
    // the iterators valid.
    queue.swap(startQueue_);
    for (Component* c : queue) {
      if (c->destroyed_ || c->started_) continue;
      if (!c->live_) {
        startQueue_.push_back(c);  // starts once it is enabled again
        continue;
      }
      // Set before the hook, so a Start that throws is logged and not repeated.
      c->started_ = true;
      c->startQueued_ = false;
      Node::TreeChanged();
      c->RunHook("Start", &Component::Start);
    }
    // Components enabled by a Start start in this same frame too; those waiting for activation
    // stay queued.
    if (std::all_of(startQueue_.begin(), startQueue_.end(), [](Component* c) { return !c->live_; }))
      break;
  }
  startsPending_ = false;
}

void SceneManager::RunUpdate() {
  ForEachLive([](Component* c) { c->RunHook("Update", &Component::Update); });
}

void SceneManager::RunLateUpdate() {
  ForEachLive([](Component* c) { c->RunHook("LateUpdate", &Component::LateUpdate); });
}

void SceneManager::BroadcastPause() {
  ForEachLive([](Component* c) { c->RunHook("OnPause", &Component::OnPause); });
}
void SceneManager::BroadcastResume() {
  ForEachLive([](Component* c) { c->RunHook("OnResume", &Component::OnResume); });
}
void SceneManager::BroadcastQuit() {
  ForEachLive([](Component* c) { c->RunHook("OnQuit", &Component::OnQuit); });
}

// Order matters: OnDisable runs while the subtree is still linked and unflagged, then everything
// is flagged, then OnDestroy runs for what was awoken. The queues drop their raw pointers before
// the memory goes.
void SceneManager::DestroyNow(Node* node) {
  if (node->ActiveInHierarchy()) node->PropagateActivation(false);
  std::vector<Component*> comps;
  MarkDestroyed(*node, comps);
  for (Component* c : comps) {
    c->destroyed_ = true;
    // Clears the cached lookups, so an OnDestroy hook searching its node no longer finds these
    // components.
    c->node_->ComponentsChanged();
  }
  std::function<void(Node&)> mark = [&](Node& n) {
    n.destroyed_ = true;
    for (auto& ch : n.children_) mark(*ch);
  };
  mark(*node);
  for (Component* c : comps)
    if (c->awoken_) c->RunHook("OnDestroy", &Component::OnDestroy);
  std::erase_if(startQueue_, [](Component* c) { return c->destroyed_; });
  std::erase_if(componentDestroyQueue_, [&](Component* c) {
    return std::find(comps.begin(), comps.end(), c) != comps.end();
  });
  // Takes ownership from the parent; the whole subtree is freed when this goes out of scope.
  std::unique_ptr<Node> owned = node->Detach();
}

void SceneManager::FlushDestroys() {
  // Repeats because OnDisable and OnDestroy hooks may destroy further nodes or components, which
  // go in this same flush.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Component*> compQueue;
    // Single components go before nodes. One that was destroyed together with its node is thus
    // already removed when DestroyNow gathers, and gets OnDestroy once.
    compQueue.swap(componentDestroyQueue_);
    for (Component* c : compQueue) {
      c->CallDisable();
      if (c->awoken_) c->RunHook("OnDestroy", &Component::OnDestroy);
      // Must come before the erase below, which frees the component and would leave a dangling
      // pointer in the queue.
      std::erase(startQueue_, c);
      Node* node = c->node_;
      std::erase_if(node->components_, [c](auto& p) { return p.get() == c; });
      node->ComponentsChanged();
    }
    std::vector<Node*> queue;
    queue.swap(destroyQueue_);
    // Only the top-most destroyed nodes are freed; their subtrees go with them.
    std::vector<Node*> tops;
    for (Node* n : queue) {
      bool ancestorQueued = false;
      // If A and its child B were both destroyed, B finds A flagged and is left out; freeing A
      // frees B, and a separate entry would point to freed memory.
      for (Node* p = n->parent_; p && !p->hiddenRoot_; p = p->parent_)
        if (p->destroyed_) ancestorQueued = true;
      if (!ancestorQueued) tops.push_back(n);
    }
    for (Node* n : tops) DestroyNow(n);
  }
}

void SceneManager::EndOfFrame() {
  FlushDestroys();
  if (pendingScene_.empty()) return;
  std::string name;
  // Emptied before any hook, builder or callback runs, so a load requested by one of them is kept
  // for the next EndOfFrame instead of being overwritten here.
  name.swap(pendingScene_);
  auto callback = std::move(pendingCallback_);
  pendingCallback_ = nullptr;
  while (sceneRoot_->ChildCount() > 0) DestroyNow(sceneRoot_->Child(sceneRoot_->ChildCount() - 1));
  // Handles what the hooks of the old scene queued, before the builder adds new nodes.
  FlushDestroys();
  activeScene_ = name;
  // The root is already active, so nodes the builder adds get Awake and OnEnable as they are
  // attached. If it throws, the nodes made so far stay and the callback still runs.
  GuardedRun("building the scene '" + name + "'", [&] { builders_[name](*sceneRoot_); });
  if (callback) GuardedRun("the load callback of the scene '" + name + "'", callback);
}

void SceneManager::Shutdown() {
  FlushDestroys();
  while (sceneRoot_->ChildCount() > 0) DestroyNow(sceneRoot_->Child(sceneRoot_->ChildCount() - 1));
  // Persistent nodes go after the scene's, so hooks of scene components can still reach them.
  // Children are taken from the end, and the count is read again each time because hooks may add
  // nodes.
  while (persistentRoot_->ChildCount() > 0)
    DestroyNow(persistentRoot_->Child(persistentRoot_->ChildCount() - 1));
  FlushDestroys();
}

}  // namespace engine
