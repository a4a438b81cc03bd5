/*
 * Binds each scene name to a function that fills the scene's root node. The content hooks are read
 * when such a function runs, not at registration, so a module may set its hook later. Each hook is
 * tested first because calling an empty std::function throws.
 */
#include "game/core/GameScenes.h"

#include "game/core/Core.h"
#include "game/core/ResetProcess.h"
#include "game/core/SaveReloadProcess.h"
#include "game/core/ScenesLoader.h"

void RegisterGameScenes(engine::SceneManager& scenes) {
  scenes.Register(ScenesLoader::First, [](engine::Node& root) {
    // Core is added before FirstContent runs, so that content finds the object in place.
    root.CreateChild("Core")->AddComponent<Core>();
    if (GameScenes::FirstContent) GameScenes::FirstContent(root);
  });
  scenes.Register(ScenesLoader::Preload, [](engine::Node& root) {
    if (GameScenes::PreloadContent) GameScenes::PreloadContent(root);
  });
  scenes.Register(ScenesLoader::Game, [](engine::Node& root) {
    if (GameScenes::GameContent) GameScenes::GameContent(root);
  });
  scenes.Register(ScenesLoader::ResetScene, [](engine::Node& root) {
    root.CreateChild("ResetProcess")->AddComponent<ResetProcess>();
    if (GameScenes::ResetContent) GameScenes::ResetContent(root);
  });
  scenes.Register(ScenesLoader::SaveReloadScene, [](engine::Node& root) {
    root.CreateChild("SaveReloadProcess")->AddComponent<SaveReloadProcess>();
  });
}
