/*
 * Has the save read again through a hook, then loads Game after a pause. The read comes first so
 * that the new record is in place when the scene is built. A std::exception from it is logged and
 * the load still follows.
 */
#include "game/core/SaveReloadProcess.h"

#include <exception>
#include <string>

#include "engine/io/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Core.h"
#include "game/core/ScenesLoader.h"

namespace {

void ReloadLog(const std::string& text) {
  engine::Log::Info("[SaveReloadProcess] " + text);
}

void GuardedReloadStep(const char* what, const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[SaveReloadProcess] ") + what + " failed: " + e.what());
  }
}

}  // namespace

void SaveReloadProcess::Start() {
  if (Core::Slots.reloadSave) {
    ReloadLog("the save is read again");
    GuardedReloadStep("reading the save", Core::Slots.reloadSave);
  } else {
    ReloadLog("the save is read again (pass-through)");
  }
  engine::SceneManager* scenes = GetNode().Scenes();
  // Captures the scene manager alone, not this component.
  Core::WaitBefore(kPauseSeconds, [scenes] {
    ReloadLog("load Game");
    if (scenes) scenes->LoadScene(ScenesLoader::Game);
    if (Core::Slots.uiStateGame) GuardedReloadStep("UI state Game", Core::Slots.uiStateGame);
  });
}
