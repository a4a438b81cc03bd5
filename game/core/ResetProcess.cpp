/*
 * Runs the reset as a chain: Start wipes the keys and the save, NewGame follows after a pause, and
 * LoadGame after another, about 2 s after Start in all. What the hooks in Core::Slots throw is
 * logged by Guarded, so the later steps still follow.
 */
#include "game/core/ResetProcess.h"

#include "engine/io/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Core.h"
#include "game/core/ScenesLoader.h"

namespace {

void ResetLog(const std::string& text) {
  engine::Log::Info("[ResetProcess] " + text);
}

void Guarded(const char* what, const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[ResetProcess] ") + what + " failed: " + e.what());
  } catch (...) {
    engine::Log::Error(std::string("[ResetProcess] ") + what + " failed: unknown exception");
  }
}

void LoadGame(engine::SceneManager* scenes) {
  ResetLog("load Game");
  if (scenes) scenes->LoadScene(ScenesLoader::Game);
  if (Core::Slots.uiStateGame)
    Guarded("UI state Game", Core::Slots.uiStateGame);
  else
    ResetLog("UI state Game (pass-through)");
}

void NewGame(engine::SceneManager* scenes) {
  if (Core::Slots.newGame) {
    ResetLog("new game");
    Guarded("new game", Core::Slots.newGame);
  } else {
    ResetLog("new game (pass-through)");
  }
  // Scheduled whether or not a newGame hook is set, so the chain reaches Game either way.
  Core::WaitBefore(ResetProcess::kPauseSeconds, [scenes] { LoadGame(scenes); });
}

}  // namespace

void ResetProcess::Start() {
  ResetLog("local keys and save file deleted");
  Guarded("deleting the local keys", [] {
    Core::DeleteAllLocalKeys();
    for (const char* key : kResetOnlyKeys) Core::Prefs().DeleteKey(key);
  });
  // A deleteSaveFiles hook takes over the deletion entirely; the plain file is removed here only
  // without one.
  if (Core::Slots.deleteSaveFiles) {
    Guarded("deleting the save", Core::Slots.deleteSaveFiles);
  } else {
    engine::DataFolder& folder = Core::Folder();
    // A save that was never written is no error, hence the test.
    if (folder.Exists(kSaveFile)) {
      engine::FileResult deleted = folder.Delete(kSaveFile);
      if (!deleted.ok) engine::Log::Error("[ResetProcess] the save file stays: " + deleted.error);
    }
  }
  // Fetched now and captured by value, so the delayed steps never touch this component.
  engine::SceneManager* scenes = GetNode().Scenes();
  Core::WaitBefore(kPauseSeconds, [scenes] { NewGame(scenes); });
}
