/*
 * Answers the board's questions about the current planet, its content and its upgrades by asking
 * StateServices afresh at each call, so no planet pointer is held between calls. The planet
 * lookups build on CurrentPlanet and give null, false or 0 when it finds none. The tutorial
 * functions share one in-memory record: a read first brings it in line with the preference store,
 * and writing it back is a separate step.
 */
#include "game/board/BoardContext.h"

#include "game/config/GameData.h"
#include "game/config/GameSettings.h"
#include "game/core/Core.h"
#include "game/core/PrefKeys.h"
#include "game/state/BoostersManager.h"
#include "game/state/PlanetSave.h"
#include "game/state/PlayerData.h"
#include "game/state/StateHooks.h"
#include "game/state/StateServices.h"

namespace board {

PlayerData& Player() {
  return StateServices::Player();
}
const GameData& Data() {
  return StateServices::Data();
}
BoostersManager& Boosters() {
  return StateServices::Boosters();
}
engine::Random& Rng() {
  return StateServices::Rng();
}

PlanetSave* CurrentPlanet() {
  return Player().PlanetsSave.CurrentPlanet();
}

const PlanetData* CurrentPlanetData() {
  PlanetSave* p = CurrentPlanet();
  if (!p || !StateServices::HasData()) return nullptr;
  return Data().Planets.FindPlanet(p->planetId);
}

bool IsEventPlanet() {
  PlanetSave* p = CurrentPlanet();
  return p && p->IsEvent();
}

const GameEventData* CurrentEvent() {
  PlanetSave* p = CurrentPlanet();
  if (!p || !p->IsEvent() || !StateServices::HasData()) return nullptr;
  return Data().GameEvents.FindByPlanetId(p->planetId);
}

int UpgradeTotal(UpgradeType type) {
  PlanetSave* p = CurrentPlanet();
  if (!p || !StateServices::HasData()) return 0;
  const GameData& data = Data();
  UpgradeType resolved = type;
  // Without a TapChallengeMergeBonus row, the MergeBonus row supplies the values, while the
  // progress read below stays that of the type asked for.
  if (type == UpgradeType::TapChallengeMergeBonus && !data.Upgrades.Find(type)) {
    resolved = UpgradeType::MergeBonus;
  }
  const UpgradeData* upgrade = nullptr;
  // A throw here is not the end: Find then has the last word, and its null becomes 0.
  try {
    upgrade = &data.UpgradeByType(resolved);
  } catch (const std::exception&) {
    upgrade = data.Upgrades.Find(resolved);
  }
  if (!upgrade) return 0;
  return upgrade->TotalValue(p->GetUpgradeProgress(type).RealUpgradeIndex());
}

int EnemiesLevel() {
  return UpgradeTotal(UpgradeType::EnemiesLevel);
}

namespace {

// The tutorial state lives here between the moments it is worth keeping: the frame counts of
// the paced phase would otherwise rewrite the preference file every frame. It belongs to the
// preference store it was read from: a store swapped, or its value changed behind our back (a
// reset of progress deletes every key), is read afresh.
struct TutorialMemory {
  const engine::Preferences* from = nullptr;
  int stored = Tutorial::NotStored;
  int state = Tutorial::NotStored;
};

TutorialMemory& Memory() {
  static TutorialMemory memory;
  return memory;
}

}  // namespace

int TutorialState() {
  TutorialMemory& m = Memory();
  engine::Preferences& prefs = StateServices::Prefs();
  int stored = prefs.GetInt(PrefKeys::kTutorialState, Tutorial::NotStored);
  // The first read lands here because from starts null. If memory holds 5 over a stored 3 and the
  // key then reads anything but 3, the 5 is dropped.
  if (m.from != &prefs || stored != m.stored) {
    m.from = &prefs;
    m.stored = stored;
    m.state = stored;
  }
  return m.state;
}

void SetTutorialState(int state) {
  SetTutorialStateUnstored(state);
  StoreTutorialState();
}

void SetTutorialStateUnstored(int state) {
  // Syncs memory with the store first; otherwise the next read could find a mismatch and overwrite
  // the state set here.
  TutorialState();
  Memory().state = state;
}

void StoreTutorialState() {
  TutorialMemory& m = Memory();
  engine::Preferences& prefs = StateServices::Prefs();
  // NotStored is never written, and an unchanged state costs no write.
  if (m.from != &prefs || m.state == Tutorial::NotStored || m.state == m.stored) return;
  prefs.SetInt(PrefKeys::kTutorialState, m.state);
  m.stored = m.state;
}

void ReloadTutorialState() {
  // No live store has a null address, so the next read reloads even when the stored number is
  // unchanged.
  Memory().from = nullptr;
}

bool VipActive() {
  return StateHooks::Get().CallVipActive();
}

std::string CreaturePicture(int creatureId) {
  if (auto icon = Core::Settings().creaturesIcons.GetIcon(creatureId)) return *icon;
  return "emoji:\xE2\x9D\x93";
}

std::string KillablePicture(int killableId) {
  if (auto icon = Core::Settings().killableCreatureIcons.GetIcon(killableId)) return *icon;
  return "emoji:\xE2\x9D\x93";
}

}  // namespace board
