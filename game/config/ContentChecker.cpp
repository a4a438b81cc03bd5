/*
 * Checks the game's content as a whole and gathers the problems as lines of text, so that one run
 * can show many of them. CheckContent loads the tables one by one, runs their index steps and
 * loads the settings; only if the tables and indexes succeeded does it go on to Checker, which
 * compares the tables with each other, and then to the names and the two scenes. All these parts
 * append to the same list of problems. RunContentCheck prints the outcome and turns it into a
 * return code.
 */
#include "game/config/ContentChecker.h"

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "game/config/GameData.h"
#include "game/config/GameSettings.h"
#include "game/config/JsonIn.h"

namespace {

std::string At(const std::string& list, size_t index) {
  return JsonIn::IndexPath(list, index);
}

// Compares tables that are already loaded and indexed, since its lookups go through the tables'
// own find methods. It keeps a reference and a pointer to what it is given and owns neither, so
// both must outlive it. The settings may be null, in which case the pictures are left out.
class Checker {
 public:
  Checker(const GameData& data, const GameSettings* settings) : d_(data), s_(settings) {}

  std::vector<std::string> Run() {
    CheckCreaturesAndEpochs();
    CheckKillableCreatures();
    CheckPlanetsAndEvents();
    CheckUpgrades();
    CheckAppStore();
    CheckMissions();
    CheckChest();
    CheckSlots();
    CheckInterstitialRewards();
    CheckOtherTables();
    if (s_) CheckPictures();
    // The list is moved out, not copied, so an object is good for one Run. The order of the calls
    // above is the order in which the problems appear.
    return std::move(problems_);
  }

 private:
  void Add(const char* resource, const std::string& path, const std::string& rule) {
    // The path is left out when empty, which avoids a doubled colon. With a path a line reads, for
    // example, "Data/AppStore: vip.softMoneyIncomeBonus: must be above 0 (VIP income would be 0)".
    problems_.push_back(path.empty() ? std::string(resource) + ": " + rule
                                     : std::string(resource) + ": " + path + ": " + rule);
  }

  // Where each creature id is defined, for messages.
  std::string CreaturePath(int id) const {
    // A plain search is enough here, because it runs only while a message is being put together.
    // An id that is not in the table falls back to the name of the list.
    for (size_t i = 0; i < d_.Creatures.creatures.size(); ++i) {
      if (d_.Creatures.creatures[i].id == id) return At("creatures", i);
    }
    return "creatures";
  }

  static constexpr size_t kMaxEpochCreatures = 8;
  static constexpr size_t kMaxNextEpochs = 3;

  // Checks the evolution as one chain: creatures belong to epochs, ranks rise by one within an
  // epoch and across to the next, and levels rise by one from epoch to epoch. A rank problem is
  // reported under the creature's place in the creatures table, where the rank is written, and not
  // under the epoch that revealed it.
  void CheckCreaturesAndEpochs() {
    const auto& creatures = d_.Creatures.creatures;
    const auto& epochs = d_.Epochs.epochs;
    const char* C = CreaturesData::ResourcePath;
    const char* E = EpochsData::ResourcePath;

    for (size_t i = 0; i < creatures.size(); ++i) {
      const CreatureData& c = creatures[i];
      const EpochData* epoch = d_.Epochs.FindByCreatureId(c.id);
      // The event mark can be compared only when an epoch was found, so a creature without one
      // gets the first message alone.
      if (!epoch) {
        Add(C, At("creatures", i), "creature " + std::to_string(c.id) + " is in no epoch");
      } else if (epoch->isEvent != c.isEvent) {
        Add(C, At("creatures", i) + ".isEvent",
            "creature " + std::to_string(c.id) + " is in " + (epoch->isEvent ? "event " : "") +
                "epoch " + std::to_string(epoch->id) + " but is" + (c.isEvent ? "" : " not") +
                " marked isEvent");
      }
      if (c.basicIncomeSoft.IsNegative()) {
        Add(C, At("creatures", i) + ".basicIncomeSoftStr", "income must not be negative");
      }
      // A price of 0 passes, as does an income of 0 above; only negative amounts are refused.
      if (c.basePriceHard < 0) {
        Add(C, At("creatures", i) + ".basePriceHard", "price must not be negative");
      }
    }

    // Collected over all epochs and judged once after the loop, because a single creature marked
    // IsFinalForm in any epoch's list is enough.
    bool hasFinalForm = false;
    for (size_t i = 0; i < epochs.size(); ++i) {
      const EpochData& e = epochs[i];
      std::string at = At("epochs", i);
      // The empty list is reported but the epoch is still checked further, so the code below must
      // test for emptiness before it calls front or back.
      if (e.creatures.empty()) Add(E, at + ".creatures", "an epoch needs at least one creature");
      // The windows have room for these: the new-creature popup's line of the epoch and the
      // places of the next-epoch choice.
      if (e.creatures.size() > kMaxEpochCreatures) {
        Add(E, at + ".creatures",
            "an epoch holds at most " + std::to_string(kMaxEpochCreatures) + " creatures");
      }
      if (e.nextEpochs.size() > kMaxNextEpochs) {
        Add(E, at + ".nextEpochs",
            "an epoch leads to at most " + std::to_string(kMaxNextEpochs) + " next epochs");
      }
      // The creature before this one in the same epoch, or null at the start and after an unknown
      // id. Resetting it there keeps a creature from being measured against one that is not its
      // direct neighbour.
      const CreatureData* previous = nullptr;
      for (size_t j = 0; j < e.creatures.size(); ++j) {
        const CreatureData* c = d_.Creatures.Get(e.creatures[j]);
        if (!c) {
          Add(E, At(at + ".creatures", j), "unknown creature " + std::to_string(e.creatures[j]));
          previous = nullptr;
          continue;
        }
        if (previous && c->creatureRank != previous->creatureRank + 1) {
          Add(C, CreaturePath(c->id) + ".creatureRank",
              "creature " + std::to_string(c->id) + " has rank " + std::to_string(c->creatureRank) +
                  ", expected " + std::to_string(previous->creatureRank + 1) +
                  " (one above creature " + std::to_string(previous->id) + ", before it in epoch " +
                  std::to_string(e.id) + ")");
        }
        // Moves on even after a wrong rank, so one gap gives one message. With ranks 4, 5, 7, 8
        // the third creature is reported as expected 6, while the fourth passes because it is
        // compared with 7.
        previous = c;
        if (c->IsFinalForm) hasFinalForm = true;
      }
      for (size_t j = 0; j < e.nextEpochs.size(); ++j) {
        const EpochData* next = d_.Epochs.FindById(e.nextEpochs[j]);
        std::string np = At(at + ".nextEpochs", j);
        // The rules below read the next epoch, so an unknown id ends this entry here while the
        // other entries are still checked.
        if (!next) {
          Add(E, np, "unknown epoch " + std::to_string(e.nextEpochs[j]));
          continue;
        }
        // An epoch of level 2 may lead only to epochs of level 3. The rule is applied to each
        // branch, so all next epochs of one epoch share a level.
        if (next->epochLevel != e.epochLevel + 1) {
          Add(E, np,
              "epoch " + std::to_string(next->id) + " has level " +
                  std::to_string(next->epochLevel) + ", expected " +
                  std::to_string(e.epochLevel + 1) + " (one below epoch " + std::to_string(e.id) +
                  ")");
        }
        // Event and normal epochs form separate chains, and a link in either direction between
        // them is reported.
        if (next->isEvent != e.isEvent) {
          Add(E, np,
              std::string("a ") + (e.isEvent ? "event" : "normal") + " epoch cannot lead to a" +
                  (next->isEvent ? "n event" : " normal") + " epoch");
        }
        // The last creature of this epoch merges into the first of the next one.
        if (!e.creatures.empty() && !next->creatures.empty()) {
          // Either lookup can give null for an id that the creature loop reports as unknown; the
          // rank is then not compared, which avoids a second message for the same mistake.
          const CreatureData* last = d_.Creatures.Get(e.creatures.back());
          const CreatureData* first = d_.Creatures.Get(next->creatures.front());
          // If this epoch ends with rank 8, the next one must start with rank 9. Where an epoch
          // branches, the first creatures of all its next epochs therefore need the same rank.
          if (last && first && first->creatureRank != last->creatureRank + 1) {
            Add(C, CreaturePath(first->id) + ".creatureRank",
                "creature " + std::to_string(first->id) + " has rank " +
                    std::to_string(first->creatureRank) + ", expected " +
                    std::to_string(last->creatureRank + 1) + " (one above creature " +
                    std::to_string(last->id) + ", the last of epoch " + std::to_string(e.id) + ")");
          }
        }
      }
      // Level 1 is the start of a chain and needs no epoch before it. Levels below 1 get only this
      // message, as asking for their predecessor would make no sense.
      if (e.epochLevel < 1) {
        Add(E, at + ".epochLevel", "epoch levels start at 1");
      } else if (e.epochLevel > 1) {
        const EpochData* prev = d_.Epochs.FindById(e.PrevEpochId);
        // A PrevEpochId of 0 counts as no predecessor, even if the lookup were to find an epoch
        // with that id.
        if (e.PrevEpochId == 0 || !prev) {
          Add(E, at + ".PrevEpochId",
              "no epoch of level " + std::to_string(e.epochLevel - 1) + " leads to epoch " +
                  std::to_string(e.id));
        }
      }
    }
    const EpochData* first = d_.Epochs.FindById(1);
    // Epoch 1 is found by its id, not by its place in the table, so the order of the epochs does
    // not matter here.
    if (!first) {
      Add(E, "epochs", "epoch 1 is missing (every planet starts with it and bubbles open into it)");
    } else if (first->isEvent || first->epochLevel != 1) {
      Add(E, "epochs", "epoch 1 must be a normal epoch of level 1");
    }
    if (!hasFinalForm) {
      Add(E, "epochs", "no normal epoch ends the evolution (an epoch without next epochs)");
    }
  }

  // Each level is checked on its own and reported with its own index. Hit points of 0 are refused,
  // whereas a kill reward of 0 is allowed.
  void CheckKillableCreatures() {
    const char* K = KillableCreaturesData::ResourcePath;
    const auto& list = d_.KillableCreatures.creatures;
    for (size_t i = 0; i < list.size(); ++i) {
      std::string at = At("creatures", i);
      if (list[i].levels.empty()) Add(K, at + ".levels", "needs at least one level");
      for (size_t l = 0; l < list[i].levels.size(); ++l) {
        const KillableCreatureLevel& level = list[i].levels[l];
        if (level.maxHp <= 0) Add(K, At(at + ".levels", l) + ".maxHp", "must be above 0");
        if (level.killRewardSoft.IsNegative()) {
          Add(K, At(at + ".levels", l) + ".killRewardSoftStr", "must not be negative");
        }
      }
    }
  }

  // Checks planets and game events together because they refer to each other: an event planet
  // names its event, and an event needs a planet that names it. The second half also ties each
  // event to an event epoch and to killable creatures that exist.
  void CheckPlanetsAndEvents() {
    const char* P = PlanetsData::ResourcePath;
    const char* G = GameEventsData::ResourcePath;
    const auto& planets = d_.Planets.planets;
    for (size_t i = 0; i < planets.size(); ++i) {
      const PlanetData& p = planets[i];
      std::string at = At("planets", i);
      // The two tests divide the ids at 100 and must stay in step: planet 100 has to be a normal
      // planet, 101 an event planet. A wrong mark breaks exactly one of them, so it gives one
      // message.
      if (p.isEvent && p.id <= 100) {
        Add(P, at + ".id", "event planet " + std::to_string(p.id) + " needs an id above 100");
      }
      if (!p.isEvent && p.id > 100) {
        Add(P, at + ".isEvent",
            "planet " + std::to_string(p.id) + " has an id above 100 but is not an event planet");
      }
      // Only event planets are asked for their event; the eventId of a normal planet is not looked
      // at.
      if (p.isEvent && !d_.GameEvents.FindEventById(p.eventId)) {
        Add(P, at + ".eventId", "unknown game event " + std::to_string(p.eventId));
      }
      if (p.pricesFactorSoft.Sign() <= 0) Add(P, at + ".priceFactorSoftStr", "must be above 0");
      if (p.incomeFactorSoft.Sign() <= 0) Add(P, at + ".incomeFactorSoftStr", "must be above 0");
      // Event planets are exempt from the tap multiplier, while the factors and bases around this
      // line are required of both kinds.
      if (!p.isEvent && p.tapIncomeMultiplayer <= 0) {
        Add(P, at + ".tapIncomeMultiplayer", "must be above 0 (taps would pay nothing)");
      }
      if (p.evolutionBaseSoft <= 0) Add(P, at + ".evolutionBaseSoft", "must be above 0");
      if (p.purchasesBaseSoft <= 0) Add(P, at + ".purchasesBaseSoft", "must be above 0");
    }
    // Planet 1 is looked up by id, and the test after it looks at the first row of the table. Both
    // are needed: a table that starts with event planet 101 and lists planet 1 second passes this
    // one and fails the other.
    const PlanetData* first = d_.Planets.FindPlanet(1);
    if (!first || first->isEvent) {
      Add(P, "planets", "planet 1 must exist and be a normal planet (a new game starts there)");
    }
    if (!planets.empty() && planets[0].isEvent) {
      Add(P, At("planets", 0), "the first planet of the table must be a normal planet");
    }
    // The basic planet price may be 0, but the basic creature price below may not.
    if (d_.Planets.basicPlanetPriceSoft.IsNegative()) {
      Add(P, "basicPlanetPriceSoftStr", "must not be negative");
    }
    if (d_.Planets.basicCreaturePriceSoft.Sign() <= 0) {
      Add(P, "basicCreaturePriceSoftStr", "must be above 0");
    }

    const auto& events = d_.GameEvents.gameEvents;
    // The event is demanded by its enum value, so a table with other events but without this one
    // is still reported.
    if (!d_.GameEvents.FindEventById(static_cast<int>(GameEventType::AlienInvasion))) {
      Add(G, "gameEvents", "game event 1 (AlienInvasion) is missing");
    }
    for (size_t i = 0; i < events.size(); ++i) {
      const GameEventData& e = events[i];
      std::string at = At("gameEvents", i);
      // The epoch must exist and be an event epoch; the two cases have separate messages because
      // the first is a wrong number and the second a wrong kind of epoch.
      const EpochData* epoch = d_.Epochs.FindById(e.eventEpochId);
      if (!epoch) {
        Add(G, at + ".eventEpochId", "unknown epoch " + std::to_string(e.eventEpochId));
      } else if (!epoch->isEvent) {
        Add(G, at + ".eventEpochId",
            "epoch " + std::to_string(e.eventEpochId) + " is not an event epoch");
      }
      // An empty list needs this test of its own, since the loop below would pass over it without
      // a word.
      if (e.eventCreatures.empty()) Add(G, at + ".eventCreatures", "needs at least one creature");
      for (size_t j = 0; j < e.eventCreatures.size(); ++j) {
        if (!d_.KillableCreatures.Get(e.eventCreatures[j])) {
          Add(G, At(at + ".eventCreatures", j),
              "unknown killable creature " + std::to_string(e.eventCreatures[j]));
        }
      }
      if (e.eventDuration <= 0) Add(G, at + ".eventDuration", "must be above 0");
      if (e.eventCreaturesSpawnTime <= 0) {
        Add(G, at + ".eventCreaturesSpawnTime", "must be above 0");
      }
      // The extension is paid by the player, so it goes through the stricter check that also
      // refuses spins. The reward is only tested for a negative amount, and 0 is accepted.
      CheckPaidPrice(G, at + ".extensionCost", e.extensionCost);
      CheckPriceAmount(G, at + ".reward", e.reward);
      // The reward is paid just before the event planet goes, and event money lives on it.
      if (e.reward.priceType == MoneyType::EventSoft) {
        Add(G, at + ".reward.priceType",
            "an event cannot reward event money: it would go to the event planet, which is "
            "removed right after");
      }
      // The other direction of the eventId test on planets: that one finds planets with an unknown
      // event, this one finds events without a planet. Several planets for one event are accepted.
      bool hasPlanet = false;
      for (const PlanetData& p : planets) {
        if (p.isEvent && p.eventId == e.id) hasPlanet = true;
      }
      if (!hasPlanet) {
        Add(G, at, "no event planet belongs to game event " + std::to_string(e.id));
      }
    }
  }

  void CheckPriceAmount(const char* resource, const std::string& path, const Price& price) {
    // An amount of 0 passes here. Callers that need more than that test it themselves.
    if (price.priceValue.IsNegative())
      Add(resource, path + ".priceValueStr", "must not be negative");
  }

  // A price the player pays: coins, gems or event money.
  void CheckPaidPrice(const char* resource, const std::string& path, const Price& price) {
    CheckPriceAmount(resource, path, price);
    // Runs in addition to the amount check, so one price can give two messages.
    if (price.priceType == MoneyType::Spins) {
      Add(resource, path + ".priceType", "nothing can be bought with spins");
    }
  }

  // Which field holds the amount depends on the kind of reward: value for money, valueInt for
  // spins, for the seconds of a booster and for the offset into the collection. A new RewardType
  // falls into the default branch and passes unchecked until it gets a case here.
  void CheckReward(const char* resource, const std::string& path, const Reward& r) {
    std::string kind = EnumName(r.type);
    switch (r.type) {
      case RewardType::MoneySoft:
      case RewardType::MoneyHard:
      case RewardType::MoneySoftBySoftSpeed:
      case RewardType::MoneyEventSoft:
        if (r.value.Sign() <= 0) {
          Add(resource, path + ".valueStr", "a " + kind + " reward needs an amount above 0");
        } else if (r.type == RewardType::MoneyHard && r.value > BigInt(INT_MAX)) {
          Add(resource, path + ".valueStr",
              "a MoneyHard amount above 2147483647 cannot be granted");
        }
        break;
      case RewardType::Spins:
        if (r.valueInt == 0) Add(resource, path + ".valueInt", "a Spins reward needs valueInt");
        break;
      case RewardType::BoosterIncomeX2:
      case RewardType::BoosterIncomeX4:
      case RewardType::BoosterCreaturesDiscount:
        if (r.valueInt <= 0) {
          Add(resource, path + ".valueInt", "a " + kind + " reward needs its seconds above 0");
        }
        break;
      // An offset of 0 is valid, unlike the seconds of a booster above.
      case RewardType::CreatureFromCollectionWithOffset:
        if (r.valueInt < 0) Add(resource, path + ".valueInt", "the offset must not be negative");
        break;
      default:
        break;
    }
  }

  void CheckRewards(const char* resource, const std::string& list,
                    const std::vector<Reward>& rewards) {
    // An empty list gives no message here; the callers that need at least one reward test that
    // first.
    for (size_t i = 0; i < rewards.size(); ++i) CheckReward(resource, At(list, i), rewards[i]);
  }

  // Decides which money an upgrade may cost in CheckUpgrades. An upgrade kind that is not listed
  // here is treated as one bought on normal planets.
  static bool IsEventUpgrade(UpgradeType t) {
    return t == UpgradeType::PlayerDamage || t == UpgradeType::EventBubbleTime ||
           t == UpgradeType::EventBubbleMaxCharge || t == UpgradeType::EnemiesLevel;
  }

  void CheckUpgrades() {
    const char* U = UpgradesData::ResourcePath;
    // Goes by the enum and not by the table, so a kind added to UpgradeType is demanded here
    // without a change to this loop. The cast needs the enum's values to run from 0 without gaps.
    for (int t = 0; t < EnumCount<UpgradeType>(); ++t) {
      auto type = static_cast<UpgradeType>(t);
      if (!d_.Upgrades.Find(type)) {
        Add(U, "upgrades", "no entry for upgrade type " + EnumName(type));
      }
    }
    if (d_.Upgrades.skipSecondsByOneHard <= 0) {
      Add(U, "skipSecondsByOneHard", "must be above 0 (the skip price divides by it)");
    }
    const auto& upgrades = d_.Upgrades.upgrades;
    for (size_t i = 0; i < upgrades.size(); ++i) {
      const UpgradeData& u = upgrades[i];
      std::string at = At("upgrades", i);
      if (u.steps.empty()) Add(U, at + ".steps", "needs at least one step");
      // An unlockCreatureId of 0 means no creature is needed, both here and for the steps, so 0 is
      // not looked up.
      if (u.unlockCreatureId != 0 && !d_.Creatures.Get(u.unlockCreatureId)) {
        Add(U, at + ".unlockCreatureId", "unknown creature " + std::to_string(u.unlockCreatureId));
      }
      bool eventKind = IsEventUpgrade(u.upgradeType);
      // The two rules about the kind of money start at the second step, index 1. The price of step
      // 0 still goes through CheckPaidPrice, but it may name normal or event money for either kind
      // of upgrade. Hard money passes for both.
      for (size_t s = 0; s < u.steps.size(); ++s) {
        const UpgradeStep& step = u.steps[s];
        std::string sp = At(at + ".steps", s);
        CheckPaidPrice(U, sp + ".price", step.price);
        if (s > 0 && eventKind && step.price.priceType == MoneyType::Soft) {
          Add(U, sp + ".price.priceType",
              EnumName(u.upgradeType) + " is bought on event planets: use EventSoft or Hard");
        }
        if (s > 0 && !eventKind && step.price.priceType == MoneyType::EventSoft) {
          Add(U, sp + ".price.priceType",
              EnumName(u.upgradeType) + " is bought on normal planets, which hold no event money");
        }
        if (step.duration < 0) Add(U, sp + ".duration", "must not be negative");
        if (step.unlockCreatureId != 0 && !d_.Creatures.Get(step.unlockCreatureId)) {
          Add(U, sp + ".unlockCreatureId",
              "unknown creature " + std::to_string(step.unlockCreatureId));
        }
        // The unlocking upgrade is optional; when there is one, its kind must have an entry of its
        // own, or the condition would refer to an upgrade that is not in the table.
        if (step.unlockUpgrade && !d_.Upgrades.Find(step.unlockUpgrade->upgradeType)) {
          Add(U, sp + ".unlockUpgrade.upgradeType",
              "no entry for upgrade type " + EnumName(step.unlockUpgrade->upgradeType));
        }
        if ((u.upgradeType == UpgradeType::BubbleTime ||
             u.upgradeType == UpgradeType::EventBubbleTime) &&
            u.TotalValue(static_cast<int>(s)) <= 0) {
          Add(U, sp + ".value",
              "the bubble period falls to " + std::to_string(u.TotalValue(static_cast<int>(s))) +
                  " seconds at this step");
        }
        if (u.upgradeType == UpgradeType::BubbleCreature) {
          // The total is a zero-based index into the creatures of epoch 1. If that epoch has 8
          // creatures, totals 0 to 7 pass; a total of 8 is reported as creature number 9 of an
          // epoch that has 8. Without epoch 1 there is nothing to compare with, and its absence
          // has been reported by the epoch check.
          const EpochData* first = d_.Epochs.FindById(1);
          int index = u.TotalValue(static_cast<int>(s));
          if (first && (index < 0 || index >= static_cast<int>(first->creatures.size()))) {
            Add(U, sp + ".value",
                "bubbles would open into creature number " + std::to_string(index + 1) +
                    " of epoch 1, which has " + std::to_string(first->creatures.size()));
          }
        }
        if (u.upgradeType == UpgradeType::EventBubbleMaxCharge &&
            u.TotalValue(static_cast<int>(s)) <= 0) {
          Add(U, sp + ".value", "an event planet must hold at least one bubble charge");
        }
      }
    }
  }

  void CheckAppStore() {
    const char* A = AppStoreData::ResourcePath;
    // Maps each product id to the index where it first appears.
    std::map<std::string, size_t> ids;
    const auto& products = d_.AppStore.inGameProducts;
    for (size_t i = 0; i < products.size(); ++i) {
      std::string at = At("inGameProducts", i);
      if (products[i].id.empty()) Add(A, at + ".id", "a product needs an id");
      // emplace leaves an existing entry alone, so the index kept is the one GetInGameProductById
      // finds. With ids a, b, a the third product is reported and the message points to the first.
      // Two products with an empty id are reported as missing an id and also as duplicates.
      auto [it, added] = ids.emplace(products[i].id, i);
      if (!added) {
        Add(A, at + ".id",
            "duplicate product id \"" + products[i].id + "\" (the shop uses " +
                At("inGameProducts", it->second) + ")");
      }
      CheckPaidPrice(A, at + ".price", products[i].price);
      if (products[i].rewards.empty()) Add(A, at + ".rewards", "a product needs a reward");
      CheckRewards(A, at + ".rewards", products[i].rewards);
    }
    CheckReward(A, "hardAdsBonusReward", d_.AppStore.hardAdsBonusReward);
    // Collects the kinds that are present, to find the absent ones after the loop. A kind listed
    // twice is not noticed here; AppStoreData::Init refuses it.
    std::set<int> types;
    for (size_t i = 0; i < d_.AppStore.boosters.size(); ++i) {
      const BoosterData& b = d_.AppStore.boosters[i];
      types.insert(static_cast<int>(b.boosterType));
      CheckPaidPrice(A, At("boosters", i) + ".price", b.price);
      if (b.durationSeconds <= 0) Add(A, At("boosters", i) + ".durationSeconds", "must be above 0");
    }
    for (int t = 0; t < EnumCount<BoosterType>(); ++t) {
      // AppStoreData::GetBooster throws for a kind without an entry, so each value of the enum
      // needs one.
      if (!types.count(t)) {
        Add(A, "boosters", "no entry for booster type " + EnumName(static_cast<BoosterType>(t)));
      }
    }
    if (d_.AppStore.vip.softMoneyIncomeBonus <= 0) {
      Add(A, "vip.softMoneyIncomeBonus", "must be above 0 (VIP income would be 0)");
    }
  }

  void CheckMissions() {
    const char* M = MissionsData::ResourcePath;
    // Looked up by id, so the tutorial mission may stand anywhere in the list.
    if (!d_.Missions.GetMission(1))
      Add(M, "missions", "mission 1 (the tutorial mission) is missing");
    const auto& missions = d_.Missions.missions;
    for (size_t i = 0; i < missions.size(); ++i) {
      std::string at = At("missions", i);
      if (missions[i].durationSeconds <= 0) Add(M, at + ".durationSeconds", "must be above 0");
      if (missions[i].rewards.empty()) Add(M, at + ".rewards", "a mission needs a reward");
      CheckRewards(M, at + ".rewards", missions[i].rewards);
    }
  }

  // Looks for what the chest needs to give a reward: the fixed first item, ids that are unique,
  // and weights that leave something to draw. Each item is a reward itself, so its amount is
  // reported directly under the item's path.
  void CheckChest() {
    const char* H = ChestData::ResourcePath;
    const auto& items = d_.Chest.rewards;
    if (!d_.Chest.Get(3)) Add(H, "rewards", "chest item 3 (the first chest's reward) is missing");
    std::map<int, size_t> ids;
    bool anyWeight = false;
    for (size_t i = 0; i < items.size(); ++i) {
      std::string at = At("rewards", i);
      // As with the products, the map keeps the first index for an id, which is also the item that
      // ChestData::Get returns.
      auto [it, added] = ids.emplace(items[i].id, i);
      if (!added) {
        Add(H, at + ".id",
            "duplicate id " + std::to_string(items[i].id) + " (also at " +
                At("rewards", it->second) + ")");
      }
      if (items[i].weight < 0) Add(H, at + ".weight", "must not be negative");
      // Only weights above 0 count. The weights 0, 0, 5 pass; 0, 0, 0 are reported, and so are 0
      // and -2, the latter for the negative weight as well.
      if (items[i].weight > 0) anyWeight = true;
      CheckReward(H, at, items[i]);
    }
    // An empty table is left out, because the search for item 3 has reported it already.
    if (!items.empty() && !anyWeight) Add(H, "rewards", "at least one item needs a weight above 0");
  }

  // Checks one of a set's weighted lists. An empty list is a problem only if the caller says the
  // list is required; with entries present, an optional list is held to the same rules as a
  // required one.
  void CheckWeightedList(const char* resource, const std::string& list,
                         const std::vector<SlotSetWeightedItem>& items, bool required) {
    if (items.empty()) {
      if (required) Add(resource, list, "needs at least one entry");
      return;
    }
    for (size_t i = 0; i < items.size(); ++i) {
      std::string at = At(list, i);
      if (items[i].weight < 0) Add(resource, at + ".weight", "must not be negative");
      // hasCombo and teasering are numbers used as yes or no. CheckSlots compares them with 1, so
      // a 2 would count as no there without any sign of it.
      if (items[i].hasCombo != 0 && items[i].hasCombo != 1) {
        Add(resource, at + ".hasCombo", "must be 0 or 1");
      }
      if (items[i].teasering != 0 && items[i].teasering != 1) {
        Add(resource, at + ".teasering", "must be 0 or 1");
      }
    }
  }

  void CheckSlots() {
    const char* S = SlotsData::ResourcePath;
    const SlotsData& slots = d_.Slots;
    if (slots.sets.empty()) Add(S, "sets", "needs at least one set");
    for (size_t i = 0; i < slots.sets.size(); ++i) {
      const SlotSet& set = slots.sets[i];
      std::string at = At("sets", i);
      // Equal limits are allowed and describe a range of a single spin count.
      if (set.conditions.spinsMin > set.conditions.spinsMax) {
        Add(S, at + ".conditions", "spinsMin is above spinsMax");
      }
      CheckWeightedList(S, at + ".mainRandom", set.mainRandom, true);
      CheckWeightedList(S, at + ".nocomboRandom", set.nocomboRandom, true);
      // The teasering list is needed only when an entry of mainRandom asks for teasering. The
      // weight of that entry is not considered, so even one with weight 0 makes the list required.
      bool teases = std::any_of(set.mainRandom.begin(), set.mainRandom.end(),
                                [](const SlotSetWeightedItem& w) { return w.teasering == 1; });
      CheckWeightedList(S, at + ".teaseringRandom", set.teaseringRandom, teases);
      // A combo the machine can draw must pay something.
      for (size_t j = 0; j < set.mainRandom.size(); ++j) {
        const SlotSetWeightedItem& w = set.mainRandom[j];
        // An entry with weight 0 is not expected to be drawn and needs no reward, so a combo can
        // be switched off by its weight alone.
        if (w.hasCombo == 1 && w.weight > 0 && !slots.GetComboRewardForItem(w.itemType)) {
          Add(S, At(at + ".mainRandom", j),
              "a combo of " + EnumName(w.itemType) + " has no combo reward to pay");
        }
      }
    }
    // These two need a combo reward even if no set can draw their combo, because the reward is
    // also where the creature's picture comes from.
    for (SlotItem item : {SlotItem::Creature1, SlotItem::Creature2}) {
      if (!slots.GetComboRewardForItem(item)) {
        Add(S, "comboRewards",
            "no combo reward for " + EnumName(item) +
                " (its valueInt chooses the creature on the reels)");
      }
    }
    for (size_t i = 0; i < slots.comboRewards.size(); ++i) {
      CheckReward(S, At("comboRewards", i) + ".reward", slots.comboRewards[i].reward);
    }
    for (size_t i = 0; i < slots.noComboRewards.size(); ++i) {
      CheckReward(S, At("noComboRewards", i) + ".reward", slots.noComboRewards[i].reward);
    }
    // Stricter than CheckPaidPrice: one kind of money is accepted, so only the amount is left to
    // check, and CheckPriceAmount is enough.
    if (slots.purchaseSpinsPrice.priceType != MoneyType::Hard) {
      Add(S, "purchaseSpinsPrice.priceType", "a spin is bought with hard money");
    }
    CheckPriceAmount(S, "purchaseSpinsPrice", slots.purchaseSpinsPrice);
    if (slots.spinsMaxCount <= 0) Add(S, "spinsMaxCount", "must be above 0");
  }

  // Checks a list whose entries stand for the six slots of the window. The position decides the
  // slot, and slot6 is the kind of reward expected in the last one, which is where the two lists
  // differ.
  void CheckLottery(const char* key, const std::vector<InstertialReward>& list, RewardType slot6) {
    const char* I = ::InstertialRewards::ResourcePath;
    if (list.size() != 6) {
      Add(I, key, "needs six entries with ids 1 to 6, found " + std::to_string(list.size()));
    }
    for (size_t i = 0; i < list.size(); ++i) {
      std::string at = At(key, i);
      // The entry at index 0 must have id 1, the one at index 5 id 6. Swapping two entries without
      // changing their ids therefore gives two messages.
      if (list[i].id != static_cast<int>(i) + 1) {
        Add(I, at + ".id",
            "expected id " + std::to_string(i + 1) + " (the slot it fills), found " +
                std::to_string(list[i].id));
      }
      if (list[i].weight < 0) Add(I, at + ".weight", "must not be negative");
      CheckReward(I, at, list[i]);
    }
    // The window draws slots 3 to 6 from these kinds.
    const std::pair<size_t, RewardType> shown[] = {
        {2, RewardType::CreatureFromCollectionWithOffset},
        {3, RewardType::LastShopCreature},
        {4, RewardType::MoneySoftBySoftSpeed},
        {5, slot6}};
    for (const auto& [index, type] : shown) {
      // A list that is too short has been reported above; the size test keeps the lookup inside it
      // and still checks the slots that are there.
      if (index < list.size() && list[index].type != type) {
        Add(I, At(key, index) + ".type",
            "slot " + std::to_string(index + 1) + " shows a " + EnumName(type) + " reward, found " +
                EnumName(list[index].type));
      }
    }
  }

  void CheckInterstitialRewards() {
    const char* I = ::InstertialRewards::ResourcePath;
    const ::InstertialRewards& r = d_.InstertialRewards;
    // Slot 6 offers the x2 booster in the list for when x2 is not active, and the x4 booster in
    // the list for when it is.
    CheckLottery("rewardsX2Unactive", r.rewardsX2Unactive, RewardType::BoosterIncomeX2);
    CheckLottery("rewardsX2Active", r.rewardsX2Active, RewardType::BoosterIncomeX4);
    if (r.rewardsForChoose.size() != 3) {
      Add(I, "rewardsForChoose",
          "needs three entries (gems, spins, coins), found " +
              std::to_string(r.rewardsForChoose.size()));
    }
    const RewardType choose[] = {RewardType::MoneyHard, RewardType::Spins,
                                 RewardType::MoneySoftBySoftSpeed};
    for (size_t i = 0; i < r.rewardsForChoose.size(); ++i) {
      std::string at = At("rewardsForChoose", i);
      // The order of the entries is the order of the buttons. The test for i < 3 protects the
      // array of expected kinds when the list is too long; a fourth entry is still checked as a
      // reward.
      if (i < 3 && r.rewardsForChoose[i].type != choose[i]) {
        Add(I, at + ".type",
            "button " + std::to_string(i + 1) + " grants a " + EnumName(choose[i]) +
                " reward, found " + EnumName(r.rewardsForChoose[i].type));
      }
      CheckReward(I, at, r.rewardsForChoose[i]);
    }
  }

  // Covers the small tables that need only a few limits each, together with the creature locks
  // that refer to the creatures table.
  void CheckOtherTables() {
    const char* Gp = GameplayData::ResourcePath;
    if (d_.Gameplay.creaturePurchaseDistance < 0) {
      Add(Gp, "creaturePurchaseDistance", "must not be negative");
    }
    // Unlike an upgrade's unlockCreatureId, 0 has no special meaning in these two locks: the
    // creature must exist.
    if (!d_.Creatures.Get(d_.Gameplay.boostersCreatureLock)) {
      Add(Gp, "boostersCreatureLock",
          "unknown creature " + std::to_string(d_.Gameplay.boostersCreatureLock));
    }
    if (!d_.Creatures.Get(d_.Gameplay.mapCreatureLock)) {
      Add(Gp, "mapCreatureLock", "unknown creature " + std::to_string(d_.Gameplay.mapCreatureLock));
    }
    const char* Ca = CarnageData::ResourcePath;
    if (d_.Carnage.modificators.empty()) Add(Ca, "modificators", "needs at least one modificator");
    if (d_.Carnage.duration <= 0) Add(Ca, "duration", "must be above 0");
    CheckPaidPrice(Ca, "skipPrice", d_.Carnage.skipPrice);
    const char* T = ::TapChallenge::ResourcePath;
    const ::TapChallenge& tap = d_.TapChallenge;
    // A challenge that is switched off is not checked, so its values may stay unfinished until
    // isActive is set.
    if (tap.isActive) {
      if (tap.duration <= 0) Add(T, "duration", "must be above 0");
      if (tap.baseClickCount <= 0) Add(T, "baseClickCount", "must be above 0");
      // The second chance runs for the extra time; with none it would end before a tap.
      if (tap.additionalTime <= 0) Add(T, "additionalTime", "must be above 0");
      // The two counts may be equal; only a maximum below the base is reported.
      if (tap.maxClickAmount < tap.baseClickCount) {
        Add(T, "maxClickAmount", "must not be below baseClickCount");
      }
      CheckReward(T, "reward", tap.reward);
    }
    const char* W = WelcomeBackSettings::ResourcePath;
    if (d_.WelcomeBack.MinSecondsToFire < 0) Add(W, "MinSecondsToFire", "must not be negative");
    if (d_.WelcomeBack.MoneyBoxMultiplayer < 0) {
      Add(W, "MoneyBoxMultiplayer", "must not be negative");
    }
  }

  // Checks a picture table in two ways: each row must have a picture, and each id the content uses
  // must have a row. Rows for ids that nobody uses are not reported. The text in what serves the
  // message only.
  void CheckIcons(const CreaturesIcons& table, const char* key, const char* what,
                  const std::vector<int>& ids) {
    const char* S = GameSettings::ResourcePath;
    for (size_t i = 0; i < table.icons.size(); ++i) {
      const std::string& icon = table.icons[i].icon;
      // A picture made of the emoji prefix and nothing after it is as empty as an empty string,
      // but would slip through a test for emptiness alone.
      if (icon.empty() || icon == kEmojiPicturePrefix) {
        Add(S, At(std::string(key) + ".icons", i) + ".icon", "empty picture");
      }
    }
    for (int id : ids) {
      if (!table.GetIcon(id)) {
        Add(S, std::string(key) + ".icons",
            std::string("no picture for ") + what + " " + std::to_string(id));
      }
    }
  }

  // Gathers the ids that each kind of content uses and compares them with the picture table for
  // that kind. Run calls it only when there are settings, so s_ is not null here.
  void CheckPictures() {
    std::vector<int> ids;
    for (const CreatureData& c : d_.Creatures.creatures) ids.push_back(c.id);
    CheckIcons(s_->creaturesIcons, "creaturesIcons", "creature", ids);
    // The same vector serves all the tables, so it has to be emptied each time or the ids of one
    // kind would be looked up among the pictures of another.
    ids.clear();
    for (const KillableCreatureData& k : d_.KillableCreatures.creatures) ids.push_back(k.id);
    CheckIcons(s_->killableCreatureIcons, "killableCreatureIcons", "killable creature", ids);
    ids.clear();
    for (const PlanetData& p : d_.Planets.planets) ids.push_back(p.id);
    CheckIcons(s_->planetsIcons, "planetsIcons", "planet", ids);
    ids = {0};  // soft money
    // Adds the coin of each event to the soft money. Two events that share a coin without a
    // picture give the same message twice.
    for (const GameEventData& e : d_.GameEvents.gameEvents) ids.push_back(e.coinId);
    CheckIcons(s_->coinIcons, "coinIcons", "coin", ids);
    CheckIcons(s_->bubbleIcons, "bubbleIcons", "bubble", {0, 1});
    const UIIcons& ui = s_->Icons;
    // Pairs each field with the name that appears in the message. The pointers lead into the
    // settings and avoid copying the strings. A new icon field is checked only once it is added
    // here.
    const std::pair<const char*, const std::string*> named[] = {
        {"SoftMoneySmall", &ui.SoftMoneySmall},   {"SoftMoneyBig", &ui.SoftMoneyBig},
        {"HardMoneySmall", &ui.HardMoneySmall},   {"HardMoneyBig", &ui.HardMoneyBig},
        {"CreatureBoxIcon", &ui.CreatureBoxIcon}, {"QuestionMark", &ui.QuestionMark},
        {"IncomeBoosterX4", &ui.IncomeBoosterX4}, {"IncomeBoosterX2", &ui.IncomeBoosterX2}};
    for (const auto& [key, value] : named) {
      if (value->empty()) Add(GameSettings::ResourcePath, std::string("Icons.") + key, "missing");
    }
  }

  // Borrowed, like s_ below it, and read only.
  const GameData& d_;
  const GameSettings* s_;
  std::vector<std::string> problems_;
};

// Texts of the localization table's English column (column 2), by key.
std::unordered_map<std::string, std::string> EnglishTexts(const std::string& table) {
  // Splits the table into lines and the lines at tabs, counting columns from 0. If a key appears
  // on several lines, the text of the last one stays.
  std::unordered_map<std::string, std::string> texts;
  std::istringstream lines(table);
  std::string line;
  bool header = true;
  while (std::getline(lines, line)) {
    // The first line names the columns and holds no text, so it is skipped without being split.
    if (header) {
      header = false;
      continue;
    }
    // getline leaves the carriage return of a Windows line end in place. Where English is the last
    // column it would stick to the text and make an empty text look filled.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> parts;
    size_t start = 0;
    // Splits by hand so that empty columns are kept: "key", tab, tab, "Hello" gives three parts
    // with the middle one empty, and the column numbers still hold. The last column has no tab
    // after it, which is what ends the loop.
    while (true) {
      size_t tab = line.find('\t', start);
      parts.push_back(
          line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    // A line with fewer than three columns has no English text and is left out, so its key is
    // later reported as having none.
    if (parts.size() >= 3 && !parts[0].empty()) texts[parts[0]] = parts[2];
  }
  return texts;
}

// The lists of the interface scene name content: the upgrade kinds of the upgrades windows and
// the products of the shop must exist, or the window would show an empty row or nothing.
void CheckSceneLists(const GameData& d, const std::string& text,
                     std::vector<std::string>& problems) {
  const char* S = "Scenes/Preload";
  // The last argument switches exceptions off. Broken JSON then gives a discarded value, which the
  // next test turns into a problem instead of ending the whole check.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("windows") ||
      !doc["windows"].is_array()) {
    problems.push_back(std::string(S) + ": not a JSON object with a list of windows");
    return;
  }
  const auto& windows = doc["windows"];
  for (size_t i = 0; i < windows.size(); ++i) {
    const auto& w = windows[i];
    // Windows without a list of items have nothing to compare and are passed over without a
    // message.
    if (!w.is_object() || !w.contains("items") || !w["items"].is_array()) continue;
    const std::string cls = w.value("class", "");
    const auto& items = w["items"];
    for (size_t k = 0; k < items.size(); ++k) {
      const std::string at = std::string(S) + ": windows[" + std::to_string(i) + "].items[" +
                             std::to_string(k) + "]: ";
      // An item that is not a string becomes an empty name, which for the upgrades windows is then
      // reported like a misspelt one.
      const std::string name = items[k].is_string() ? items[k].get<std::string>() : "";
      if (cls == "UIUpgrades" || cls == "UIEventUpgrades") {
        // Two things can be wrong with a name: it may be no upgrade kind at all, or be a kind for
        // which the table has no entry. The table is asked only once the name has been understood.
        auto type = EnumFromName<UpgradeType>(name);
        if (!type)
          problems.push_back(at + "\"" + name + "\" is no upgrade kind");
        else if (!d.Upgrades.Find(*type))
          problems.push_back(at + "the upgrades table has no " + name);
      } else if (cls == "UIBank" && !d.AppStore.GetInGameProductById(name)) {
        problems.push_back(at + "no in-game product \"" + name + "\" in Data/AppStore");
      }
    }
  }
}

// The map's scene data places planets of the planets table: each normal planet once, and each
// event planet with the event it belongs to, or the map would offer a planet that cannot be
// bought, or start an event on another event's planet.
void CheckMapScene(const GameData& d, const std::string& text, std::vector<std::string>& problems) {
  const std::string S = "Scenes/Map";
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("planets") ||
      !doc["planets"].is_array()) {
    problems.push_back(S + ": not a JSON object with a list of planets");
    return;
  }
  // Reads a number without throwing: a value that is absent, is not an integer or sits in
  // something other than an object gives 0, which is then looked up like any other id.
  auto id = [](const nlohmann::json& j, const char* key) {
    return j.is_object() && j.contains(key) && j[key].is_number_integer() ? j[key].get<int>() : 0;
  };
  // The planet ids met so far, in order of appearance. With ids 1, 2, 1 the third entry is
  // reported as being on the map twice.
  std::vector<int> seen;
  const auto& planets = doc["planets"];
  for (size_t i = 0; i < planets.size(); ++i) {
    const std::string at = S + ": planets[" + std::to_string(i) + "].planetId: ";
    const int planetId = id(planets[i], "planetId");
    const PlanetData* p = d.Planets.FindPlanet(planetId);
    if (!p) {
      problems.push_back(at + "unknown planet " + std::to_string(planetId));
    } else if (p->isEvent) {
      problems.push_back(at + "planet " + std::to_string(planetId) +
                         " is an event planet; it belongs in events");
    } else if (std::find(seen.begin(), seen.end(), planetId) != seen.end()) {
      problems.push_back(at + "planet " + std::to_string(planetId) + " is on the map twice");
    }
    // Added after the test, or each planet would find itself in the list.
    seen.push_back(planetId);
  }
  // The list of events is optional; a map without one ends the check here with no message.
  if (!doc.contains("events") || !doc["events"].is_array()) return;
  const auto& events = doc["events"];
  for (size_t i = 0; i < events.size(); ++i) {
    const std::string at = S + ": events[" + std::to_string(i) + "]";
    const int planetId = id(events[i], "planetId");
    const int eventId = id(events[i], "eventId");
    const PlanetData* p = d.Planets.FindPlanet(planetId);
    // The event is tested first, since a planet cannot belong to an event that is unknown. After
    // that a missing planet, a normal planet and a planet of another event all give the same
    // message.
    if (!d.GameEvents.FindEventById(eventId)) {
      problems.push_back(at + ".eventId: unknown game event " + std::to_string(eventId));
    } else if (!p || !p->isEvent || p->eventId != eventId) {
      problems.push_back(at + ".planetId: planet " + std::to_string(planetId) +
                         " is not the event planet of game event " + std::to_string(eventId));
    }
  }
}

void CheckNames(const GameData& d, const std::string& table, std::vector<std::string>& problems) {
  // Read once for all the names below. Only the English column is examined, so gaps in other
  // languages do not show up here.
  auto texts = EnglishTexts(table);
  // Tells a name that was left out from a key that leads to no text, because the first is mended
  // in the content table and the second in the localization. A key that is present with an empty
  // text counts as having none.
  auto need = [&](const char* resource, const std::string& path, const std::string& key) {
    auto it = texts.find(key);
    if (key.empty()) {
      problems.push_back(std::string(resource) + ": " + path + ": missing");
    } else if (it == texts.end() || it->second.empty()) {
      problems.push_back(std::string(resource) + ": " + path + ": localization key \"" + key +
                         "\" has no English text in Localizations/localization");
    }
  };
  for (size_t i = 0; i < d.Creatures.creatures.size(); ++i) {
    need(CreaturesData::ResourcePath, At("creatures", i) + ".creatureName",
         d.Creatures.creatures[i].creatureName);
  }
  for (size_t i = 0; i < d.KillableCreatures.creatures.size(); ++i) {
    need(KillableCreaturesData::ResourcePath, At("creatures", i) + ".creatureName",
         d.KillableCreatures.creatures[i].creatureName);
  }
  for (size_t i = 0; i < d.Epochs.epochs.size(); ++i) {
    need(EpochsData::ResourcePath, At("epochs", i) + ".epochName", d.Epochs.epochs[i].epochName);
  }
  for (size_t i = 0; i < d.Planets.planets.size(); ++i) {
    need(PlanetsData::ResourcePath, At("planets", i) + ".planetName",
         d.Planets.planets[i].planetName);
  }
  for (size_t i = 0; i < d.Missions.missions.size(); ++i) {
    need(MissionsData::ResourcePath, At("missions", i) + ".missionName",
         d.Missions.missions[i].missionName);
  }
  for (size_t i = 0; i < d.GameEvents.gameEvents.size(); ++i) {
    need(GameEventsData::ResourcePath, At("gameEvents", i) + ".name",
         d.GameEvents.gameEvents[i].name);
  }
}

}  // namespace

// For callers that have loaded the tables themselves. The data must be complete and its indexes
// built, and a null settings pointer skips the picture checks. Names, scenes and added checks are
// not part of this.
std::vector<std::string> CheckCrossReferences(const GameData& data, const GameSettings* settings) {
  return Checker(data, settings).Run();
}

namespace {
std::vector<ContentCheck>& ExtraChecks() {
  // A static inside a function is built at the first call, so AddContentCheck also works while
  // other static objects are still being set up. The list lasts for the rest of the run.
  static std::vector<ContentCheck> checks;
  return checks;
}
}  // namespace

void AddContentCheck(ContentCheck check) {
  // Checks run in the order they were added, and adding one twice runs it twice.
  ExtraChecks().push_back(std::move(check));
}

ContentCheckResult CheckContent(const TextLoader& loader) {
  ContentCheckResult result;
  // The added checks come first and get the loader, not the tables, so they run even when a table
  // cannot be loaded.
  for (const ContentCheck& check : ExtraChecks()) check(loader, result.problems);
  GameData data;
  bool loaded = true;
  for (size_t i = 0; i < GameData::TableCount; ++i) {
    // Each table has its own try, so an error in one does not hide the errors in the rest. Only
    // ContentError is caught; any other exception leaves the function.
    try {
      data.LoadTable(i, loader);
    } catch (const ContentError& e) {
      result.problems.push_back(e.what());
      loaded = false;
    }
  }
  // Indexes are built from the tables, so they are attempted only when every table has loaded.
  if (loaded) {
    for (size_t s = 0; s < GameData::IndexStepCount; ++s) {
      try {
        data.RunIndexStep(s);
      } catch (const ContentError& e) {
        result.problems.push_back(e.what());
        loaded = false;
        // The epochs index needs the creatures index; nothing later can be trusted either.
        if (s <= 2) break;
      }
    }
  }
  // Handled apart from the tables: if the settings fail, only the picture checks are lost, and the
  // cross-references are still checked.
  GameSettings settings;
  bool settingsLoaded = true;
  try {
    settings.Load(loader);
  } catch (const ContentError& e) {
    result.problems.push_back(e.what());
    settingsLoaded = false;
  }
  // Stops here after any failed table or index step. With a table empty or an index unfinished,
  // nearly every reference into it would be reported as unknown and bury the real cause.
  if (!loaded) {
    result.summary = "the tables could not be loaded, so their cross-references were not checked";
    return result;
  }
  // The game's own path, in one go, must agree with the steps above.
  try {
    GameData asTheGameLoadsIt;
    asTheGameLoadsIt.Init(loader);
  } catch (const ContentError& e) {
    result.problems.push_back(e.what());
  }
  // A null pointer tells Checker that the settings did not load.
  std::vector<std::string> more = Checker(data, settingsLoaded ? &settings : nullptr).Run();
  result.problems.insert(result.problems.end(), more.begin(), more.end());
  // A missing localization is a problem in itself, whereas the two scenes below are checked only
  // if the loader finds them.
  if (std::optional<std::string> table = loader("Localizations/localization")) {
    CheckNames(data, *table, result.problems);
  } else {
    result.problems.push_back("Localizations/localization: resource not found");
  }
  if (std::optional<std::string> scene = loader("Scenes/Preload"))
    CheckSceneLists(data, *scene, result.problems);
  if (std::optional<std::string> map = loader("Scenes/Map"))
    CheckMapScene(data, *map, result.problems);

  // The counts below serve the summary and do not affect the result.
  int normalEpochs = 0;
  for (const EpochData& e : data.Epochs.epochs) {
    if (!e.isEvent) ++normalEpochs;
  }
  int eventPlanets = 0;
  for (const PlanetData& p : data.Planets.planets) {
    if (p.isEvent) ++eventPlanets;
  }
  std::ostringstream summary;
  summary << data.Creatures.creatures.size() << " creatures (" << data.Creatures.CollectionLength
          << " in the collection), " << data.Epochs.epochs.size() << " epochs (" << normalEpochs
          << " normal), " << data.Planets.planets.size() << " planets (" << eventPlanets
          << " event), " << data.GameEvents.gameEvents.size() << " game events, "
          << data.KillableCreatures.creatures.size() << " killable creatures, "
          << data.Upgrades.upgrades.size() << " upgrades, " << data.Missions.missions.size()
          << " missions";
  // The summary is filled in even when problems were found; RunContentCheck prints it only for
  // content without any.
  result.summary = summary.str();
  return result;
}

ContentCheckResult CheckContentFolder(const std::string& dir) {
  return CheckContent(FolderTextLoader(dir));
}

// Returns 0 for good content and 1 otherwise, which suits a program's exit code. On failure there
// is one line for each problem and then the total, for example "1 problem in" or "3 problems in"
// followed by the folder.
int RunContentCheck(const std::string& dir, std::ostream& out) {
  ContentCheckResult result = CheckContentFolder(dir);
  if (result.Ok()) {
    out << "content OK: " << result.summary << "\n";
    return 0;
  }
  for (const std::string& p : result.problems) out << p << "\n";
  out << result.problems.size() << (result.problems.size() == 1 ? " problem" : " problems")
      << " in " << dir << "\n";
  return 1;
}
