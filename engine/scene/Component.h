#pragma once
// Behaviour attached to a Node. The engine calls the hooks below; a component overrides the ones
// it needs. The order, for one component:
//
//   Awake        once, when the component exists on a node that is active in the hierarchy
//                (at AddComponent, or later when the node first becomes active);
//   OnEnable     after Awake, and every time the component becomes active and enabled again;
//   Start        once, at the beginning of the first frame in which it is active and enabled,
//                before any Update of that frame;
//   Update       every frame, parents before children, siblings in order, persistent nodes
//                before the scene's;
//   LateUpdate   every frame, after every Update of the frame, in the same order;
//   OnDisable    when it stops being active and enabled (node deactivated, component disabled,
//                or just before OnDestroy);
//   OnDestroy    once, at the end of the frame in which its node (or it) was destroyed, only if
//                Awake ran.
//
// Application hooks go to every active and enabled component: OnPause when the application goes
// to the background, OnResume when it returns, OnQuit once when it is closing.
//
// An exception that escapes a hook is caught and logged with the hook and the node's path; the
// frame goes on with the next component. No exception crosses a frame boundary.
namespace engine {

class Node;

class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Node& GetNode() const { return *node_; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  // Removes the component at the end of the frame.
  void Destroy();
  bool IsDestroyed() const { return destroyed_; }

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnPause() {}
  virtual void OnResume() {}
  virtual void OnQuit() {}

 private:
  friend class Node;
  friend class SceneManager;

  void CallAwake();
  void CallEnable();
  void CallDisable();
  // Runs one hook of this component, logging what escapes it.
  void RunHook(const char* hook, void (Component::*fn)());

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable ran and OnDisable has not since
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;
};

}  // namespace engine
