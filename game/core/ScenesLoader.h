#pragma once
// ScenesLoader: Core's way of changing scenes. LoadScene replaces the current scene (at the end
// of the frame, the engine's way), waits waitTime more seconds of game time when waitTime is
// above 0, and then calls the callback. A callback that throws is logged; it does not leave the
// frame.
#include <functional>
#include <string>

#include "engine/scene/SceneManager.h"

class ScenesLoader {
 public:
  static constexpr const char* First = "First";
  static constexpr const char* Preload = "Preload";
  static constexpr const char* Game = "Game";
  // The scene of the full reset of progress.
  static constexpr const char* ResetScene = "ResetScene";
  // The scene of the game starting again on a save imported or restored while it ran.
  static constexpr const char* SaveReloadScene = "SaveReloadScene";

  using OnSceneLoaded = std::function<void()>;

  explicit ScenesLoader(engine::SceneManager& scenes) : scenes_(scenes) {}

  void LoadScene(const std::string& name, OnSceneLoaded callback, float waitTime = 0);
  // True while the active scene is "Game".
  bool IsGameScene() const { return scenes_.ActiveSceneName() == Game; }

 private:
  engine::SceneManager& scenes_;
};
