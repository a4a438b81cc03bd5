// The board model's rules: the room of an epoch (creatures, killable creatures and bubbles
// together), merges within an epoch and into another, income with boosters, paying income and
// kills, clearing the board, and writing through to the planet's save except while the board is
// rebuilt from it. Runs on the built-in content with a fresh player record per test.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "engine/io/Random.h"
#include "engine/time/DeviceClock.h"
#include "engine/time/Scheduler.h"
#include "game/board/CreatureController.h"
#include "game/board/EpochController.h"
#include "game/board/EpochsController.h"
#include "game/board/KillableCreatureController.h"
#include "game/config/GameData.h"
#include "game/config/TextLoader.h"
#include "game/core/Core.h"
#include "game/core/TimeManager.h"
#include "game/state/BoostersManager.h"
#include "game/state/PlanetSave.h"
#include "game/state/PlayerData.h"
#include "game/state/StateHooks.h"
#include "game/state/StateServices.h"
#include "tests/unit/TestEnvironment.h"

namespace {

const GameData& Content() {
  static std::unique_ptr<GameData> data = [] {
    auto d = std::make_unique<GameData>();
    d->Init(FolderTextLoader(ME_CONTENT_DIR));
    return d;
  }();
  return *data;
}

class BoardModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::DeviceClock::Freeze(638'765'000'000'000'000);
    StateHooks::Get().DeleteAllLocalKeys = [] {};
    dir = std::filesystem::temp_directory_path() / ("board-model-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    folder = std::make_unique<engine::DataFolder>(dir);
    prefs = std::make_unique<engine::Preferences>(*folder);
    Core::SetStorage(folder.get(), prefs.get());
    StateServices::SetData(&Content());
    StateServices::SetPlayer(&player);
    StateServices::SetTime(&time);
    StateServices::SetBoosters(&boosters);
    StateServices::SetPreferences(prefs.get());
    StateServices::SetRandom(&random);
    engine::Log::SetPrintEnabled(false);
    player.DefaultStart();
    model.Init();
  }

  void TearDown() override {
    // The statics point at this fixture's record, clock and store: they go before those do.
    testenv::ResetStatics();
    prefs.reset();
    folder.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  PlanetSave& Planet() { return *player.PlanetsSave.CurrentPlanet(); }
  EpochController& Epoch(int id) { return *model.GetEpoch(id); }
  // Fills an epoch with creatures of its first kind, killable creatures and bubbles.
  void Fill(int epochId, int creatures, int killables, int bubbles) {
    EpochController& e = Epoch(epochId);
    int first = e.epochData->creatures.front();
    for (int i = 0; i < creatures; ++i) ASSERT_TRUE(model.addCreature(first, false));
    for (int i = 0; i < killables; ++i)
      ASSERT_TRUE(model.addKillableCreature("", 1, epochId, false, false));
    for (int i = 0; i < bubbles; ++i) ++e.bubblesNumber;
  }
  BigInt Income(int creatureId) {
    const PlanetData& planet = Content().Planets.GetPlanet(Planet().planetId);
    return Content()
        .Creatures.Get(creatureId)
        ->GetSoftPerSecond(planet, false, Content().AppStore.vip);
  }

  std::filesystem::path dir;
  std::unique_ptr<engine::DataFolder> folder;
  std::unique_ptr<engine::Preferences> prefs;
  PlayerData player;
  TimeManager time;
  BoostersManager boosters;
  engine::Random random{11};
  EpochsController model;
};

struct RoomCase {
  int creatures, killables, bubbles;
  bool room;
};

class BoardRoomTest : public BoardModelTest, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(BoardRoomTest, AnEpochHoldsSixteenEntitiesOfAnyKind) {
  const RoomCase& c = GetParam();
  Fill(1, c.creatures, c.killables, c.bubbles);
  EpochController& e = Epoch(1);
  EXPECT_EQ(e.EnoughSpaceForSpawn(), c.room);
  EXPECT_EQ(e.SpawnBubble(), c.room);
  // A bought creature and a killable spawn with the room check are refused alike.
  Fill(1, 0, 0, 0);
  if (c.room) e.DespawnBubble();
  EXPECT_EQ(e.AddCreature(2, true) != nullptr, c.room);
  if (c.room) e.creatures.pop_back();
  EXPECT_EQ(e.AddKillableCreature("", 1, 1, true, false) != nullptr, c.room);
  // Without the check (a rebuild from the save, a bubble opening) the epoch takes it anyway.
  EXPECT_NE(e.AddCreature(2, false), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Rooms, BoardRoomTest,
                         ::testing::Values(RoomCase{10, 4, 2, false}, RoomCase{10, 4, 1, true},
                                           RoomCase{16, 0, 0, false}, RoomCase{0, 16, 0, false},
                                           RoomCase{0, 0, 16, false}, RoomCase{0, 0, 15, true},
                                           RoomCase{0, 0, 0, true}));

TEST_F(BoardModelTest, AMergeWithinAnEpochIsAllowedOnAFullEpoch) {
  Fill(1, 10, 4, 2);
  const auto& line = Epoch(1).epochData->creatures;
  EXPECT_TRUE(model.EnoughSpaceForCreature(line[1], line[0]));
}

struct CrossCase {
  int targetCreatures;
  bool room;
};

class BoardCrossEpochTest : public BoardModelTest,
                            public ::testing::WithParamInterface<CrossCase> {};

TEST_P(BoardCrossEpochTest, MergingIntoAnotherEpochNeedsRoomThere) {
  Fill(2, GetParam().targetCreatures, 0, 0);
  int lastOfFirst = Epoch(1).epochData->creatures.back();
  int firstOfSecond = Epoch(2).epochData->creatures.front();
  EXPECT_EQ(model.EnoughSpaceForCreature(firstOfSecond, lastOfFirst), GetParam().room);
}

INSTANTIATE_TEST_SUITE_P(Targets, BoardCrossEpochTest,
                         ::testing::Values(CrossCase{0, true}, CrossCase{15, true},
                                           CrossCase{16, false}));

struct IncomeCase {
  bool x2, x4;
  int factor;
};

class BoardIncomeTest : public BoardModelTest, public ::testing::WithParamInterface<IncomeCase> {};

TEST_P(BoardIncomeTest, IncomeSumsBothEpochsAndTheStrongerBoosterWins) {
  boosters.IsIncomeActive = GetParam().x2;
  boosters.IsIncome2Active = GetParam().x4;
  int a = Epoch(1).epochData->creatures[2];
  int b = Epoch(2).epochData->creatures[1];
  model.addCreature(a, true);
  model.addCreature(b, true);
  model.addCreature(b, true);
  BigInt base = Income(a) + Income(b) + Income(b);
  EXPECT_EQ(model.MoneySoftSpeed, base * BigInt(GetParam().factor));
}

INSTANTIATE_TEST_SUITE_P(Boosters, BoardIncomeTest,
                         ::testing::Values(IncomeCase{false, false, 1}, IncomeCase{true, false, 2},
                                           IncomeCase{false, true, 4}, IncomeCase{true, true, 4}));

TEST_F(BoardModelTest, OneSecondPaysTheIncomeIntoSoftMoney) {
  int id = Epoch(1).epochData->creatures[3];
  model.addCreature(id, true);
  BigInt before = player.MoneySoft;
  model.Step(1);
  EXPECT_EQ(player.MoneySoft - before, Income(id));
}

TEST_F(BoardModelTest, AddsAndRemovalsAreWrittenToThePlanetsSave) {
  auto creature = model.addCreature(1, true);
  ASSERT_TRUE(creature);
  EXPECT_EQ(Planet().creatures, std::vector<int>({1}));
  ASSERT_TRUE(Epoch(1).SpawnBubble());
  EXPECT_EQ(Planet().bubbles, 1);
  auto killable = model.addKillableCreature("", 1, 101, true, false);
  ASSERT_TRUE(killable);
  ASSERT_EQ(Planet().killableCreatures.size(), 1u);
  EXPECT_EQ(Planet().killableCreatures[0].guid, killable->guid);
  EXPECT_EQ(killable->guid.size(), 36u);

  creature->RemoveCreature();
  Epoch(1).DespawnBubble();
  killable->RemoveCreature(true);
  EXPECT_TRUE(Planet().creatures.empty());
  EXPECT_EQ(Planet().bubbles, 0);
  EXPECT_TRUE(Planet().killableCreatures.empty());
  EXPECT_TRUE(Epoch(1).creatures.empty());
}

TEST_F(BoardModelTest, RemovalRaisesTheControllersEventAfterLeavingTheModel) {
  auto creature = model.addCreature(1, true);
  size_t seenInEpoch = 99;
  creature->onCreatureRemoved.Subscribe([&] { seenInEpoch = Epoch(1).creatures.size(); });
  creature->RemoveCreature();
  EXPECT_EQ(seenInEpoch, 0u);
}

TEST_F(BoardModelTest, AKillPaysTheRewardInEventMoney) {
  player.PlanetsSave.AddPlanet(101, false, 101);
  player.PlanetsSave.SetCurrentPlanet(101, false);
  auto killable = model.addKillableCreature("", 1, 101, true, false);
  BigInt reward = Content().KillableCreatures.Get(1)->GetCurrentLevelInfo(1).killRewardSoft;
  killable->RemoveCreature(false);
  EXPECT_EQ(Planet().eventMoneySoft, reward);
  EXPECT_GT(reward, BigInt(0));
}

TEST_F(BoardModelTest, ClearingPaysNothingAndDuringARebuildLeavesTheSaveAlone) {
  Fill(1, 3, 0, 0);
  model.addKillableCreature("", 1, 101, true, false);
  ASSERT_TRUE(Epoch(1).SpawnBubble());
  std::string before;
  player.WriteJson(before);
  BigInt eventMoney = Planet().eventMoneySoft;

  model.Prespawn = true;
  model.ClearAll();
  model.Prespawn = false;
  std::string after;
  player.WriteJson(after);
  EXPECT_EQ(after, before);
  for (auto& e : model.epochsList) EXPECT_EQ(e->EntitiesCount(), 0);

  // Rebuilt from the save again, the board is cleared outside a rebuild: the save follows, and
  // the killable creature is still not paid for.
  model.Prespawn = true;
  Fill(1, 3, 0, 0);
  model.addKillableCreature(Planet().killableCreatures[0].guid, 1, 101, false, false);
  model.Prespawn = false;
  model.ClearAll();
  EXPECT_TRUE(Planet().creatures.empty());
  EXPECT_TRUE(Planet().killableCreatures.empty());
  EXPECT_EQ(Planet().eventMoneySoft, eventMoney);
}

TEST_F(BoardModelTest, ARebuildKeepsTheSavedGuidOfAKillableCreature) {
  model.Prespawn = true;
  auto killable =
      model.addKillableCreature("00000000-0000-4000-8000-000000000001", 1, 101, false, false);
  model.Prespawn = false;
  EXPECT_EQ(killable->guid, "00000000-0000-4000-8000-000000000001");
  EXPECT_TRUE(Planet().killableCreatures.empty());
}

struct BubbleCase {
  int bubbleCreatureSteps;
  int index;
};

class BoardBubbleTest : public BoardModelTest, public ::testing::WithParamInterface<BubbleCase> {};

TEST_P(BoardBubbleTest, ABubbleOpensIntoTheCreatureOfTheBubbleUpgrade) {
  Planet().GetUpgradeProgress(UpgradeType::BubbleCreature).upgradeIndex =
      GetParam().bubbleCreatureSteps;
  ASSERT_TRUE(Epoch(1).SpawnBubble());
  model.AddCreatureFromBubble({0, 0, 0});
  EXPECT_EQ(Epoch(1).bubblesNumber, 0);
  EXPECT_EQ(Planet().bubbles, 0);
  ASSERT_EQ(Planet().creatures.size(), 1u);
  EXPECT_EQ(Planet().creatures[0],
            Epoch(1).epochData->creatures[static_cast<size_t>(GetParam().index)]);
}

INSTANTIATE_TEST_SUITE_P(Steps, BoardBubbleTest,
                         ::testing::Values(BubbleCase{0, 0}, BubbleCase{1, 1}, BubbleCase{2, 2}));

// --- taps and combat ---------------------------------------------------------------------------

struct TapCase {
  int planetId;  // its tapIncomeMultiplayer is what a tap is multiplied by
  bool x2, x4;
  int boost;
};

class BoardTapTest : public BoardModelTest, public ::testing::WithParamInterface<TapCase> {};

// A tap pays the creature's income, two or three times as much on a lucky fifth of the taps,
// then the stronger income booster, then the planet's tap multiplier; only a manual tap is told
// to the views (passive taps pay the same, silently).
TEST_P(BoardTapTest, ATapPaysIncomeLuckBoosterAndThePlanetsMultiplier) {
  const TapCase c = GetParam();
  if (c.planetId != 1) {
    player.PlanetsSave.AddPlanet(c.planetId, false, 1);
    player.PlanetsSave.SetCurrentPlanet(c.planetId, false);
  }
  boosters.IsIncomeActive = c.x2;
  boosters.IsIncome2Active = c.x4;
  const int multiplier = Content().Planets.GetPlanet(c.planetId).tapIncomeMultiplayer;
  int id = Epoch(1).epochData->creatures[2];
  auto creature = model.addCreature(id, true);
  ASSERT_TRUE(creature);
  const BigInt unit = Income(id) * BigInt(c.boost) * BigInt(multiplier);
  ASSERT_GT(unit, BigInt(0));

  int told = 0;
  model.OnCreatureClick.Subscribe([&](CreatureController*, BigInt) { ++told; });
  int plain = 0, lucky2 = 0, lucky3 = 0;
  constexpr int kTaps = 400;
  for (int i = 0; i < kTaps; ++i) {
    BigInt before = player.MoneySoft;
    BigInt paid = model.CreatureTapReward(*creature, /*autoClick=*/i % 2 == 1);
    ASSERT_EQ(player.MoneySoft - before, paid);
    if (paid == unit) {
      ++plain;
    } else if (paid == unit * BigInt(2)) {
      ++lucky2;
    } else if (paid == unit * BigInt(3)) {
      ++lucky3;
    } else {
      FAIL() << "a tap paid " << paid.ToString() << ", not 1, 2 or 3 times " << unit.ToString();
    }
  }
  EXPECT_EQ(told, kTaps / 2);
  // About a fifth are lucky (80 expected of 400; far outside 40..130 means the rule is off).
  EXPECT_GT(lucky2 + lucky3, 40);
  EXPECT_LT(lucky2 + lucky3, 130);
  EXPECT_GT(lucky2, 0);
  EXPECT_GT(lucky3, 0);
}

INSTANTIATE_TEST_SUITE_P(Planets, BoardTapTest,
                         ::testing::Values(TapCase{1, false, false, 1}, TapCase{3, false, false, 1},
                                           TapCase{3, true, false, 2}, TapCase{5, true, true, 4}));

TEST_F(BoardModelTest, ATapOnAnEventPlanetPaysItsIncomeInEventMoneyAndNothingElse) {
  player.PlanetsSave.AddPlanet(101, false, 101);
  player.PlanetsSave.SetCurrentPlanet(101, false);
  boosters.IsIncome2Active = true;
  int id = Content().Epochs.FindById(101)->creatures.front();
  auto creature = model.addCreature(id, true);
  ASSERT_TRUE(creature);
  BigInt soft = player.MoneySoft;
  for (int i = 0; i < 50; ++i) EXPECT_EQ(model.CreatureTapReward(*creature, false), Income(id));
  EXPECT_EQ(Planet().eventMoneySoft, Income(id) * BigInt(50));
  EXPECT_EQ(player.MoneySoft, soft);
}

class BoardCombatTest : public BoardModelTest {
 protected:
  void SetUp() override {
    BoardModelTest::SetUp();
    player.PlanetsSave.AddPlanet(101, false, 101);
    player.PlanetsSave.SetCurrentPlanet(101, false);
    // The strongest damage step, so that the ranges are wide enough to tell apart.
    const UpgradeData& damage = Content().UpgradeByType(UpgradeType::PlayerDamage);
    Planet().GetUpgradeProgress(UpgradeType::PlayerDamage).upgradeIndex =
        static_cast<int>(damage.steps.size()) - 1;
    base = damage.TotalValue(static_cast<int>(damage.steps.size()) - 1);
  }
  int base = 0;
};

// A hit deals the whole part of 0.8..1.2 times the planet's damage; a fifth of the hits are
// critical and deal twice that. The hit points go down by exactly the damage and are saved.
TEST_F(BoardCombatTest, HitsDealTheDamageRangeAndCriticalsDoubleIt) {
  ASSERT_GE(base, 5);
  const int low = static_cast<int>(0.8f * static_cast<float>(base));
  const int high = static_cast<int>(1.2f * static_cast<float>(base));
  int criticals = 0, hits = 0;
  for (int round = 0; round < 40; ++round) {
    auto killable = model.addKillableCreature("", 1, 101, false, false);
    ASSERT_TRUE(killable);
    killable->maxHp = 1000000;  // room for ten hits whatever the level
    killable->SetHp(1000000);
    for (int i = 0; i < 10; ++i) {
      int hpBefore = killable->hp;
      KillableCreatureController::Hit hit = killable->TakeHit();
      ++hits;
      int plain = hit.critical ? hit.damage / 2 : hit.damage;
      if (hit.critical) {
        ++criticals;
        EXPECT_EQ(hit.damage % 2, 0);
      }
      EXPECT_GE(plain, low);
      EXPECT_LE(plain, high);
      EXPECT_EQ(hpBefore - killable->hp, hit.damage);
      const KillableCreatureSave* saved = nullptr;
      for (const auto& k : Planet().killableCreatures)
        if (k.guid == killable->guid) saved = &k;
      ASSERT_NE(saved, nullptr);
      EXPECT_EQ(saved->hp, killable->hp);
    }
    killable->RemoveCreature(true);
  }
  EXPECT_GT(criticals, hits / 10);
  EXPECT_LT(criticals, hits * 3 / 10);
}

// A killable creature beaten to half its hit points is half-beaten after the game is closed and
// opened again, and its kill pays the reward of the enemy level at the time of the kill.
TEST_F(BoardCombatTest, HitPointsSurviveARestartAndTheKillPaysOnce) {
  auto killable = model.addKillableCreature("", 1, 101, true, false);
  ASSERT_TRUE(killable);
  while (killable->hp > killable->maxHp / 2) killable->TakeHit();
  const int hp = killable->hp;
  const std::string guid = killable->guid;
  std::string saved;
  player.WriteJson(saved);

  // A new game on the saved text.
  PlayerData again;
  StateServices::SetPlayer(&again);
  again.ReadJson(nlohmann::json::parse(saved));
  again.Init();
  // A loaded game opens on a normal planet; the player travels back to the event.
  again.PlanetsSave.SetCurrentPlanet(101, false);
  EpochsController board;
  board.Init();
  board.Prespawn = true;
  auto back = board.addKillableCreature(guid, 1, 101, false, false);
  board.Prespawn = false;
  ASSERT_TRUE(back);
  EXPECT_EQ(back->hp, hp);

  const BigInt reward =
      Content()
          .KillableCreatures.Get(1)
          ->GetCurrentLevelInfo(Content().UpgradeByType(UpgradeType::EnemiesLevel).TotalValue(0))
          .killRewardSoft;
  BigInt before = again.PlanetsSave.CurrentPlanet()->eventMoneySoft;
  while (!back->IsDead()) back->TakeHit();
  back->RemoveCreature(false);
  EXPECT_EQ(again.PlanetsSave.CurrentPlanet()->eventMoneySoft - before, reward);
  EXPECT_TRUE(again.PlanetsSave.CurrentPlanet()->killableCreatures.empty());
  StateServices::SetPlayer(&player);
}

}  // namespace
