/*
 * Completes a promise from a scheduled call; the lambda's copy shares the future's state.
 */
#include "engine/time/Task.h"

namespace engine {

Future<Unit> Delay(float seconds, bool unscaled) {
  Promise<Unit> p;
  Scheduler::After(seconds, [p]() mutable { p.SetValue(Unit{}); }, unscaled);
  return p.GetFuture();
}

}  // namespace engine
