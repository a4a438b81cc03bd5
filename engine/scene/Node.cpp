/*
 * Keeps the tree of nodes in step with the lifecycle of their components. Changes of activity,
 * whether by flag, parent or a newly attached component, end in CallAwake and CallEnable or in
 * CallDisable, and PropagateActivation carries them through a subtree. A node is active only if
 * its own flag and those of its ancestors are set up to a hidden root, which also leads to the
 * SceneManager. Structural changes raise a shared tree version that tells the manager to collect
 * live components again. Destroy only flags and queues; the manager frees the objects later.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/io/Log.h"
#include "engine/scene/SceneManager.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive node only the flag is stored; PropagateActivation acts on it when the node
  // becomes active.
  if (!node_ || !node_->ActiveInHierarchy()) return;
  if (enabled) {
    CallAwake();
    CallEnable();
  } else {
    CallDisable();
  }
}

bool Component::IsActiveAndEnabled() const {
  return live_ && !destroyed_ && node_ && node_->ActiveInHierarchy();
}

void Component::Destroy() {
  if (destroyed_) return;
  // The flag takes effect at once: lookups skip the component and no further Update reaches it,
  // while the object itself stays until the manager empties its queue.
  destroyed_ = true;
  if (node_) node_->ComponentsChanged();
  if (SceneManager* s = node_ ? node_->Scenes() : nullptr) s->QueueDestroy(this);
}

void Component::RunHook(const char* hook, void (Component::*fn)()) {
  try {
    (this->*fn)();
  } catch (const std::exception& e) {
    Log::Error(std::string(hook) + " of a component on '" + node_->Path() +
               "' failed: " + e.what());
  } catch (...) {
    Log::Error(std::string(hook) + " of a component on '" + node_->Path() + "' failed");
  }
}

void Component::CallAwake() {
  if (awoken_) return;
  // Set before the hook runs, so an Awake that toggles its own node or throws is not run a second
  // time.
  awoken_ = true;
  RunHook("Awake", &Component::Awake);
}

void Component::CallEnable() {
  if (!enabled_ || live_ || destroyed_) return;
  if (!node_->ActiveInHierarchy()) return;  // Awake may have switched the node off
  // Set before the hook, so that an OnEnable which disables its own component still gets the
  // matching OnDisable from CallDisable.
  live_ = true;
  Node::TreeChanged();
  RunHook("OnEnable", &Component::OnEnable);
  if (!started_) {
    if (SceneManager* s = node_->Scenes()) {
      // A component disabled before its Start keeps its place in the queue. Enabling it again must
      // not add a second entry, only wake the queue through startsPending_.
      if (!startQueued_) {
        startQueued_ = true;
        s->QueueStart(this);
      }
      s->startsPending_ = true;  // queued before, waiting to be enabled
    }
  }
}

void Component::CallDisable() {
  if (!live_) return;
  live_ = false;
  Node::TreeChanged();
  RunHook("OnDisable", &Component::OnDisable);
}

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() = default;

bool Node::ActiveInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_) {
    if (!n->activeSelf_) return false;
    if (n->hiddenRoot_) return true;
  }
  return false;  // not (yet) part of a scene
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Activity is compared before and after: under an inactive parent the flag changes but no hook
  // runs.
  bool was = ActiveInHierarchy();
  activeSelf_ = active;
  TreeChanged();
  bool now = ActiveInHierarchy();
  if (was != now) PropagateActivation(now);
}

void Node::PropagateActivation(bool active) {
  // Hooks may add or remove components and children; walk over copies.
  std::vector<Component*> comps;
  comps.reserve(components_.size());
  for (auto& c : components_) comps.push_back(c.get());
  for (Component* c : comps) {
    if (c->destroyed_) continue;
    if (active) {
      // A hook may have switched this node off again; the remaining components then get neither
      // Awake nor OnEnable.
      if (!ActiveInHierarchy()) break;
      c->CallAwake();
      c->CallEnable();
    } else {
      c->CallDisable();
    }
  }
  std::vector<Node*> kids;
  kids.reserve(children_.size());
  for (auto& ch : children_) kids.push_back(ch.get());
  for (Node* ch : kids) {
    // A child whose own flag is off was inactive before and stays so, and one that a hook moved
    // elsewhere has been handled by that move.
    if (ch->parent_ != this || !ch->activeSelf_) continue;
    if (active && !ActiveInHierarchy()) break;
    ch->PropagateActivation(active);
  }
}

Node* Node::Parent() const {
  if (!parent_ || parent_->hiddenRoot_) return nullptr;
  return parent_;
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  auto& v = parent_->children_;
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& v = parent_->children_;
  int from = SiblingIndex();
  // The index is the final position, counted after removal. Moving A to 2 in A B C D leaves B C D,
  // then B C A D. Indexes out of range go to the nearest end.
  int to = std::clamp(index, 0, static_cast<int>(v.size()) - 1);
  if (from == to) return;
  auto self = std::move(v[from]);
  v.erase(v.begin() + from);
  v.insert(v.begin() + to, std::move(self));
  TreeChanged();
}

void Node::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

Node* Node::CreateChild(std::string name) {
  return AddChild(std::make_unique<Node>(std::move(name)));
}

Node* Node::AddChild(std::unique_ptr<Node> child) {
  Node* raw = child.get();
  bool was = raw->ActiveInHierarchy();  // false: a detached node
  raw->parent_ = this;
  children_.push_back(std::move(child));
  TreeChanged();
  // Hooks run once the child is linked, so they can already reach its parents and the manager. A
  // subtree built while detached receives its Awake calls here.
  if (!was && raw->ActiveInHierarchy()) raw->PropagateActivation(true);
  return raw;
}

std::unique_ptr<Node> Node::Detach() {
  if (!parent_) return nullptr;
  auto& v = parent_->children_;
  auto it = std::find_if(v.begin(), v.end(), [this](auto& p) { return p.get() == this; });
  std::unique_ptr<Node> self = std::move(*it);
  v.erase(it);
  parent_ = nullptr;
  TreeChanged();
  return self;
}

void Node::SetParent(Node* parent, bool keepWorldPosition) {
  if (!parent) {
    SceneManager* s = Scenes();
    if (!s) return;
    parent = &s->SceneRoot();
  }
  // Putting a node under itself or its own descendant would cut a loop loose from the tree, so it
  // is refused. A node without a parent is refused too, since no owner holds it here; AddChild
  // takes those.
  if (parent == parent_ || parent == this || parent->IsChildOf(this) || !parent_) return;
  // Read before Detach, which clears parent_ and with it the chain these values are computed from.
  Affine2D world = WorldMatrix();
  Vec3 worldPos = Position();
  bool was = ActiveInHierarchy();
  std::unique_ptr<Node> self = Detach();
  parent_ = parent;
  parent->children_.push_back(std::move(self));
  TreeChanged();
  if (keepWorldPosition) {
    // Solves parent * local = world. With a parent at x = 10 scaled by 2, a node at world x = 14
    // gets local x = (14 - 10) / 2 = 2.
    Affine2D local = parent->WorldMatrix().Inverse() * world;
    localPosition_ = {local.tx, local.ty, worldPos.z - parent->Position().z};
    localRotation_ = local.RotationDegrees();
    localScale_ = local.Scale();
  }
  bool now = ActiveInHierarchy();
  // Comes last, so hooks see the new parent and the final transform. Moving between two active
  // parents runs no hooks.
  if (was != now) PropagateActivation(now);
}

bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = parent_; n; n = n->parent_)
    if (n == ancestor) return true;
  return false;
}

Node* Node::Find(std::string_view path) const {
  const Node* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "/A//B" finds the same node as "A/B", and an empty path returns
    // this node itself.
    if (part.empty()) continue;
    const Node* next = nullptr;
    for (auto& ch : cur->children_)
      if (ch->name_ == part && !ch->destroyed_) {
        next = ch.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<Node*>(cur);
}

Node* Node::FindDescendant(std::string_view name) const {
  for (auto& ch : children_) {
    if (ch->name_ == name && !ch->destroyed_) return ch.get();
    if (Node* n = ch->FindDescendant(name)) return n;
  }
  return nullptr;
}

std::string Node::Path() const {
  std::string p = name_;
  for (const Node* n = Parent(); n; n = n->Parent()) p = n->name_ + "/" + p;
  return p;
}

void Node::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->node_ = this;
  components_.push_back(std::move(c));
  ComponentsChanged();
  if (ActiveInHierarchy()) {
    raw->CallAwake();
    raw->CallEnable();
  }
}

void Node::Destroy() {
  if (destroyed_) return;
  // Only a manager can carry out the deferred removal, so a detached node is left unflagged and
  // remains with its owner.
  if (SceneManager* s = Scenes()) {
    destroyed_ = true;
    s->QueueDestroy(this);
  } else {
    Log::Warning("Destroy of node '" + name_ + "' that is not in a scene was ignored");
  }
}

Affine2D Node::LocalMatrix() const {
  return Affine2D::TRS({localPosition_.x, localPosition_.y}, localRotation_, localScale_);
}

Affine2D Node::WorldMatrix() const {
  Affine2D m = LocalMatrix();
  // Works upwards, putting each parent's matrix on the left. Parent() ends below the hidden root,
  // so a transform set on that root has no effect.
  for (const Node* n = Parent(); n; n = n->Parent()) m = n->LocalMatrix() * m;
  return m;
}

Vec3 Node::Position() const {
  Affine2D m = WorldMatrix();
  float z = localPosition_.z;
  for (const Node* n = Parent(); n; n = n->Parent()) z += n->localPosition_.z;
  return {m.tx, m.ty, z};
}

void Node::SetPosition(Vec3 world) {
  Node* p = Parent();
  if (!p) {
    localPosition_ = world;
    return;
  }
  Vec2 local = p->WorldMatrix().Inverse().Apply({world.x, world.y});
  // Depth is a plain sum apart from the matrix: world z 5 under a parent at z 3 gives local z 2.
  localPosition_ = {local.x, local.y, world.z - p->Position().z};
}

SceneManager* Node::Scenes() const {
  for (const Node* n = this; n; n = n->parent_)
    if (n->hiddenRoot_) return n->hiddenRoot_;
  return nullptr;
}

}  // namespace engine
