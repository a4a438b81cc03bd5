#pragma once
// The game's four scenes, registered with the engine's scene manager by RegisterGameScenes:
//   "First"       the Core object (start-up begins when it is made), then FirstContent;
//   "Preload"     PreloadContent: the loading screen and the window manager UICore;
//   "Game"        GameContent: the board;
//   "ResetScene"  the ResetProcess object (the full reset of progress), then ResetContent;
//   "SaveReloadScene"  the SaveReloadProcess object (the game again on an imported save).
// The content builders are filled by the modules that own the content; an empty one leaves the
// scene with only what is listed above.
#include <functional>

#include "engine/scene/SceneManager.h"

struct GameScenes {
  using Builder = std::function<void(engine::Node& sceneRoot)>;
  static inline Builder FirstContent;
  static inline Builder PreloadContent;
  static inline Builder GameContent;
  static inline Builder ResetContent;
};

void RegisterGameScenes(engine::SceneManager& scenes);
