/*
 * Ties a callback to a scene change: the engine receives a function that runs the callback
 * directly, or through the scheduler when waitTime is above 0. Call skips an empty callback and
 * logs what one throws.
 */
#include "game/core/ScenesLoader.h"

#include "engine/io/Log.h"
#include "engine/time/Scheduler.h"

namespace {
void Call(const std::string& scene, const ScenesLoader::OnSceneLoaded& callback) {
  if (!callback) return;
  try {
    callback();
  } catch (const std::exception& e) {
    engine::Log::Error("[ScenesLoader] after loading " + scene + ": " + e.what());
  } catch (...) {
    engine::Log::Error("[ScenesLoader] after loading " + scene + ": unknown exception");
  }
}
}  // namespace

void ScenesLoader::LoadScene(const std::string& name, OnSceneLoaded callback, float waitTime) {
  // Name and callback are held by value because the function runs after LoadScene's arguments may
  // be gone.
  scenes_.LoadScene(name, [name, callback = std::move(callback), waitTime] {
    if (waitTime > 0)
      engine::Scheduler::After(waitTime, [name, callback] { Call(name, callback); });
    else
      Call(name, callback);
  });
}
