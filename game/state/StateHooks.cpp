/*
 * Keeps the one shared set of hooks and gives the calls that go to Core when their hook is empty.
 */
#include "game/state/StateHooks.h"

#include "game/core/Core.h"

StateHooks& StateHooks::Get() {
  static StateHooks hooks;
  return hooks;
}

// Assigns into the shared object, so references taken from Get stay valid.
void StateHooks::Reset() { Get() = StateHooks{}; }

void StateHooks::CallWaitBefore(float seconds, std::function<void()> action) const {
  if (WaitBefore) {
    WaitBefore(seconds, std::move(action));
  } else {
    Core::WaitBefore(seconds, std::move(action));
  }
}

bool StateHooks::CallCoreInitialized() const {
  return CoreInitialized ? CoreInitialized() : Core::Initialized();
}

void StateHooks::CallDeleteAllLocalKeys() const {
  if (DeleteAllLocalKeys) {
    DeleteAllLocalKeys();
  } else {
    Core::DeleteAllLocalKeys();
  }
}
