#pragma once
// PlanetSave: everything saved about one of the player's planets: the creatures on its board and
// in its box, its killable creatures, creature purchases (which drive creature prices), its own
// collection, its unlocked epochs, bubbles and bubble charges, upgrades, merge progress, event
// money and carnage state. The board writes each change through to it.
//
// Unless noted, an operation ends by raising the player's change notification, which saves.
// Operations that read "the current planet" use the player's PlanetsSave.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/config/Price.h"
#include "game/config/UpgradeType.h"
#include "game/numbers/BigInt.h"
#include "game/state/PlanetRecords.h"

struct UpgradeStep;

class PlanetSave {
 public:
  int planetId = 0;
  std::vector<int> creatures;  // one entry per creature on the board
  std::vector<KillableCreatureSave> killableCreatures;
  // Creatures that arrived in the box and were not placed yet; no list until the first one.
  std::optional<std::vector<int>> creaturesInBox;
  std::vector<CreaturesPurchaseSave> creaturePurchases;
  std::vector<int> collection;  // every creature ever obtained here, event creatures included
  std::vector<int> epochs;      // unlocked epochs; the first is the start epoch
  int bubbles = 0;
  int bubbleCharges = 0;
  // A deque, so that an entry handed out by GetUpgradeProgress stays valid when others are added.
  std::deque<UpgradeProgressData> upgradesProgress;
  int mergeProgress = 0;
  int mergeCount = 0;
  BigInt eventMoneySoft;  // saved as eventMoneySoftStr
  CarnageSave carnage;

  // The planet's entry in the planets table says so; false for an id the table lacks.
  bool IsEvent() const;
  int EventId() const;
  // The first unlocked epoch, or 1.
  int StartEpoch() const { return epochs.empty() ? 1 : epochs.front(); }

  // Creatures.
  void AddCreature(int id, bool inBox = false);
  void RemoveBoxCreature(int id);
  // The creatures the shop offers: the collection without its newest discoveries. The list is
  // the planet's own and is rebuilt at every call.
  const std::vector<int>& GetAvailableForPurchaseCreatures();
  int GetBankCreatureWithOffset(int offset);
  int GetCollectionCreatureWithOffset(int offset) const;

  // Prices of a creature on the current planet, with the discount booster applied.
  Price GetCreatureSoftPriceWithMultiplayer(int creatureId) const;
  Price GetCreatureHardPriceWithMultiplayer(int creatureId) const;
  int GetCreaturePurchasesSoft(int creatureId) const;
  int GetCreaturePurchasesHard(int creatureId) const;
  void AddCreaturePurchase(int creatureId, bool isSoft);

  // Killable creatures, by GUID. An unknown GUID is logged, reported and answered with 0/false.
  std::string AddKillableCreature(int id, int epochId, int hp, bool carnageMode);
  int GetKillableCreatureHp(const std::string& guid);
  int GetKillableCreatureMaxHp(const std::string& guid);
  bool UpdateKillableCreature(const std::string& guid, int hp);
  void RemoveKillableCreature(const std::string& guid);

  // Bubble charges of an event planet; these raise no notification.
  void AddBubbleCharges(int charges);
  int GetBubbleCharges() const { return bubbleCharges; }
  int GetMaxBubbleCharges() const;
  void RemoveBubbleCharge();

  // Progress. AddEpoch raises no notification.
  void AddEpoch(int epoch);
  void AddMergeProgress();
  int GetMergeProgress() const { return mergeProgress; }
  int GetMergeCount() const { return mergeCount; }
  // The entry of an upgrade kind (TapChallengeMergeBonus stands for MergeBonus while the tap
  // challenge is off), created at index 0 when missing.
  UpgradeProgressData& GetUpgradeProgress(UpgradeType type);
  void Upgrade(UpgradeType type, const UpgradeStep& step);
  bool HasAnyUpgradesAvailable() const;
  int GetAvailableUpgradesNumber() const;
  void CheckTapChallengeStatus();

  // After loading and for a new planet: repairs an event planet's merge count and unlocks the
  // tap challenge's merge bonus when due.
  void Init();

  // Used through PlanetsSave on the current planet.
  void RemoveCreature(int id);

  // The saved fields in file order, for SaveJsonWriter and SaveJsonReader alike.
  template <class Self, class Archive>
  static void Fields(Self& self, Archive& a) {
    a.Int("planetId", self.planetId);
    a.IntList("creatures", self.creatures);
    a.Records("killableCreatures", self.killableCreatures);
    a.OptionalIntList("creaturesInBox", self.creaturesInBox);
    a.Records("creaturePurchases", self.creaturePurchases);
    a.IntList("collection", self.collection);
    a.IntList("epochs", self.epochs);
    a.Count("bubbles", self.bubbles);
    a.Count("bubbleCharges", self.bubbleCharges);
    a.Records("upgradesProgress", self.upgradesProgress);
    a.Int("mergeProgress", self.mergeProgress);
    a.Count("mergeCount", self.mergeCount);
    a.BigText("eventMoneySoftStr", self.eventMoneySoft);
    a.Record("carnage", self.carnage);
    if constexpr (Archive::kReading) self.killableCreaturesById.clear();
  }

 private:
  KillableCreatureSave* FindKillable(const std::string& guid);
  void ReportMissingKillable(const char* action, const std::string& guid) const;
  void TakeFirstStep(UpgradeType type);

  std::unordered_map<std::string, size_t> killableCreaturesById;
  std::vector<int> availableForPurchase;
};
