#pragma once
// A named object of a scene: an active flag, a parent and children, a 2D transform with a depth
// (z), and components. Nodes own their children and components. Destroy() is deferred to the end
// of the frame, so pointers stay valid for the rest of the frame in which it was called.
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
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
    for (auto& ch : children_) ch->GetComponentsInChildren(out, includeInactive);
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
};

}  // namespace engine
