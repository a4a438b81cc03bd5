#pragma once
// A named object of a scene: an active flag, a parent and children, a 2D transform with a depth
// (z), and components. Nodes own their children and components. Destroy() is deferred to the end
// of the frame, so pointers stay valid for the rest of the frame in which it was called.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class SceneManager;

class Node {
 public:
  explicit Node(std::string name = "Node");
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  // The parent node; nullptr for a node at the top of the scene (or of the persistent nodes).
  Node* Parent() const;
  size_t ChildCount() const { return children_.size(); }
  Node* Child(size_t i) const { return children_[i].get(); }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();

  // Makes a new child at the end of the children.
  Node* CreateChild(std::string name);
  // Takes ownership of a detached node (for example one built by a template).
  Node* AddChild(std::unique_ptr<Node> child);
  // Moves this node under another (nullptr: the top of the current scene). With
  // keepWorldPosition the world position, rotation and scale stay where they were.
  void SetParent(Node* parent, bool keepWorldPosition = false);
  bool IsChildOf(const Node* ancestor) const;

  // Finds a descendant by a path of names separated by '/', inactive nodes included.
  Node* Find(std::string_view path) const;
  // The first descendant with this name, depth first, inactive nodes included.
  Node* FindDescendant(std::string_view name) const;
  // "Root/Child/Grandchild" from the top of the scene.
  std::string Path() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // Lookups by type are remembered per node until its components change (one is added,
  // destroyed or removed), so the interface's layout pass, which asks every node for the same
  // few types every frame, pays for the type checks once.
  template <class T>
  T* GetComponent() const {
    size_t i = Lookup<T>();
    return static_cast<T*>(found_[i].component);
  }
  // Calls f(T*) for each component of type T on this node, in order, destroyed ones left out;
  // an f that returns bool stops the walk by returning false. Should f add, destroy or remove a
  // component of this node, the walk stops there.
  template <class T, class F>
  void ForEachComponent(F&& f) const {
    const void* type = TypeKey<T>();
    const uint64_t version = componentsVersion_;
    for (size_t i = Lookup<T>(); i < found_.size() && found_[i].type == type; ++i) {
      T* t = static_cast<T*>(found_[i].component);
      if (!t) return;
      if constexpr (std::is_same_v<decltype(f(t)), bool>) {
        if (!f(t)) return;
      } else {
        f(t);
      }
      if (componentsVersion_ != version) return;
    }
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    return FindInSubtree<T>(includeInactive);
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    CollectInSubtree(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->Parent())
      if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Destroys the node and its subtree at the end of the frame.
  void Destroy();
  bool IsDestroyed() const { return destroyed_; }

  // Transform. Positions are world units; rotation is degrees counter-clockwise; z is a depth
  // that adds up through parents (larger z is farther from the camera).
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  float LocalRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  Vec2 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec2 s) { localScale_ = s; }
  void SetLocalScale(float s) { localScale_ = {s, s}; }

  Affine2D LocalMatrix() const;
  Affine2D WorldMatrix() const;
  Vec3 Position() const;
  void SetPosition(Vec3 world);
  Vec2 LossyScale() const { return WorldMatrix().Scale(); }

  SceneManager* Scenes() const;

 private:
  friend class SceneManager;
  friend class Component;

  void Attach(std::unique_ptr<Component> c);
  std::unique_ptr<Node> Detach();
  // Calls Awake/OnEnable or OnDisable through the subtree after its activity changed.
  void PropagateActivation(bool active);
  bool IsHiddenRoot() const { return hiddenRoot_ != nullptr; }
  // The components changed: what the lookups found is forgotten.
  void ComponentsChanged() {
    found_.clear();
    ++componentsVersion_;
    TreeChanged();
  }
  // Something the scene managers' list of live components depends on changed: a node's active
  // flag, parent, children or their order, or a component added, removed, destroyed, enabled,
  // disabled or started.
  static void TreeChanged() { ++treeVersion_; }

  // One address per component type, standing in for it in found_.
  template <class T>
  static const void* TypeKey() {
    static const char key = 0;
    return &key;
  }
  // The index in found_ of the first match of T, looking T up if it is not there yet. The
  // matches of one type are consecutive; a type with none has one entry without a component.
  template <class T>
  size_t Lookup() const {
    const void* type = TypeKey<T>();
    for (size_t i = 0; i < found_.size(); ++i)
      if (found_[i].type == type) return i;
    size_t first = found_.size();
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed())
        found_.push_back({type, static_cast<void*>(t)});
    if (found_.size() == first) found_.push_back({type, nullptr});
    return first;
  }
  // A search through a subtree asks each node once, so it reads what earlier lookups found but
  // adds nothing to them (a search for each window type would give every node a long list).
  template <class T>
  T* FirstUncached() const {
    const void* type = TypeKey<T>();
    for (const Found& f : found_)
      if (f.type == type) return static_cast<T*>(f.component);
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
    return nullptr;
  }
  // Below the top of a search the node's own flag is enough: its parent was active.
  template <class T>
  T* FindInSubtree(bool includeInactive) const {
    if (auto* t = FirstUncached<T>()) return t;
    for (auto& ch : children_)
      if (includeInactive || ch->activeSelf_)
        if (auto* t = ch->FindInSubtree<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void CollectInSubtree(std::vector<T*>& out, bool includeInactive) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
    for (auto& ch : children_)
      if (includeInactive || ch->activeSelf_) ch->CollectInSubtree(out, includeInactive);
  }

  std::string name_;
  bool activeSelf_ = true;
  bool destroyed_ = false;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec2 localScale_{1, 1};
  SceneManager* hiddenRoot_ = nullptr;  // set only on the scene manager's two root nodes
  struct Found {
    const void* type;
    void* component;  // a T*, or nullptr: no component of the type
  };
  mutable std::vector<Found> found_;
  uint64_t componentsVersion_ = 0;
  inline static uint64_t treeVersion_ = 0;
};

}  // namespace engine
