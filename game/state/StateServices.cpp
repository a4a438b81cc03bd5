/*
 * Finds each shared object of the state at the moment it is asked for: first the pointer set here,
 * then Core's, then a default where there is one. The choice is not cached, so a new override or a
 * Core object created later takes effect on the next call, while a reference kept from before goes
 * on naming the old object. The pointers are not owned; an override must be cleared before its
 * object dies.
 */
#include "game/state/StateServices.h"

#include <stdexcept>

#include "engine/io/Preferences.h"
#include "engine/io/Random.h"
#include "game/core/Core.h"
#include "game/core/TimeManager.h"
#include "game/state/BoostersManager.h"
#include "game/state/PlayerData.h"
#include "game/state/StateHooks.h"

namespace {

PlayerData* g_player = nullptr;
const GameData* g_data = nullptr;
TimeManager* g_time = nullptr;
BoostersManager* g_boosters = nullptr;
engine::Preferences* g_prefs = nullptr;
engine::Random* g_random = nullptr;
// The owner key of the state's subscription to a clock's readings.
const int g_clockOwner = 0;

}  // namespace

PlayerData& StateServices::Player() {
  if (g_player) return *g_player;
  if (Core::Player) return *Core::Player;
  static PlayerData own;
  return own;
}

const GameData& StateServices::Data() {
  if (g_data) return *g_data;
  if (Core::GameData) return *Core::GameData;
  throw std::logic_error("The game's configuration has not been loaded");
}

bool StateServices::HasData() {
  return g_data != nullptr || Core::GameData != nullptr;
}

TimeManager& StateServices::Time() {
  if (g_time) return *g_time;
  if (Core::Time) return *Core::Time;
  static TimeManager own;
  static bool attached = false;
  // This clock never passes through SetTime, so it is attached on first use.
  if (!attached) {
    attached = true;
    AttachClock(own);
  }
  return own;
}

void StateServices::AttachClock(TimeManager& time) {
  // The address of g_clockOwner marks a clock as already attached; a second subscription would
  // repeat the window checks on each reading.
  if (time.onRead.IsSubscribed(&g_clockOwner)) return;
  // Player() is looked up on each call, so both handlers follow later SetPlayer and PlayerScope
  // changes.
  time.readyToRead = [] { return Player().Initialized; };
  time.onRead.Subscribe(&g_clockOwner, [&time] {
    PlayerTimers& timers = Player().Timers;
    if (timers.t0 == 0) timers.t0 = time.serverTime();
    StateHooks& hooks = StateHooks::Get();
    if (!hooks.CallIsUILoading()) {
      StateHooks::Call(hooks.CheckWelcomeBack);
      StateHooks::Call(hooks.CheckMoneyBox);
    }
  });
}

BoostersManager& StateServices::Boosters() {
  if (g_boosters) return *g_boosters;
  if (Core::Boosters) return *Core::Boosters;
  static BoostersManager own;
  return own;
}

engine::Preferences& StateServices::Prefs() {
  return g_prefs ? *g_prefs : Core::Prefs();
}

engine::Random& StateServices::Rng() {
  return g_random ? *g_random : engine::Random::Shared();
}

void StateServices::SetPlayer(PlayerData* player) {
  g_player = player;
}
void StateServices::SetData(const GameData* data) {
  g_data = data;
}
void StateServices::SetTime(TimeManager* time) {
  g_time = time;
  if (time) AttachClock(*time);
}
void StateServices::SetBoosters(BoostersManager* boosters) {
  g_boosters = boosters;
}
void StateServices::SetPreferences(engine::Preferences* prefs) {
  g_prefs = prefs;
}
void StateServices::SetRandom(engine::Random* random) {
  g_random = random;
}

// Saves the raw override rather than Player(), so a null comes back as null and Core's record is
// found again. Nested scopes must end in reverse order.
StateServices::PlayerScope::PlayerScope(PlayerData& player) : previous_(g_player) {
  g_player = &player;
}

StateServices::PlayerScope::~PlayerScope() {
  g_player = previous_;
}
