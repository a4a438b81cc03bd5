// GameData loading: the shared JSON rules of the tables, the after-read and indexing steps, the
// designer-facing error of every failure rule, and the lookups with their edge cases.
#include "game/config/GameData.h"

#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "engine/io/Random.h"
#include "game/config/GameSettings.h"
#include "game/config/JsonIn.h"
#include "tests/unit/game/config/ConfigTestFolder.h"

namespace {

using nlohmann::json;

// Each call builds a fresh catalogue, so tests share no state. A ContentError from Init passes
// straight through to the caller. Lookups hand out pointers and references, so the tests keep the
// returned GameData in a local for as long as they use the results.
GameData LoadFolder(const std::string& dir) {
  GameData data;
  data.Init(FolderTextLoader(dir));
  return data;
}

// Turns a load into text that can be compared. Only ContentError is caught, so an exception of
// another type escapes and fails the test on its own. The fixed text for a successful load matches
// no expected message, so a rule that stops firing shows up as a readable difference.
std::string LoadError(const std::string& dir) {
  try {
    LoadFolder(dir);
  } catch (const ContentError& e) {
    return e.what();
  }
  return "(loaded without error)";
}

// ---- failure rules: one broken copy of the minimal folder per case ----

struct BrokenCase {
  // Becomes the last part of the generated test name, so it has to be unique in the table and made
  // of characters GoogleTest accepts there: letters, digits and underscores.
  const char* name;
  // Edits the case's own copy of the minimal folder before anything is loaded. It should break one
  // rule only, because loading stops at the first fault and a second one would never be seen.
  std::function<void(ConfigTestFolder&)> breakIt;
  // The whole message, compared for equality. Rewording an error or changing how a path is printed
  // means changing the text here too.
  const char* expected;
};

class BrokenContent : public ::testing::TestWithParam<BrokenCase> {};

// The folder is a local, so every case starts from the unbroken minimal content and the cases can
// run in any order.
TEST_P(BrokenContent, StopsLoadingWithOneMessageNamingResourcePathAndFault) {
  ConfigTestFolder folder(MinimalContentDir());
  GetParam().breakIt(folder);
  EXPECT_EQ(LoadError(folder.Dir()), GetParam().expected);
}

// Edits address fields by JSON pointer while messages use dotted paths with brackets, both
// counting from zero: "/creatures/2/creatureRank" in the edit is creatures[2].creatureRank in the
// message. The indices and the ids in "also at" texts depend on the order of entries in the
// minimal folder, so inserting an entry there can change the expected texts.
const BrokenCase kBrokenCases[] = {
    {"MissingResource", [](ConfigTestFolder& f) { f.Remove("Data/Carnage"); },
     "Data/Carnage: resource not found"},
    {"InvalidJson", [](ConfigTestFolder& f) { f.WriteText("Data/Gameplay", "{ \"a\": "); },
     "Data/Gameplay: not valid JSON: parse error at line 1, column 8: syntax error while parsing "
     "value - unexpected end of input; expected '[', '{', or a literal"},
    {"TopIsNotAnObject", [](ConfigTestFolder& f) { f.WriteText("Data/Missions", "[]"); },
     "Data/Missions: expected a JSON object at the top, found an array"},
    {"IntegerFieldHoldsText",
     [](ConfigTestFolder& f) { f.Set("Data/Creatures", "/creatures/0/creatureRank", "x"); },
     "Data/Creatures: creatures[0].creatureRank: expected an integer, found a string"},
    {"IntegerFieldHoldsFraction",
     [](ConfigTestFolder& f) { f.Set("Data/Missions", "/missions/0/durationSeconds", 1.5); },
     "Data/Missions: missions[0].durationSeconds: expected a whole number, found 1.5"},
    {"IntegerTooBig",
     [](ConfigTestFolder& f) { f.Set("Data/Creatures", "/creatures/2/creatureRank", 3000000000); },
     "Data/Creatures: creatures[2].creatureRank: 3000000000 does not fit in a 32-bit integer"},
    {"BoolFieldHoldsNumber",
     [](ConfigTestFolder& f) { f.Set("Data/Creatures", "/creatures/3/isEvent", 1); },
     "Data/Creatures: creatures[3].isEvent: expected true or false, found an integer"},
    {"FloatFieldHoldsText",
     [](ConfigTestFolder& f) { f.Set("Data/Planets", "/planets/0/evolutionBaseSoft", "2.6"); },
     "Data/Planets: planets[0].evolutionBaseSoft: expected a number, found a string"},
    {"StringFieldHoldsNumber",
     [](ConfigTestFolder& f) { f.Set("Data/Epochs", "/epochs/0/epochName", 7); },
     "Data/Epochs: epochs[0].epochName: expected a string, found an integer"},
    {"ListIsNotAnArray", [](ConfigTestFolder& f) { f.Set("Data/Epochs", "/epochs", "none"); },
     "Data/Epochs: epochs: expected an array, found a string"},
    {"ListItemIsNotAnObject", [](ConfigTestFolder& f) { f.Set("Data/Epochs", "/epochs/1", 2); },
     "Data/Epochs: epochs[1]: expected an object, found an integer"},
    {"IdListHoldsText",
     [](ConfigTestFolder& f) { f.Set("Data/Epochs", "/epochs/0/nextEpochs/0", "2"); },
     "Data/Epochs: epochs[0].nextEpochs[0]: expected an integer, found a string"},
    {"NestedRecordIsNotAnObject", [](ConfigTestFolder& f) { f.Set("Data/AppStore", "/vip", 5); },
     "Data/AppStore: vip: expected an object, found an integer"},
    {"CreatureIncomeMissing",
     [](ConfigTestFolder& f) { f.Erase("Data/Creatures", "/creatures/1/basicIncomeSoftStr"); },
     "Data/Creatures: creatures[1].basicIncomeSoftStr: missing"},
    {"CreatureIncomeNull",
     [](ConfigTestFolder& f) {
       // A nullptr is written as JSON null. For a required amount null counts as absent, so the
       // message is the same as for the erased key in the case before.
       f.Set("Data/Creatures", "/creatures/1/basicIncomeSoftStr", nullptr);
     },
     "Data/Creatures: creatures[1].basicIncomeSoftStr: missing"},
    {"CreatureIncomeNotANumber",
     [](ConfigTestFolder& f) { f.Set("Data/Creatures", "/creatures/2/basicIncomeSoftStr", "12a"); },
     "Data/Creatures: creatures[2].basicIncomeSoftStr: not a number: \"12a\""},
    {"CreatureIncomeEmpty",
     [](ConfigTestFolder& f) { f.Set("Data/Creatures", "/creatures/2/basicIncomeSoftStr", ""); },
     "Data/Creatures: creatures[2].basicIncomeSoftStr: not a number: \"\""},
    {"CreatureIncomeWrittenAsNumber",
     [](ConfigTestFolder& f) { f.Set("Data/Creatures", "/creatures/0/basicIncomeSoftStr", 5); },
     "Data/Creatures: creatures[0].basicIncomeSoftStr: expected a decimal number as a string, "
     "found an integer"},
    {"PlanetBasePriceMissing",
     [](ConfigTestFolder& f) { f.Erase("Data/Planets", "/basicPlanetPriceSoftStr"); },
     "Data/Planets: basicPlanetPriceSoftStr: missing"},
    {"CreatureBasePriceNotANumber",
     [](ConfigTestFolder& f) { f.Set("Data/Planets", "/basicCreaturePriceSoftStr", "+5"); },
     "Data/Planets: basicCreaturePriceSoftStr: not a number: \"+5\""},
    {"PlanetPriceFactorMissing",
     [](ConfigTestFolder& f) { f.Erase("Data/Planets", "/planets/1/priceFactorSoftStr"); },
     "Data/Planets: planets[1].priceFactorSoftStr: missing"},
    {"PlanetIncomeFactorNotANumber",
     [](ConfigTestFolder& f) { f.Set("Data/Planets", "/planets/0/incomeFactorSoftStr", "1 0"); },
     "Data/Planets: planets[0].incomeFactorSoftStr: not a number: \"1 0\""},
    {"KillRewardMissing",
     [](ConfigTestFolder& f) {
       // The amount sits two lists deep, and the message must carry both indices, creature 0 and
       // level 1, for a designer to find it.
       f.Erase("Data/KillableCreatures", "/creatures/0/levels/1/killRewardSoftStr");
     },
     "Data/KillableCreatures: creatures[0].levels[1].killRewardSoftStr: missing"},
    {"PriceWithoutAmount",
     [](ConfigTestFolder& f) {
       // Replaces the whole price object, leaving a type but no amount. Inside a price the amount
       // is required, whereas a reward may leave its valueStr out and then counts as zero.
       f.Set("Data/Upgrades", "/upgrades/0/steps/1/price", json{{"priceType", 0}});
     },
     "Data/Upgrades: upgrades[0].steps[1].price.priceValueStr: missing"},
    {"EventRewardAmountNotANumber",
     [](ConfigTestFolder& f) {
       // Amounts are plain decimal digits. Exponent form is refused even though a floating-point
       // parser would read "1e3" as 1000.
       f.Set("Data/GameEvents", "/gameEvents/0/reward/priceValueStr", "1e3");
     },
     "Data/GameEvents: gameEvents[0].reward.priceValueStr: not a number: \"1e3\""},
    {"RewardAmountNotANumber",
     [](ConfigTestFolder& f) { f.Set("Data/Chest", "/rewards/0/valueStr", "1.5"); },
     "Data/Chest: rewards[0].valueStr: not a number: \"1.5\""},
    {"UnknownEnumName", [](ConfigTestFolder& f) { f.Set("Data/Chest", "/rewards/0/type", "Gold"); },
     "Data/Chest: rewards[0].type: unknown RewardType \"Gold\""},
    {"UnknownEnumNumber", [](ConfigTestFolder& f) { f.Set("Data/Chest", "/rewards/0/type", 18); },
     "Data/Chest: rewards[0].type: unknown RewardType 18"},
    {"EnumOfWrongKind",
     [](ConfigTestFolder& f) { f.Set("Data/AppStore", "/boosters/0/boosterType", true); },
     "Data/AppStore: boosters[0].boosterType: expected a BoosterType number or name, found a "
     "boolean"},
    {"DuplicateCreatureId",
     [](ConfigTestFolder& f) { f.Set("Data/Creatures", "/creatures/2/id", 1); },
     "Data/Creatures: creatures[2].id: duplicate id 1 (also at creatures[0])"},
    {"DuplicateKillableCreatureId",
     [](ConfigTestFolder& f) {
       // Appends an exact copy of the first entry, so the repeated id is the only thing wrong. The
       // copy is the one reported, at index 1, and the message points back to index 0.
       json doc = f.Read("Data/KillableCreatures");
       doc["creatures"].push_back(doc["creatures"][0]);
       f.Write("Data/KillableCreatures", doc);
     },
     "Data/KillableCreatures: creatures[1].id: duplicate id 1 (also at creatures[0])"},
    {"DuplicateEpochId", [](ConfigTestFolder& f) { f.Set("Data/Epochs", "/epochs/2/id", 2); },
     "Data/Epochs: epochs[2].id: duplicate id 2 (also at epochs[1])"},
    {"CreatureInTwoEpochs",
     [](ConfigTestFolder& f) { f.Set("Data/Epochs", "/epochs/1/creatures/0", 2); },
     "Data/Epochs: epochs[1].creatures[0]: creature 2 is already in epoch 1"},
    {"EpochLevelWithNoLevelAbove",
     [](ConfigTestFolder& f) { f.Set("Data/Epochs", "/epochs/1/epochLevel", 3); },
     "Data/Epochs: epochs[1].epochLevel: no epoch has level 2"},
    {"DuplicatePlanetId", [](ConfigTestFolder& f) { f.Set("Data/Planets", "/planets/1/id", 1); },
     "Data/Planets: planets[1].id: duplicate id 1 (also at planets[0])"},
    {"DuplicateUpgradeType",
     [](ConfigTestFolder& f) {
       // The added entry holds nothing but its type. Its other fields are optional, so loading
       // gets as far as the duplicate check instead of stopping at a missing field.
       json doc = f.Read("Data/Upgrades");
       doc["upgrades"].push_back(json{{"upgradeType", "BubbleTime"}});
       f.Write("Data/Upgrades", doc);
     },
     "Data/Upgrades: upgrades[1].upgradeType: duplicate upgrade type BubbleTime (also at "
     "upgrades[0])"},
    {"DuplicateBoosterType",
     [](ConfigTestFolder& f) {
       // Types are compared after they are read as enumeration values, and the message prints the
       // name, not the number.
       json doc = f.Read("Data/AppStore");
       doc["boosters"].push_back(json{{"boosterType", "Income"}});
       f.Write("Data/AppStore", doc);
     },
     "Data/AppStore: boosters[1].boosterType: duplicate booster type Income (also at boosters[0])"},
    {"DuplicateMissionId",
     [](ConfigTestFolder& f) {
       // A mission with only an id reads without error, which leaves the repeated id as the single
       // fault.
       json doc = f.Read("Data/Missions");
       doc["missions"].push_back(json{{"id", 1}});
       f.Write("Data/Missions", doc);
     },
     "Data/Missions: missions[1].id: duplicate id 1 (also at missions[0])"},
    {"DuplicateSlotComboSymbol",
     [](ConfigTestFolder& f) {
       json doc = f.Read("Data/Slots");
       doc["comboRewards"].push_back(json{{"itemType", "Creature1"}});
       f.Write("Data/Slots", doc);
     },
     "Data/Slots: comboRewards[1].itemType: duplicate symbol Creature1 (also at comboRewards[0])"},
    {"DuplicateSlotNoComboSymbol",
     [](ConfigTestFolder& f) {
       // The two Spin entries are kept apart by MoneyHard, so a check that only compares
       // neighbours would miss them. The message names the later entry, index 2, and the first
       // holder of the symbol, index 0.
       json doc = f.Read("Data/Slots");
       doc["noComboRewards"] =
           json::array({json{{"itemType", "Spin"}}, json{{"itemType", "MoneyHard"}},
                        json{{"itemType", "Spin"}}});
       f.Write("Data/Slots", doc);
     },
     "Data/Slots: noComboRewards[2].itemType: duplicate symbol Spin (also at noComboRewards[0])"},
};

// The generator names each test after its case, giving names such as
// FailureRules/BrokenContent.<test>/MissingResource in place of a bare index, so one rule can be
// run with a filter.
INSTANTIATE_TEST_SUITE_P(FailureRules, BrokenContent, ::testing::ValuesIn(kBrokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameDataLoad, MinimalFolderLoads) {
  GameData data = LoadFolder(MinimalContentDir().string());
  EXPECT_EQ(data.Creatures.creatures.size(), 4u);
  EXPECT_EQ(data.Planets.GetPlanet(101).eventId, 1);
}

// Init must be all or nothing: when it throws, the object still holds the earlier tables, with
// their indexes and derived flags, and none of the new ones.
TEST(GameDataLoad, FailedInitLeavesThePreviousCatalogueWhole) {
  GameData data = LoadFolder(MinimalContentDir().string());
  ConfigTestFolder folder(MinimalContentDir());
  // The creatures table reads fine and a later table breaks: nothing of it may show.
  folder.Set("Data/Creatures", "/creatures/0/creatureName", "changed");
  // TapChallenge is the last table to load, so by the time this text in a boolean field is
  // refused, the changed creature name has already been read. An Init that filled its members as
  // it went would expose it.
  folder.Set("Data/TapChallenge", "/isActive", "yes");
  EXPECT_THROW(data.Init(FolderTextLoader(folder.Dir())), ContentError);
  // Three kinds of state are checked: a plain field, the creature-to-epoch index, and a flag
  // derived after reading.
  EXPECT_EQ(data.Creatures.Get(1)->creatureName, "c1");
  EXPECT_EQ(data.Epochs.GetByCreatureId(3).id, 2);
  EXPECT_TRUE(data.Creatures.Get(1)->IsFinalForm == false);
}

TEST(GameDataLoad, TablesLoadInTheirOrderAndTheFirstBrokenOneIsReported) {
  std::vector<std::string> asked;
  TextLoader inner = FolderTextLoader(MinimalContentDir().string());
  // Wraps the real loader and notes every path asked for. It captures by reference, so asked and
  // inner have to outlive each use of it.
  TextLoader recording = [&](const std::string& path) {
    asked.push_back(path);
    return inner(path);
  };
  GameData data;
  data.Init(recording);
  std::vector<std::string> expected(GameData::TablePaths().begin(), GameData::TablePaths().end());
  // Equality of the whole lists means each table is asked for exactly once, in the order of
  // TablePaths, and nothing else is requested.
  EXPECT_EQ(asked, expected);
  EXPECT_EQ(expected.front(), "Data/AppStore");
  EXPECT_EQ(expected.back(), "Data/TapChallenge");

  // With two tables broken, the message must be about Epochs, which shows that it is read before
  // Slots and that loading stops there.
  ConfigTestFolder folder(MinimalContentDir());
  folder.WriteText("Data/Epochs", "nope");
  folder.WriteText("Data/Slots", "nope");
  // rfind with start position 0 can only match at the beginning, so this is a "starts with" test.
  // The rest of the message is the parser's own wording and is left out.
  EXPECT_EQ(LoadError(folder.Dir()).rfind("Data/Epochs: not valid JSON", 0), 0u);
}

TEST(GameDataLoad, AbsentKeysKeepDefaultsAndUnknownKeysAreIgnored) {
  ConfigTestFolder folder(MinimalContentDir());
  folder.Set("Data/Gameplay", "/somethingNew", json{{"x", 1}});
  folder.Set("Data/Creatures", "/creatures/0/futureField", "ignored");
  // Null on an optional field means the same as an absent key: the default of 0 stays. On a
  // required amount the same null is an error.
  folder.Set("Data/Creatures", "/creatures/0/basePriceHard", nullptr);
  GameData data = LoadFolder(folder.Dir());
  EXPECT_EQ(data.Gameplay.creaturePurchaseDistance, 2);
  EXPECT_EQ(data.Gameplay.mapCreatureLock, 0);
  EXPECT_EQ(data.Creatures.Get(1)->basePriceHard, 0);
  EXPECT_TRUE(data.InstertialRewards.rewardsForChoose.empty());
  EXPECT_TRUE(data.Epochs.GetById(2).nextEpochs.empty());
  // An optional record that is not in the JSON stays unset instead of becoming a default-filled
  // one, so "no condition" can be told apart from a condition with zero values.
  EXPECT_FALSE(data.Upgrades.upgrades[0].steps[0].unlockUpgrade.has_value());
  EXPECT_EQ(data.AppStore.vip.hardMoneyDailyBonus, 0);
}

// Each enumeration accepts its number or its exact name, and both forms give the same value: 3 for
// a booster type reads as IncomeX4. The rule also holds inside a nested optional record such as
// unlockUpgrade.
TEST(GameDataLoad, EnumerationsReadAsNumbersOrNames) {
  ConfigTestFolder folder(MinimalContentDir());
  folder.Set("Data/Chest", "/rewards/0/type", "BoosterIncomeX4");
  folder.Set("Data/AppStore", "/boosters/0/boosterType", 3);
  folder.Set("Data/Upgrades", "/upgrades/0/steps/1/unlockUpgrade",
             json{{"upgradeType", "EnemiesLevel"}, {"upgradeLevel", 2}});
  GameData data = LoadFolder(folder.Dir());
  EXPECT_EQ(data.Chest.rewards[0].type, RewardType::BoosterIncomeX4);
  EXPECT_EQ(data.AppStore.boosters[0].boosterType, BoosterType::IncomeX4);
  ASSERT_TRUE(data.Upgrades.upgrades[0].steps[1].unlockUpgrade.has_value());
  EXPECT_EQ(data.Upgrades.upgrades[0].steps[1].unlockUpgrade->upgradeType,
            UpgradeType::EnemiesLevel);
}

TEST(GameDataLoad, BigIntegersComeFromTheirStrFields) {
  ConfigTestFolder folder(MinimalContentDir());
  // Spaces around the digits and leading zeros are accepted and dropped, while a space between
  // digits, as in "1 0", is an error. The value has 23 digits, more than a 64-bit integer can
  // hold, so any detour through a built-in integer type would show.
  folder.Set("Data/Creatures", "/creatures/2/basicIncomeSoftStr", " 0012345678901234567890123 ");
  // An empty text is zero for a reward, but for a creature's income the same empty text stops
  // loading.
  folder.Set("Data/Chest", "/rewards/0/valueStr", "");
  GameData data = LoadFolder(folder.Dir());
  EXPECT_EQ(data.Creatures.Get(3)->basicIncomeSoft.ToString(), "12345678901234567890123");
  EXPECT_TRUE(data.Chest.rewards[0].value.IsZero());
  EXPECT_EQ(data.Planets.basicCreaturePriceSoft, BigInt(500));
  EXPECT_EQ(data.Planets.GetPlanet(1).pricesFactorSoft, BigInt(1));
  EXPECT_EQ(data.KillableCreatures.Get(1)->levels[1].killRewardSoft, BigInt(120));
  EXPECT_EQ(data.GameEvents.GetEventById(1).reward.priceValue, BigInt(100));
  EXPECT_EQ(data.AppStore.hardAdsBonusReward.value, BigInt(5));
}

// An erased key and an empty text end in the same zero value for a reward. Required amounts, such
// as a creature's income, report "missing" instead.
TEST(GameDataLoad, RewardWithoutValueStrHasZeroValue) {
  ConfigTestFolder folder(MinimalContentDir());
  folder.Erase("Data/Chest", "/rewards/0/valueStr");
  GameData data = LoadFolder(folder.Dir());
  EXPECT_TRUE(data.Chest.rewards[0].value.IsZero());
}

// ---- creatures and epochs ----

TEST(CreaturesData, CollectionLengthCountsOnlyNormalCreatures) {
  GameData data = LoadFolder(MinimalContentDir().string());
  // The minimal folder has four creatures, 1, 2, 3 and 201. Event creature 201 is left out of the
  // count, so the result is 3 and not the size of the list.
  EXPECT_EQ(data.Creatures.CollectionLength, 3);

  ConfigTestFolder folder(MinimalContentDir());
  json doc = folder.Read("Data/Creatures");
  for (auto& c : doc["creatures"]) c["isEvent"] = true;
  folder.Write("Data/Creatures", doc);
  // Reads this one table by itself. With every creature turned into an event creature, loading the
  // whole folder would bring in the epoch rules as well, which do not matter for the count.
  CreaturesData onlyEvent;
  json parsed = folder.Read("Data/Creatures");
  onlyEvent.ReadJson(JsonIn(parsed, "Data/Creatures"));
  EXPECT_EQ(onlyEvent.CollectionLength, 0);
}

// An unknown id gives a null pointer here, while the epoch, planet and event getters throw
// KeyNotFoundError. Callers have to check before they dereference.
TEST(CreaturesData, GetReturnsNothingForAMissingId) {
  GameData data = LoadFolder(MinimalContentDir().string());
  EXPECT_EQ(data.Creatures.Get(999), nullptr);
  EXPECT_EQ(data.KillableCreatures.Get(999), nullptr);
  ASSERT_NE(data.Creatures.Get(2), nullptr);
  EXPECT_EQ(data.Creatures.Get(2)->creatureName, "c2");
}

TEST(CreaturesData, SoftPerSecondUsesPlanetFactorAndVipBonus) {
  GameData data = LoadFolder(MinimalContentDir().string());
  const CreatureData& c = *data.Creatures.Get(3);
  PlanetData planet;
  planet.incomeFactorSoft = BigInt::Parse("1000000000000");
  VipData vip;
  // The bonus is a multiplier, not an addition. Creature 3 earns 8, times the planet factor 10^12
  // makes 8000000000000, and for a VIP that is tripled to 24000000000000.
  vip.softMoneyIncomeBonus = 3;
  EXPECT_EQ(c.GetSoftPerSecond(planet, false, vip).ToString(), "8000000000000");
  EXPECT_EQ(c.GetSoftPerSecond(planet, true, vip).ToString(), "24000000000000");
}

TEST(EpochsData, LastNormalEpochMarksItsFirstCreatureAsFinalForm) {
  GameData data = LoadFolder(MinimalContentDir().string());
  // Epoch 2 is the last normal epoch and its first creature is 3, so the mark lands there. The
  // flag is derived when the epochs are processed, so creatures have to be read before that step.
  EXPECT_TRUE(data.Creatures.Get(3)->IsFinalForm);
  EXPECT_FALSE(data.Creatures.Get(1)->IsFinalForm);
  EXPECT_FALSE(data.Creatures.Get(2)->IsFinalForm);
  // The event epoch has no next epochs but marks nothing.
  EXPECT_FALSE(data.Creatures.Get(201)->IsFinalForm);
}

TEST(EpochsData, LookupsByIdAndCreature) {
  GameData data = LoadFolder(MinimalContentDir().string());
  EXPECT_EQ(data.Epochs.GetById(2).creatures, std::vector<int>{3});
  EXPECT_EQ(data.Epochs.GetByCreatureId(201).id, 101);
  // Epoch 1 leads to epoch 2 and becomes its predecessor. Nothing leads to epoch 1, whose value
  // stays at 0, the mark for "none".
  EXPECT_EQ(data.Epochs.GetById(2).PrevEpochId, 1);
  EXPECT_EQ(data.Epochs.GetById(1).PrevEpochId, 0);
  EXPECT_THROW(data.Epochs.GetById(77), KeyNotFoundError);
  EXPECT_THROW(data.Epochs.GetByCreatureId(77), KeyNotFoundError);
  // The two forms differ only in how they treat an unknown id: GetById throws and FindById returns
  // null.
  EXPECT_EQ(data.Epochs.FindById(77), nullptr);
  // The level lookup does not separate normal epochs from event ones, so level 1 holds both 1 and
  // 101.
  ASSERT_EQ(data.Epochs.GetByLevel(1).size(), 2u);
  EXPECT_EQ(data.Epochs.GetByLevel(1)[1]->id, 101);
}

// Epochs 1 and 5 (level 1) both lead to 2; 2 leads to 3 and 4; 3 leads to 6.
json BranchedEpochs() {
  // In nested braces, a list made up only of pairs that start with a string becomes an object, and
  // other lists become arrays, so {2} is a one-element array. Tests edit entries by position, not
  // id: index 2 is epoch 2, index 3 is epoch 3 and index 4 is epoch 4. Epoch 4 carries a
  // PrevEpochId of 9, an epoch that does not exist, so that a kept value can be recognised.
  return json{{"epochs",
               {{{"id", 1}, {"epochLevel", 1}, {"creatures", {1}}, {"nextEpochs", {2}}},
                {{"id", 5}, {"epochLevel", 1}, {"creatures", {5}}, {"nextEpochs", {2}}},
                {{"id", 2}, {"epochLevel", 2}, {"creatures", {2}}, {"nextEpochs", {3, 4}}},
                {{"id", 3}, {"epochLevel", 3}, {"creatures", {3}}, {"nextEpochs", {6}}},
                {{"id", 4}, {"epochLevel", 3}, {"creatures", {4}}, {"PrevEpochId", 9}},
                {{"id", 6}, {"epochLevel", 4}, {"creatures", {6}}}}}};
}

TEST(EpochsData, PrevEpochIsTheFirstOfTheLevelAboveThatLeadsHere) {
  json doc = BranchedEpochs();
  doc["epochs"][3]["PrevEpochId"] = 42;  // a read value is replaced when an epoch leads here
  EpochsData epochs;
  epochs.ReadJson(JsonIn(doc, "Data/Epochs"));
  // The creature table is left empty on purpose of these tests. Init still has to cope when the
  // epoch it would mark names a creature that is not there.
  CreaturesData creatures;
  epochs.Init(creatures);
  // Epochs 1 and 5 both lead to 2. The one listed first wins, so the answer is 1 and reordering
  // the list would change it.
  EXPECT_EQ(epochs.GetById(2).PrevEpochId, 1);
  EXPECT_EQ(epochs.GetById(3).PrevEpochId, 2);
  EXPECT_EQ(epochs.GetById(4).PrevEpochId, 2);
  EXPECT_EQ(epochs.GetById(6).PrevEpochId, 3);
}

TEST(EpochsData, PrevEpochKeepsItsReadValueWhenNoEpochLeadsHere) {
  json doc = BranchedEpochs();
  // Epoch 2 now leads only to 3, so no epoch names 4 any more.
  doc["epochs"][2]["nextEpochs"] = {3};
  EpochsData epochs;
  epochs.ReadJson(JsonIn(doc, "Data/Epochs"));
  CreaturesData creatures;
  epochs.Init(creatures);
  // The read value survives as it is, without a check that epoch 9 exists.
  EXPECT_EQ(epochs.GetById(4).PrevEpochId, 9);
}

TEST(EpochsData, EpochsListIsTheChainThroughAnEpoch) {
  json doc = BranchedEpochs();
  EpochsData epochs;
  epochs.ReadJson(JsonIn(doc, "Data/Epochs"));
  CreaturesData creatures;
  epochs.Init(creatures);
  // Going forward follows the first entry of nextEpochs: 1 to 2, then 3 rather than 4, then 6.
  EXPECT_EQ(epochs.GetEpochsList(1), (std::vector<int>{1, 2, 3, 6}));
  // Epoch 5 has no predecessor, so the chain begins with 5 itself even though epoch 2 records 1 as
  // its predecessor.
  EXPECT_EQ(epochs.GetEpochsList(5), (std::vector<int>{5, 2, 3, 6}));
  // Going back follows PrevEpochId: 6 to 3, 3 to 2, and 2 to 1, never to 5.
  EXPECT_EQ(epochs.GetEpochsList(6), (std::vector<int>{1, 2, 3, 6}));
  // Epoch 4 is not the first choice of epoch 2, yet the chain asked for through 4 must end in 4
  // and not turn off to 3 and 6.
  EXPECT_EQ(epochs.GetEpochsList(4).front(), 1);
  EXPECT_EQ(epochs.GetEpochsList(4).back(), 4);
}

TEST(EpochsData, EpochsListStopsOnALoopInsteadOfHanging) {
  json doc{{"epochs",
            {{{"id", 1}, {"epochLevel", 1}, {"creatures", {1}}, {"nextEpochs", {2}}},
             {{"id", 2}, {"epochLevel", 2}, {"creatures", {2}}, {"nextEpochs", {1}}}}}};
  EpochsData epochs;
  epochs.ReadJson(JsonIn(doc, "Data/Epochs"));
  CreaturesData creatures;
  epochs.Init(creatures);
  // Epoch 2 leads back to 1, so an unguarded forward walk would never end. The chain stops before
  // repeating an epoch, which leaves each id in it once.
  EXPECT_EQ(epochs.GetEpochsList(1), (std::vector<int>{1, 2}));
}

// ---- killable creatures, planets, events ----

TEST(KillableCreatureData, CurrentLevelIsHeldBetweenFirstAndLast) {
  GameData data = LoadFolder(MinimalContentDir().string());
  const KillableCreatureData& k = *data.KillableCreatures.Get(1);
  // Levels count from 1, so level 1 is the first entry with 10 hp and level 2 the second with 20.
  // Zero and negative levels give the first entry, and levels past the end give the last.
  EXPECT_EQ(k.GetCurrentLevelInfo(0).maxHp, 10);
  EXPECT_EQ(k.GetCurrentLevelInfo(-3).maxHp, 10);
  EXPECT_EQ(k.GetCurrentLevelInfo(1).maxHp, 10);
  EXPECT_EQ(k.GetCurrentLevelInfo(2).maxHp, 20);
  EXPECT_EQ(k.GetCurrentLevelInfo(9).maxHp, 20);
  // With no levels there is nothing to clamp to, and a default record with 0 hp comes back in
  // place of an out-of-range access.
  KillableCreatureData empty;
  EXPECT_EQ(empty.GetCurrentLevelInfo(1).maxHp, 0);
}

TEST(PlanetsData, LookupPriceAndEvent) {
  GameData data = LoadFolder(MinimalContentDir().string());
  EXPECT_THROW(data.Planets.GetPlanet(5), KeyNotFoundError);
  EXPECT_EQ(data.Planets.FindPlanet(5), nullptr);
  Price price = data.Planets.GetPrice(data.Planets.GetPlanet(1));
  EXPECT_EQ(price.priceType, MoneyType::Soft);
  EXPECT_EQ(price.priceValue, BigInt(1000));
  // Planet 1 belongs to no event. That is a normal state, so it is answered with null and not with
  // an exception.
  EXPECT_EQ(data.GetPlanetEvent(data.Planets.GetPlanet(1)), nullptr);
  ASSERT_NE(data.GetPlanetEvent(data.Planets.GetPlanet(101)), nullptr);
  EXPECT_EQ(data.GetPlanetEvent(data.Planets.GetPlanet(101))->id, 1);
}

// A repeated event is not a loading error, unlike a repeated creature, epoch or planet id. The
// copy shares both id and planet, so it replaces the first entry in both indexes, and the two
// lookups have to agree.
TEST(GameEventsData, IndexedByIdAndPlanetLaterEntryWins) {
  ConfigTestFolder folder(MinimalContentDir());
  json doc = folder.Read("Data/GameEvents");
  json second = doc["gameEvents"][0];
  second["name"] = "later";
  doc["gameEvents"].push_back(second);
  folder.Write("Data/GameEvents", doc);
  GameData data = LoadFolder(folder.Dir());
  EXPECT_EQ(data.GameEvents.GetEventById(1).name, "later");
  EXPECT_EQ(data.GameEvents.GetByPlanetId(101).name, "later");
  // The event finds its epoch through the epoch table passed in, so it can only be resolved once
  // that table is loaded.
  EXPECT_EQ(data.GameEvents.GetEventById(1).GetEpoch(data.Epochs).id, 101);
  EXPECT_THROW(data.GameEvents.GetEventById(2), KeyNotFoundError);
  EXPECT_THROW(data.GameEvents.GetByPlanetId(1), KeyNotFoundError);
}

// ---- feature tables ----

UpgradeData StepsWithValues(std::initializer_list<int> values) {
  UpgradeData u;
  for (int v : values) {
    UpgradeStep s;
    s.value = v;
    u.steps.push_back(s);
  }
  return u;
}

// The index counts from zero and is included in the sum: 5, then 5 + 2 = 7, then 5 + 2 + 2 = 9. An
// index of -1 adds nothing, and one past the end stops at the full total, so callers need not
// clamp it.
TEST(UpgradeData, TotalValueSumsStepsUpToTheIndex) {
  UpgradeData u = StepsWithValues({5, 2, 2});
  EXPECT_EQ(u.TotalValue(-1), 0);
  EXPECT_EQ(u.TotalValue(0), 5);
  EXPECT_EQ(u.TotalValue(1), 7);
  EXPECT_EQ(u.TotalValue(2), 9);
  EXPECT_EQ(u.TotalValue(7), 9);
  EXPECT_EQ(UpgradeData{}.TotalValue(3), 0);
}

TEST(UpgradesData, TapChallengeMergeBonusStandsForMergeBonusWhileTheChallengeIsOff) {
  json doc{{"upgrades",
            {{{"upgradeType", "MergeBonus"}, {"unlockCreatureId", 6}},
             {{"upgradeType", "TapChallengeMergeBonus"}, {"unlockCreatureId", 7}}}}};
  UpgradesData upgrades;
  upgrades.ReadJson(JsonIn(doc, "Data/Upgrades"));
  // Init has to run after ReadJson and before any lookup by type. The two entries differ only in
  // unlockCreatureId, which tells the test which one was returned.
  upgrades.Init();
  // The flag swaps only TapChallengeMergeBonus: off gives the MergeBonus entry (6), on gives its
  // own (7). MergeBonus itself is unaffected by it.
  EXPECT_EQ(upgrades.UpgradeByType(UpgradeType::TapChallengeMergeBonus, false).unlockCreatureId, 6);
  EXPECT_EQ(upgrades.UpgradeByType(UpgradeType::TapChallengeMergeBonus, true).unlockCreatureId, 7);
  EXPECT_EQ(upgrades.UpgradeByType(UpgradeType::MergeBonus, true).unlockCreatureId, 6);
  EXPECT_THROW(upgrades.UpgradeByType(UpgradeType::Magnet, true), KeyNotFoundError);

  GameData data = LoadFolder(MinimalContentDir().string());
  EXPECT_THROW(data.UpgradeByType(UpgradeType::MoneyBox), KeyNotFoundError);
  EXPECT_EQ(data.UpgradeByType(UpgradeType::BubbleTime).TotalValue(1), 9);
}

TEST(UpgradeStep, SoftPriceIsScaledByThePlanetFactor) {
  UpgradeStep step;
  step.price = Price(MoneyType::Soft, BigInt(250));
  // 250 times 10^15 is 250000000000000000. The returned copy has its number and its text form
  // updated together, and the step keeps its base price of 250, so repeated calls do not multiply
  // the factor again.
  Price p = step.GetPrice(BigInt::Parse("1000000000000000"));
  EXPECT_EQ(p.priceValue.ToString(), "250000000000000000");
  EXPECT_EQ(p.priceValueStr, "250000000000000000");
  EXPECT_EQ(step.price.priceValue, BigInt(250));
  step.price = Price(MoneyType::Hard, BigInt(7));
  // Only soft money follows the planet factor. Hard and event money keep their amount, 7, even
  // with a factor of 1000.
  EXPECT_EQ(step.GetPrice(BigInt(1000)).priceValue, BigInt(7));
  step.price = Price(MoneyType::EventSoft, BigInt(7));
  EXPECT_EQ(step.GetPrice(BigInt(1000)).priceValue, BigInt(7));
}

TEST(UpgradeStep, ConditionsNeedTheCreatureAndTheUpgradeLevel) {
  std::set<int> collection = {1, 2};
  std::map<UpgradeType, int> levels = {{UpgradeType::BubbleTime, 2}};
  // Conditions see player state only through these two callbacks. They hold references to the
  // local set and map, which must outlive ctx. Indexing the map with an unknown type yields level
  // 0, so an upgrade never bought counts as level 0.
  UpgradeConditionContext ctx{[&](int id) { return collection.count(id) > 0; },
                              [&](UpgradeType t) { return levels[t]; }};
  UpgradeStep step;
  // A step with neither condition set is open to everyone.
  EXPECT_TRUE(step.ConditionsOkay(ctx));
  step.unlockCreatureId = 3;
  EXPECT_FALSE(step.ConditionsOkay(ctx));
  step.unlockCreatureId = 2;
  EXPECT_TRUE(step.ConditionsOkay(ctx));
  // The owned level is 2: requiring 2 passes and requiring 3 fails. Creature 2 is still required
  // and owned here, so the later failures come from the upgrade condition alone.
  step.unlockUpgrade = UpgradeCondition{UpgradeType::BubbleTime, 2};
  EXPECT_TRUE(step.ConditionsOkay(ctx));
  step.unlockUpgrade = UpgradeCondition{UpgradeType::BubbleTime, 3};
  EXPECT_FALSE(step.ConditionsOkay(ctx));
  step.unlockUpgrade = UpgradeCondition{UpgradeType::MoneyBox, 1};
  EXPECT_FALSE(step.ConditionsOkay(ctx));
}

// Same clamping as for killable creatures: levels start at 1, 0 gives the first entry and 10 the
// last. An empty list gives a default entry with level 0.
TEST(CarnageData, ModificatorIsHeldBetweenFirstAndLast) {
  CarnageData carnage;
  for (int l = 1; l <= 3; ++l) carnage.modificators.push_back({l, 3, 1.0f + l});
  EXPECT_EQ(carnage.GetModificator(0).level, 1);
  EXPECT_EQ(carnage.GetModificator(1).level, 1);
  EXPECT_EQ(carnage.GetModificator(2).level, 2);
  EXPECT_EQ(carnage.GetModificator(3).level, 3);
  EXPECT_EQ(carnage.GetModificator(10).level, 3);
  EXPECT_EQ(CarnageData{}.GetModificator(2).level, 0);
}

TEST(SlotsData, SpinsOutsideEverySetUseTheLastSet) {
  // Each set has a single symbol, so the draw is certain whatever the seed, and the symbol reveals
  // which set was chosen.
  json doc{{"sets",
            {{{"conditions", {{"spinsMin", 0}, {"spinsMax", 4}}},
              {"mainRandom", {{{"itemType", "Spin"}, {"weight", 1}}}}},
             {{"conditions", {{"spinsMin", 5}, {"spinsMax", 10}}},
              {"mainRandom", {{{"itemType", "MoneyHard"}, {"weight", 1}}}}}}}};
  SlotsData slots;
  slots.ReadJson(JsonIn(doc, "Data/Slots"));
  slots.Init();
  engine::Random random(7);
  EXPECT_EQ(slots.GetMainRandom(0, random)->itemType, SlotItem::Spin);
  // Both ends of a range belong to it: 4 is still the first set and 5 already the second. Values
  // outside all ranges, 11 and even -1, fall to the last set, not the nearest one.
  EXPECT_EQ(slots.GetMainRandom(4, random)->itemType, SlotItem::Spin);
  EXPECT_EQ(slots.GetMainRandom(5, random)->itemType, SlotItem::MoneyHard);
  EXPECT_EQ(slots.GetMainRandom(11, random)->itemType, SlotItem::MoneyHard);
  EXPECT_EQ(slots.GetMainRandom(-1, random)->itemType, SlotItem::MoneyHard);
  // The chosen set has no list for this draw, and the answer is null. The same goes for a table
  // with no sets at all, so callers must check the pointer.
  EXPECT_EQ(slots.GetNoComboRandom(3, random), nullptr);
  EXPECT_EQ(SlotsData{}.GetMainRandom(3, random), nullptr);
}

TEST(SlotsData, NoComboExceptNeverDrawsTheExcludedSymbol) {
  json doc{{"sets",
            {{{"conditions", {{"spinsMin", 0}, {"spinsMax", 10}}},
              {"nocomboRandom",
               {{{"itemType", "Spin"}, {"weight", 100}},
                {{"itemType", "Creature2"}, {"weight", 1}}}}}}}};
  SlotsData slots;
  slots.ReadJson(JsonIn(doc, "Data/Slots"));
  engine::Random random(11);
  for (int i = 0; i < 200; ++i) {
    // Spin holds 100 of the 101 weight units, so a draw that ignored the exclusion would give
    // Creature2 only about once in 101 tries. Two hundred correct results in a row cannot be luck.
    EXPECT_EQ(slots.GetNoComboRandomExcept(3, SlotItem::Spin, random)->itemType,
              SlotItem::Creature2);
  }
  EXPECT_EQ(slots.GetNoComboRandomExcept(3, SlotItem::Spin, random)->weight, 1);
}

TEST(SlotsData, RewardsBySymbolOrNothing) {
  GameData data = LoadFolder(MinimalContentDir().string());
  ASSERT_NE(data.Slots.GetComboRewardForItem(SlotItem::Creature1), nullptr);
  EXPECT_EQ(data.Slots.GetComboRewardForItem(SlotItem::Creature1)->reward.valueInt, 1);
  EXPECT_EQ(data.Slots.GetComboRewardForItem(SlotItem::Creature2), nullptr);
  // Combo and no-combo rewards are separate lists: Creature1 has a combo reward, and that must not
  // leak into this lookup.
  EXPECT_EQ(data.Slots.GetNoComboRewardForItem(SlotItem::Creature1), nullptr);
}

// Init runs once all items are in place, as it would after reading. Ids may repeat and weights may
// be zero.
ChestData ChestOf(std::initializer_list<std::pair<int, int>> idsAndWeights) {
  ChestData chest;
  for (auto [id, weight] : idsAndWeights) {
    ChestItem item;
    item.id = id;
    item.weight = weight;
    chest.rewards.push_back(item);
  }
  chest.Init();
  return chest;
}

TEST(ChestData, SingleItemIsReturnedEveryTimeAfterTheRedraws) {
  ChestData chest = ChestOf({{3, 5}});
  engine::Random random(1);
  // Every draw after the first repeats the previous item, and no other item exists. The redraws
  // must therefore be limited in number, or this loop would hang.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(chest.GetRandom(random)->id, 3);
  // The only item is also the most common one, so its reverse weight is zero, and it still has to
  // be returned.
  EXPECT_EQ(chest.GetRandomReverse(random)->id, 3);
  EXPECT_EQ(ChestData{}.GetRandom(random), nullptr);
}

TEST(ChestData, RandomRarelyRepeatsThePreviousItem) {
  // Two equal items: a repeat survives only six equal draws in a row (1 in 64).
  ChestData chest = ChestOf({{1, 1}, {2, 1}});
  engine::Random random(12345);
  int repeats = 0;
  // The first draw has nothing to repeat, so it only sets the starting point and is not counted.
  int previous = chest.GetRandom(random)->id;
  for (int i = 0; i < 2000; ++i) {
    int id = chest.GetRandom(random)->id;
    if (id == previous) ++repeats;
    previous = id;
  }
  // At 1 in 64, 2000 draws should give about 31 repeats, with a spread of around 5 or 6. The
  // bounds leave wide room on both sides, while plain draws without redraws would give about 1000.
  EXPECT_GT(repeats, 5);
  EXPECT_LT(repeats, 90);
}

TEST(ChestData, ReverseNeverPicksTheMostCommonItemAndRecordsReverseWeights) {
  ChestData chest = ChestOf({{1, 5}, {2, 2}, {3, 2}});
  engine::Random random(99);
  for (int i = 0; i < 300; ++i) EXPECT_NE(chest.GetRandomReverse(random)->id, 1);
  // The reverse weight is the highest weight minus the item's own: 5 - 2 = 3 for items 2 and 3,
  // and 5 - 5 = 0 for item 1, which is why it is never drawn. The values are recorded by the
  // drawing call, so they are checked after it.
  EXPECT_EQ(chest.rewards[1].ReverseWeight, 3);
  EXPECT_EQ(chest.rewards[0].ReverseWeight, 0);
}

TEST(ChestData, GetAndItemsByType) {
  ChestData chest = ChestOf({{1, 5}, {3, 0}, {3, 7}});
  chest.rewards[0].type = RewardType::MoneyHard;
  chest.rewards[2].type = RewardType::MoneyHard;
  // Two items share id 3, and Get returns the first, even though its weight of 0 means it cannot
  // win a weighted draw.
  EXPECT_EQ(chest.Get(3)->weight, 0);
  EXPECT_EQ(chest.Get(4), nullptr);
  // The types were set after Init, so this search has to look at the items as they are now.
  // Matches come back in list order.
  auto hard = chest.GetItemsByType(RewardType::MoneyHard);
  ASSERT_EQ(hard.size(), 2u);
  EXPECT_EQ(hard[0]->id, 1);
  EXPECT_EQ(hard[1]->weight, 7);
  EXPECT_TRUE(chest.GetItemsByType(RewardType::Spins).empty());
}

TEST(AppStoreData, ProductsByIdFirstWinsAndBoostersByType) {
  ConfigTestFolder folder(MinimalContentDir());
  json doc = folder.Read("Data/AppStore");
  json copy = doc["inGameProducts"][0];
  copy["price"]["priceValueStr"] = "99";
  doc["inGameProducts"].push_back(copy);
  folder.Write("Data/AppStore", doc);
  GameData data = LoadFolder(folder.Dir());
  ASSERT_NE(data.GetInGameProductById("coins"), nullptr);
  // The first product with an id wins, so the price stays 10 and not the copy's 99. Game events do
  // the opposite and let the later entry win.
  EXPECT_EQ(data.GetInGameProductById("coins")->price.priceValue, BigInt(10));
  // Ids are compared with case.
  EXPECT_EQ(data.GetInGameProductById("Coins"), nullptr);
  EXPECT_EQ(data.AppStore.GetBooster(BoosterType::Income).durationSeconds, 3600);
  EXPECT_THROW(data.AppStore.GetBooster(BoosterType::IncomeX4), KeyNotFoundError);
}

TEST(MissionsData, GetMissionOrNothing) {
  GameData data = LoadFolder(MinimalContentDir().string());
  ASSERT_NE(data.Missions.GetMission(1), nullptr);
  EXPECT_EQ(data.Missions.GetMission(1)->rewards[0].value, BigInt(10));
  EXPECT_EQ(data.Missions.GetMission(2), nullptr);
}

TEST(Reward, NamesOfTheMoneyKinds) {
  Reward r;
  r.type = RewardType::MoneySoft;
  EXPECT_EQ(r.name(), "Coins");
  r.type = RewardType::MoneyHard;
  EXPECT_EQ(r.name(), "Gems");
  r.type = RewardType::NoAds;
  EXPECT_EQ(r.name(), "No ads");
  r.type = RewardType::Spins;
  // A kind without a name of its own gives an empty text, not an error.
  EXPECT_EQ(r.name(), "");
  UIIcons icons;
  icons.HardMoneyBig = "emoji:💎";
  // Only the big hard-money icon is filled in, and Spins does not borrow it. No icon is an empty
  // optional, so callers can tell it from an icon with an empty path.
  EXPECT_FALSE(r.icon(icons).has_value());
  r.type = RewardType::MoneyHard;
  EXPECT_EQ(r.icon(icons), "emoji:💎");
}

// ---- settings asset ----

TEST(GameSettings, IconTablesAnswerNothingForAMissingIdAndAddNoEntry) {
  GameSettings settings;
  settings.Load(FolderTextLoader(MinimalContentDir().string()));
  EXPECT_EQ(settings.creaturesIcons.GetIcon(1), "emoji:🦠");
  EXPECT_FALSE(settings.creaturesIcons.GetIcon(2).has_value());
  // Asked twice on purpose: a lookup that inserts a missing id would answer with an empty entry
  // the second time and raise the size checked next from 1 to 2.
  EXPECT_FALSE(settings.creaturesIcons.GetIcon(2).has_value());
  EXPECT_EQ(settings.creaturesIcons.icons.size(), 1u);
  EXPECT_EQ(settings.Icons.GetSlotItemIcon(SlotItem::Spin), "emoji:🎰");
  EXPECT_FALSE(settings.Icons.GetSlotItemIcon(SlotItem::MoneyHard).has_value());
  EXPECT_FALSE(settings.Icons.GetChestRewardIcon(RewardType::MoneyHard).has_value());
  EXPECT_TRUE(IsEmojiPicture("emoji:🦠"));
  // The prefix only marks the picture as an emoji and is stripped before display. Text without it
  // is treated as a picture path.
  EXPECT_EQ(EmojiOfPicture("emoji:🦠"), "🦠");
  EXPECT_FALSE(IsEmojiPicture("Pictures/cell"));
}

TEST(GameSettings, DuplicateIdOrKindStopsLoadingAndKeepsThePreviousSettings) {
  GameSettings settings;
  settings.Load(FolderTextLoader(MinimalContentDir().string()));
  ConfigTestFolder folder(MinimalContentDir());
  json doc = folder.Read("Data/GameSettings");
  doc["creaturesIcons"]["icons"].push_back(json{{"id", 1}, {"icon", "emoji:🧫"}});
  folder.Write("Data/GameSettings", doc);
  try {
    settings.Load(FolderTextLoader(folder.Dir()));
    // Reached only when Load does not throw. FAIL returns from the test at once, and the catch
    // below takes only ContentError.
    FAIL() << "loaded";
  } catch (const ContentError& e) {
    EXPECT_STREQ(e.what(),
                 "Data/GameSettings: creaturesIcons.icons[1].id: duplicate id 1 (also at "
                 "creaturesIcons.icons[0])");
  }
  // The failed load must leave the old table in place, so id 1 still shows the first icon and not
  // the added one.
  EXPECT_EQ(settings.creaturesIcons.GetIcon(1), "emoji:🦠");

  doc = folder.Read("Data/GameSettings");
  // The document was read back with the first duplicate still in it. Removing that entry leaves
  // the slot icon as the only fault, since otherwise the creature icon might be reported again.
  doc["creaturesIcons"]["icons"].erase(1);
  // Type 2 is Spin written as a number. It collides with the entry already there because the check
  // compares enumeration values, and the message prints the name.
  doc["Icons"]["SlotItemIcons"].push_back(json{{"type", 2}, {"icon", "x"}});
  folder.Write("Data/GameSettings", doc);
  try {
    settings.Load(FolderTextLoader(folder.Dir()));
    FAIL() << "loaded";
  } catch (const ContentError& e) {
    EXPECT_STREQ(e.what(),
                 "Data/GameSettings: Icons.SlotItemIcons[1].type: duplicate SlotItem Spin (also at "
                 "Icons.SlotItemIcons[0])");
  }
}

TEST(FolderTextLoader, ReadsResourcesInsideTheFolderOnly) {
  TextLoader loader = FolderTextLoader(MinimalContentDir().string());
  EXPECT_TRUE(loader("Data/Creatures").has_value());
  EXPECT_TRUE(loader("Localizations/localization").has_value());
  // A resource that cannot be read is an empty optional, not an exception. GameData turns that
  // into its "resource not found" message.
  EXPECT_FALSE(loader("Data/Nothing").has_value());
  // Paths that climb out of the folder, absolute paths and the empty path get the same empty
  // answer as a missing resource.
  EXPECT_FALSE(loader("../minimal/Data/Creatures").has_value());
  EXPECT_FALSE(loader("/etc/passwd").has_value());
  EXPECT_FALSE(loader("").has_value());
}

}  // namespace
