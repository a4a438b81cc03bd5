#pragma once
// Scenes are named builders of node trees. Loading a scene is asynchronous: it happens at the end
// of the frame in which it was asked for, replaces every node of the current scene, keeps the
// persistent nodes, and then calls back. The scene manager also runs the component lifecycle of
// every node it holds (see Component.h for the order).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class SceneManager {
 public:
  using Builder = std::function<void(Node& sceneRoot)>;

  SceneManager();
  ~SceneManager();

  void Register(const std::string& name, Builder builder);
  bool IsRegistered(const std::string& name) const;
  // Loads at the end of this frame; onLoaded runs once the new scene's nodes exist and have
  // received Awake and OnEnable. An unknown name logs an error and calls nothing.
  void LoadScene(const std::string& name, std::function<void()> onLoaded = {});
  const std::string& ActiveSceneName() const { return activeScene_; }
  bool IsLoading() const { return !pendingScene_.empty(); }

  // The invisible roots: nodes created at the top of the scene live under SceneRoot(); nodes
  // made persistent move under PersistentRoot() and survive scene loads.
  Node& SceneRoot() { return *sceneRoot_; }
  Node& PersistentRoot() { return *persistentRoot_; }
  Node* CreateNode(std::string name);
  Node* AddNode(std::unique_ptr<Node> node);
  void MakePersistent(Node* node);

  // Finds "Top/Child/..." among persistent nodes first, then the scene's; inactive included.
  Node* Find(std::string_view path) const;
  template <class T>
  T* FindComponent(bool includeInactive = true) const {
    if (auto* t = persistentRoot_->GetComponentInChildren<T>(includeInactive)) return t;
    return sceneRoot_->GetComponentInChildren<T>(includeInactive);
  }
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = true) const {
    std::vector<T*> out;
    persistentRoot_->GetComponentsInChildren(out, includeInactive);
    sceneRoot_->GetComponentsInChildren(out, includeInactive);
    return out;
  }

  // The frame, as the engine's loop calls it.
  void RunStarts();
  void RunUpdate();
  void RunLateUpdate();
  void EndOfFrame();
  void BroadcastPause();
  void BroadcastResume();
  void BroadcastQuit();
  // Destroys every node, persistent ones included, with their OnDisable/OnDestroy hooks.
  void Shutdown();

  // The scene manager that the running engine uses (the most recently constructed one).
  static SceneManager* Current();

 private:
  friend class Node;
  friend class Component;

  void QueueStart(Component* c) {
    startQueue_.push_back(c);
    startsPending_ = true;
  }
  void QueueDestroy(Node* n) { destroyQueue_.push_back(n); }
  void QueueDestroy(Component* c) { componentDestroyQueue_.push_back(c); }
  void CollectLive(Node& root, std::vector<Component*>& out);
  void DestroyNow(Node* node);
  void FlushDestroys();
  template <class F>
  void ForEachLive(F&& f);

  std::unique_ptr<Node> persistentRoot_;
  std::unique_ptr<Node> sceneRoot_;
  std::map<std::string, Builder, std::less<>> builders_;
  std::string activeScene_;
  std::string pendingScene_;
  std::function<void()> pendingCallback_;
  std::vector<Component*> startQueue_;
  // Whether a queued component may be live: otherwise every one waits to be enabled and the
  // starts of the frame have nothing to do.
  bool startsPending_ = false;
  std::vector<Node*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  // The live components in update order as last collected, while Node's tree version stays
  // what it was then.
  std::vector<Component*> live_;
  uint64_t liveVersion_ = UINT64_MAX;
  std::vector<Component*> scratch_;
};

}  // namespace engine
