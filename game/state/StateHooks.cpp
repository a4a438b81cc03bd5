#include "game/state/StateHooks.h"

#include "engine/time/Scheduler.h"

StateHooks& StateHooks::Get() {
  static StateHooks hooks;
  return hooks;
}

void StateHooks::Reset() { Get() = StateHooks{}; }

void StateHooks::CallWaitBefore(float seconds, std::function<void()> action) const {
  if (WaitBefore) {
    WaitBefore(seconds, std::move(action));
  } else {
    engine::Scheduler::After(seconds, std::move(action));
  }
}
