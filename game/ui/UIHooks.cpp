/*
 * Lends the windows one shared table of callbacks and events, with answers of its own for the time
 * before the board has filled them in. A Call helper runs its callback when one is set; otherwise
 * the board helpers work from the current planet's save, and the rest return a neutral value such
 * as zero. The save-based answers share one count of entities per epoch, so buying a creature and
 * spawning a bubble obey the same room rule. Epoch selection without a board is kept in a static
 * field and announced through the event.
 */
#include "game/ui/UIHooks.h"

#include <algorithm>

#include "game/config/GameData.h"
#include "game/core/Core.h"
#include "game/state/PlayerData.h"
#include "game/state/StateHooks.h"
#include "game/state/StateServices.h"

UIHooks& UIHooks::Get() {
  static UIHooks hooks;
  return hooks;
}

// Callbacks are emptied one by one, so a hook added to the struct needs its own line here or it
// survives from one test to the next. The static selection is not part of the instance and is
// cleared separately.
void UIHooks::Reset() {
  UIHooks& h = Get();
  h.AddCreatureRandomPosition = {};
  h.EnoughSpaceForSpawn = {};
  h.SpawnBubble = {};
  h.TimeFromLastBubbleSpawn = {};
  h.BubbleSpawnPeriod = {};
  h.MoneySoftSpeed = {};
  h.SelectEpoch = {};
  h.SelectedEpochId = {};
  h.EpochSprite = {};
  h.OnMoneySoftSpeedUpdated.Clear();
  h.OnEpochSelected.Clear();
  h.ActivateTapChallenge = {};
  h.StartTapChallenge = {};
  h.RetryTapChallenge = {};
  h.DisableTapChallenge = {};
  h.GetTapChallengeStatus = {};
  h.OnTapChallengeScore.Clear();
  h.OnTapChallengeFinished.Clear();
  h.OnTapChallengeStarted.Clear();
  h.OnTapChallengeTap.Clear();
  h.SetupEventPlanet = {};
  h.StartCarnage = {};
  h.TrySpawnEventBubble = {};
  h.CarnageScore = {};
  h.CarnageModificator = {};
  h.CarnageProgress = {};
  h.CarnageSecondsLeft = {};
  h.OnCarnageScoreUpdated.Clear();
  h.OnCarnageLevelUpdated.Clear();
  h.OnCarnageStoped.Clear();
  h.SendGameEventEvent = {};
  h.SendInstagramMapButton = {};
  h.SendTutorialEvent = {};
  h.IsRewardedReady = {};
  h.ShowRewarded = {};
  h.OnRewardedReceived.Clear();
  h.OnRewardedFailedToShow.Clear();
  h.PeriodicAdsTrigger = {};
  h.IsAdOnScreen = {};
  h.PeriodicAdsDisableForSeconds = {};
  h.SendWelcomeBackShow = {};
  h.SendMissionEvent = {};
  h.SendSocialLink = {};
  h.ShowPrivacySettings = {};
  h.ShowCmpFromSettings = {};
  h.NeedShowCmpButton = {};
  h.HardMoneyBonusShow = {};
  h.SendMonsterEvent = {};
  h.SendVideoAdsAvailable = {};
  h.SendVideoAdsCancel = {};
  h.SendSlotSpinEvent = {};
  h.SendChestEvent = {};
  h.SpinsRestorePeriod = {};
  h.ChestCreatureId = {};
  h.IsIncomeBoosterActive = {};
  h.PlayUI = {};
  h.PlayClip = {};
  h.Vibrate = {};
  h.IsGameScene = {};
  selectedWithoutBoard_ = 0;
}

namespace {

// The epoch in which bubbles wait: the start epoch on an event planet, epoch 1 elsewhere.
int BubbleEpochOf(const PlanetSave& planet) {
  return planet.IsEvent() ? planet.StartEpoch() : 1;
}

}  // namespace

// Counts afresh from the save on each call. On an ordinary planet with 9 creatures of epoch 1, 2
// killable ones there and 3 bubbles, epoch 1 gives 14, while epoch 2 leaves the bubbles out.
int UIHooks::EntitiesInEpochOfSave(int epochId) {
  if (!StateServices::HasData()) return 0;
  const GameData& data = StateServices::Data();
  PlanetSave* planet = StateServices::Player().PlanetsSave.CurrentPlanet();
  if (planet == nullptr) return 0;
  int count = 0;
  for (int id : planet->creatures) {
    const EpochData* epoch = data.Epochs.FindByCreatureId(id);
    // A creature id that belongs to no configured epoch takes up no room anywhere.
    if (epoch != nullptr && epoch->id == epochId) ++count;
  }
  for (const auto& k : planet->killableCreatures)
    if (k.epochId == epochId) ++count;
  if (BubbleEpochOf(*planet) == epochId) count += planet->bubbles;
  return count;
}

// The comparison is strict because it asks about one more entity: with a limit of 16, a count of
// 15 still has room and 16 has none.
bool UIHooks::CallEnoughSpaceForSpawn(int epochId) const {
  if (EnoughSpaceForSpawn) return EnoughSpaceForSpawn(epochId);
  return EntitiesInEpochOfSave(epochId) < MAX_CREATURES;
}

bool UIHooks::CallAddCreatureRandomPosition(int creatureId, bool checkForEnoughSpace) const {
  if (AddCreatureRandomPosition) return AddCreatureRandomPosition(creatureId, checkForEnoughSpace);
  if (!StateServices::HasData()) return false;
  PlanetSave* planet = StateServices::Player().PlanetsSave.CurrentPlanet();
  const EpochData* epoch = StateServices::Data().Epochs.FindByCreatureId(creatureId);
  if (planet == nullptr || epoch == nullptr) return false;
  // The checks come before the save is touched, so a false result means nothing was added.
  if (checkForEnoughSpace && !CallEnoughSpaceForSpawn(epoch->id)) return false;
  planet->AddCreature(creatureId, true);
  // Raised after the creature is in the save, so that listeners who read the planet find it there.
  StateServices::Player().CallOnChanged();
  return true;
}

bool UIHooks::CallSpawnBubble(int epochId) const {
  if (SpawnBubble) return SpawnBubble(epochId);
  if (!CallEnoughSpaceForSpawn(epochId)) return false;
  // AddBubble takes no epoch: the id passed in matters only for the room check above.
  StateServices::Player().PlanetsSave.AddBubble();
  return true;
}

float UIHooks::CallTimeFromLastBubbleSpawn() const {
  return TimeFromLastBubbleSpawn ? TimeFromLastBubbleSpawn() : 0.0f;
}

float UIHooks::CallBubbleSpawnPeriod() const {
  return BubbleSpawnPeriod ? BubbleSpawnPeriod() : 0.0f;
}

BigInt UIHooks::CallMoneySoftSpeed() const {
  if (MoneySoftSpeed) return MoneySoftSpeed();
  // Without a board the income is counted over the planet's saved creatures.
  BigInt sum;
  if (!StateServices::HasData()) return sum;
  const GameData& data = StateServices::Data();
  PlayerData& player = StateServices::Player();
  PlanetSave* planet = player.PlanetsSave.CurrentPlanet();
  if (planet == nullptr) return sum;
  const PlanetData* planetData = data.Planets.FindPlanet(planet->planetId);
  if (planetData == nullptr) return sum;
  // Repeated ids count once per creature, and ids without a configuration entry add nothing.
  for (int id : planet->creatures)
    if (const CreatureData* c = data.Creatures.Get(id))
      sum = sum +
            c->GetSoftPerSecond(*planetData, StateHooks::Get().CallVipActive(), data.AppStore.vip);
  return sum;
}

void UIHooks::CallSelectEpoch(int epochId, bool animate) const {
  if (SelectEpoch) {
    SelectEpoch(epochId, animate);
    return;
  }
  // Without a board view the selection is only announced, so the epoch strip follows it.
  selectedWithoutBoard_ = epochId;
  Get().OnEpochSelected.Raise(epochId);
}

int UIHooks::CallSelectedEpochId() const {
  if (SelectedEpochId) return SelectedEpochId();
  // Stays 0 until a first selection is made without a board.
  return selectedWithoutBoard_;
}

bool UIHooks::CallIsGameScene() const {
  if (IsGameScene) return IsGameScene();
  return Core::Loader != nullptr && Core::Loader->IsGameScene();
}
