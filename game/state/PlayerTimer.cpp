#include "game/state/PlayerTimer.h"

#include <string>

#include "engine/io/Log.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"

namespace {

// 64-bit arithmetic that wraps around like the game's saved numbers always have, instead of
// being undefined for a damaged value read from a file.
int64_t Add(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
int64_t Sub(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
int64_t Mul(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

}  // namespace

void PlayerTimer::AddSeconds(int64_t seconds) {
  tTargetSeconds = Add(tTargetSeconds, seconds);
  tSeconds = Add(tSeconds, seconds);
  StateServices::Player().CallOnChanged();
}

void PlayerTimer::MinusSeconds(int seconds) {
  tMinusSeconds = Add(tMinusSeconds, seconds);
  StateServices::Player().CallOnChanged();
}

void PlayerTimer::InitializeStartTime(int64_t now) {
  if (tStart == 0) {
    int64_t before = tStart;
    lastTUpdate = now;
    tStart = Sub(now, Mul(Sub(tTargetSeconds, tSeconds), kTicksPerSecond));
    engine::Log::Info("InitializeStartTime " + std::to_string(before) + " " +
                      std::to_string(tStart));
  }
  StateServices::Player().CallOnChanged();
}

void PlayerTimer::StepServerTime(int64_t currTicks) {
  lastTUpdate = currTicks;
  // Integer division truncates toward zero, as the clock's elapsed seconds always have.
  tSeconds = Sub(tTargetSeconds, Sub(currTicks, tStart) / kTicksPerSecond);
  StateServices::Player().CallOnChanged();
}

void PlayerTimer::Step(int64_t tStep) {
  tSeconds = Sub(tSeconds, tStep);
  StateServices::Player().CallOnChanged();
}
