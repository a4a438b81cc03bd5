#include "game/state/StateSetup.h"

#include <exception>
#include <string>

#include "engine/io/Log.h"
#include "game/core/Core.h"
#include "game/core/TimeManager.h"
#include "game/state/AuthManager.h"
#include "game/state/BoostersManager.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"
#include "game/state/TimersManager.h"

namespace {

template <class F>
void Fill(std::function<F>& slot, std::function<F> action) {
  if (!slot) slot = std::move(action);
}

}  // namespace

void InstallStateIntoCore() {
  // The record exists from the start, as Core's static state; loading fills it.
  static PlayerData player;
  if (!Core::Player) Core::Player = &player;

  CoreSlots& s = Core::Slots;
  Fill<void()>(s.subscribeSaveHandler, [] {
    // The save follows the record itself: every change is written at once.
    Core::Player->OnChanged.Subscribe(&Core::Slots, [] {
      if (!Core::Auth) return;
      try {
        Core::Auth->SaveLocal();
      } catch (const std::exception& e) {
        engine::Log::Error(std::string("[Auth] writing the save failed: ") + e.what());
      }
    });
  });
  Fill<void()>(s.createAuth, [] { Core::Auth = Core::CreateInstance<AuthManager>(); });
  Fill<void()>(s.createTime, [] {
    Core::Time = Core::CreateInstance<TimeManager>();
    if (Core::Time) StateServices::AttachClock(*Core::Time);
  });
  Fill<void()>(s.createTimers, [] { Core::Timers = Core::CreateInstance<TimersManager>(); });
  Fill<void()>(s.createBoosters, [] { Core::Boosters = Core::CreateInstance<BoostersManager>(); });
  Fill<void()>(s.initTimers, [] {
    if (Core::Timers) Core::Timers->Init();
  });
  Fill<void()>(s.initBoosters, [] {
    if (Core::Boosters) Core::Boosters->Init();
  });
  Fill<void()>(s.loadPlayer, [] {
    if (Core::Auth) Core::Auth->LoadLocal();
  });
  Fill<void()>(s.saveLocal, [] {
    if (Core::Auth) Core::Auth->SaveLocal();
  });
  Fill<bool()>(s.isPlayerInitialized, [] { return Core::Player && Core::Player->Initialized; });
  // The writer may still hold a save in flight, and the backup would bring the old game back.
  // Until the new game starts the old record must not be written again: a timer stepping during
  // the reset's wait would put the old save back, and the new game's first write would then
  // keep it as the backup. An uninitialised record is never saved and its timers stand still.
  Fill<void()>(s.deleteSaveFiles, [] {
    if (Core::Auth) Core::Auth->DeleteSaveFiles();
    if (Core::Player) Core::Player->Initialized = false;
  });
  Fill<void()>(s.reloadSave, [] {
    if (Core::Auth) Core::Auth->LoadLocal();
    if (Core::Player && Core::Player->Initialized) Core::Player->CallOnChanged();
  });
  Fill<void()>(s.newGame, [] {
    Core::Player->DefaultStart();
    Core::Player->CallOnChanged();
  });
}
