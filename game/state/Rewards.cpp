/*
 * Hands out a configured reward: Take switches on its type and passes the work to the player's
 * money, the booster shop or a planet's board. Creatures mostly go through AddCreatureToBoard,
 * which prefers the hook and falls back to the saved planet. Cases that need the current planet
 * give nothing when there is none.
 */
#include "game/state/Rewards.h"

#include <algorithm>
#include <vector>

#include "engine/io/Random.h"
#include "game/config/GameData.h"
#include "game/state/BoosterShop.h"
#include "game/state/PlayerData.h"
#include "game/state/StateHooks.h"
#include "game/state/StateServices.h"

namespace {

bool HasId(const std::vector<int>& list, int id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// The bonus replaces the old one and must be set first, because MaxSpinsNumber includes it. Adding
// the whole maximum fills any count of zero or more, as the grant is capped: with a maximum of 60,
// 15 plus 60 ends at 60.
void FillSpinsOffer(PlayerData& player, int bonus) {
  player.MaxSpinsBonus() = bonus;
  player.AddMoney(MoneyType::Spins, BigInt(player.MaxSpinsNumber()));
  player.SpinsUsed() = 0;
}

}  // namespace

void Rewards::AddCreatureToBoard(int creatureId) {
  StateHooks& hooks = StateHooks::Get();
  // When the hook is set it does the whole job; the saved planet is written directly only without
  // it.
  if (hooks.AddCreatureRandomPosition) {
    hooks.AddCreatureRandomPosition(creatureId, false);
    return;
  }
  if (PlanetSave* planet = StateServices::Player().PlanetsSave.CurrentPlanet())
    planet->AddCreature(creatureId, true);
}

bool Rewards::Take(const Reward& reward, const std::string& item, int creatureId) {
  PlayerData& player = StateServices::Player();
  StateHooks& hooks = StateHooks::Get();
  PlanetSave* current = player.PlanetsSave.CurrentPlanet();
  switch (reward.type) {
    case RewardType::MoneySoft:
      player.AddMoney(MoneyType::Soft, reward.value);
      break;
    case RewardType::MoneyHard:
      // Uses the form with an origin, so that gems from a reward reach the hard-money analytics.
      player.AddMoney(MoneyType::Hard, reward.value, GameCategory::empty,
                      hooks.CallCurrentGameScreen(), item);
      break;
    case RewardType::NoAds:
      player.NoAds = 1;
      break;
    case RewardType::MoneySoftBySoftSpeed: {
      BigInt income = hooks.CallMoneySoftSpeed();
      // A player without income would otherwise get nothing. A value of 600 pays 600 at income 0
      // and 3000 at income 5.
      if (income.IsZero()) income = BigInt(1);
      player.AddMoney(MoneyType::Soft, reward.value * income);
      break;
    }
    case RewardType::MaxCreature: {
      PlanetSave* planet = player.PlanetsSave.LastNotEventPlanet();
      // back() needs a collection with at least one entry.
      if (planet != nullptr && !planet->collection.empty()) {
        planet->AddCreature(planet->collection.back(), true);
        StateHooks::Call(hooks.UpdateCurrentPlanet);
      }
      break;
    }
    case RewardType::Vip:
      break;
    case RewardType::RandomCreatureFromCurrentEpoch: {
      if (current == nullptr) break;
      const EpochsData& epochs = StateServices::Data().Epochs;
      int selected = hooks.CallSelectedEpochId();
      // Candidates are the collected creatures of the selected epoch. If the collection is 3, 4,
      // 7, all of that epoch, 3 and 4 are kept; if only 7 belongs to it, 7 is kept. "Newest" means
      // last in the whole collection, so an epoch without that entry keeps all its creatures.
      std::vector<int> kept;
      const std::vector<int>& collection = current->collection;
      for (size_t i = 0; i < collection.size(); ++i) {
        const EpochData* epoch = epochs.FindByCreatureId(collection[i]);
        if (epoch == nullptr || epoch->id != selected) continue;
        // The newest discovery is only given when nothing older of the epoch is there.
        if (i + 1 == collection.size() && !kept.empty()) continue;
        kept.push_back(collection[i]);
      }
      if (!kept.empty()) {
        int pick = StateServices::Rng().Range(0, static_cast<int>(kept.size()));
        AddCreatureToBoard(kept[static_cast<size_t>(pick)]);
      }
      break;
    }
    case RewardType::BoosterIncomeX4:
      BoosterShop::Grant(BoosterType::IncomeX4, reward.valueInt);
      break;
    case RewardType::BoosterCreaturesDiscount:
      BoosterShop::Grant(BoosterType::CreaturesDiscount, reward.valueInt);
      break;
    case RewardType::Spins:
      player.AddMoney(MoneyType::Spins, BigInt(reward.valueInt));
      break;
    case RewardType::CreatureFromCollectionWithOffset:
      if (current != nullptr)
        AddCreatureToBoard(current->GetCollectionCreatureWithOffset(reward.valueInt));
      break;
    case RewardType::LastShopCreature:
      if (current != nullptr) {
        std::vector<int> available = current->GetAvailableForPurchaseCreatures();
        if (!available.empty()) AddCreatureToBoard(available.back());
      }
      break;
    case RewardType::BoosterIncomeX2:
      BoosterShop::Grant(BoosterType::Income, reward.valueInt);
      break;
    case RewardType::FirstCreatureOffer:
      // The only reward that uses the creatureId argument; it is given six times.
      for (int i = 0; i < 6; ++i) AddCreatureToBoard(creatureId);
      break;
    case RewardType::SkipEpochsOffer: {
      if (current == nullptr) break;
      const EpochsData& epochs = StateServices::Data().Epochs;
      // Unlocks the two epochs in order. Creatures and epochs already held are not added again,
      // and an id missing from the table is skipped.
      for (int epochId : {1, 2}) {
        const EpochData* epoch = epochs.FindById(epochId);
        if (epoch == nullptr) continue;
        for (int c : epoch->creatures)
          if (!HasId(current->collection, c)) current->collection.push_back(c);
        if (!HasId(current->epochs, epochId)) current->epochs.push_back(epochId);
        // Two copies of the last creature of epoch 2 go to the board, even if it was already
        // collected.
        if (epochId == 2 && !epoch->creatures.empty()) {
          AddCreatureToBoard(epoch->creatures.back());
          AddCreatureToBoard(epoch->creatures.back());
        }
      }
      // The collection and epoch lists were edited directly, which raises no notification by
      // itself.
      player.CallOnChanged();
      break;
    }
    case RewardType::SpinsOffer1:
      FillSpinsOffer(player, StateServices::Data().Gameplay.spinsOfferBonus1);
      break;
    case RewardType::SpinsOffer2: {
      const GameplayData& g = StateServices::Data().Gameplay;
      // FillSpinsOffer replaces the bonus, so the second offer passes the sum of both. With
      // bonuses of 10 and 20 the player ends at 30, whether or not the first offer was taken.
      FillSpinsOffer(player, g.spinsOfferBonus1 + g.spinsOfferBonus2);
      break;
    }
    case RewardType::MoneyEventSoft:
      // Away from an event planet this adds nothing, as Grant refuses event money there.
      player.AddMoney(MoneyType::EventSoft, reward.value);
      break;
  }
  // Returned for every type, also when a case found nothing to give, so it does not tell the
  // caller that a creature arrived.
  return true;
}
