// The content check: the built-in content passes it, and each deliberately broken copy has its
// problem named with the file, the JSON path and the rule, all problems at once.
#include "game/config/ContentChecker.h"

#include <algorithm>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/unit/game/config/ConfigTestFolder.h"

namespace {

using nlohmann::json;

// Runs the content check on the built-in folder and on temporary copies that a test has broken.
// CheckContentFolder returns the problems as finished lines, which are compared whole, and
// RunContentCheck prints them to a stream and returns 0 or 1. Most rules are rows of one table
// that pairs a change with the line it must cause, and each row becomes a test of its own. The
// rows address entries by position, so reordering or extending the built-in tables can change both
// the pointers and the expected lines. Problem lists are joined into one text for the failure
// messages.
std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  return all;
}

TEST(ContentChecker, BuiltInContentPasses) {
  ContentCheckResult result = CheckContentFolder(ME_CONTENT_DIR);
  EXPECT_TRUE(result.Ok()) << Joined(result.problems);
  EXPECT_NE(result.summary.find("creatures"), std::string::npos);
}

TEST(ContentChecker, RunPrintsOkAndReturnsZeroForSoundContent) {
  std::ostringstream out;
  EXPECT_EQ(RunContentCheck(ME_CONTENT_DIR, out), 0);
  // rfind with position 0 can match only at the start, so this tests the prefix of the output.
  EXPECT_EQ(out.str().rfind("content OK: ", 0), 0u) << out.str();
}

// One row of the rule table: a test name, the change that breaks a copy, and the complete problem
// line it must produce.
struct CheckCase {
  const char* name;
  // Receives the test's own copy of the content, so it may change files freely without touching
  // the source folder.
  std::function<void(ConfigTestFolder&)> breakIt;
  const char* expected;
};

// Carries no state of its own; it only binds the test body to the type of its parameter.
class BrokenDefaultContent : public ::testing::TestWithParam<CheckCase> {};

TEST_P(BrokenDefaultContent, NamesTheProblem) {
  // A full copy for every row, so each one starts from content that passes and its break is the
  // only difference.
  ConfigTestFolder folder(ME_CONTENT_DIR);
  GetParam().breakIt(folder);
  ContentCheckResult result = CheckContentFolder(folder.Dir());
  // Looks for the expected line among all problems instead of comparing the whole list, because
  // one change may break several rules. The match is exact, so any change to a message's wording
  // has to be made in the table too.
  EXPECT_NE(std::find(result.problems.begin(), result.problems.end(), GetParam().expected),
            result.problems.end())
      << "expected: " << GetParam().expected << "\ngot:\n"
      << Joined(result.problems);
}

// Adds an entry at the end of a list at the top level of a table. The file is read, changed and
// written back whole, and the checker sees the result only when it loads the folder.
void AppendTo(ConfigTestFolder& f, const std::string& resource, const std::string& list,
              const json& item) {
  json doc = f.Read(resource);
  doc[list].push_back(item);
  f.Write(resource, doc);
}

// Pointers and messages both count from zero: "/planets/1/planetId" is reported as
// planets[1].planetId, the second entry. Ids are a separate matter and often differ from the
// position. Set replaces the value at an existing path, but a path that does not exist would be
// created by the JSON library without an error, so a misspelt pointer shows up only as a missing
// problem.
const CheckCase kCheckCases[] = {
    {"MapShowsAnUnknownPlanet",
     [](ConfigTestFolder& f) { f.Set("Scenes/Map", "/planets/1/planetId", 77); },
     "Scenes/Map: planets[1].planetId: unknown planet 77"},
    {"MapShowsAPlanetTwice",
     [](ConfigTestFolder& f) { f.Set("Scenes/Map", "/planets/2/planetId", 1); },
     "Scenes/Map: planets[2].planetId: planet 1 is on the map twice"},
    {"MapShowsAnEventPlanetAsAPlanet",
     [](ConfigTestFolder& f) { f.Set("Scenes/Map", "/planets/0/planetId", 101); },
     "Scenes/Map: planets[0].planetId: planet 101 is an event planet; it belongs in events"},
    {"MapStartsAnEventOnAnotherPlanet",
     [](ConfigTestFolder& f) { f.Set("Scenes/Map", "/events/0/planetId", 2); },
     "Scenes/Map: events[0].planetId: planet 2 is not the event planet of game event 1"},
    {"MapStartsAnUnknownEvent",
     [](ConfigTestFolder& f) { f.Set("Scenes/Map", "/events/0/eventId", 9); },
     "Scenes/Map: events[0].eventId: unknown game event 9"},
    {"EventRewardInEventMoney",
     [](ConfigTestFolder& f) {
       // Only the kind of money changes and the amount stays, so the row fails for the currency
       // alone.
       f.Set("Data/GameEvents", "/gameEvents/0/reward/priceType", "EventSoft");
     },
     "Data/GameEvents: gameEvents[0].reward.priceType: an event cannot reward event money: it "
     "would go to the event planet, which is removed right after"},
    {"CreatureInNoEpoch",
     [](ConfigTestFolder& f) {
       // The new creature lands at index 73 because the built-in table holds 73 entries; adding
       // one there moves the index in the expected line. Its other fields are filled in so that
       // the entry loads and the missing epoch is what gets reported.
       AppendTo(
           f, "Data/Creatures", "creatures",
           json{{"id", 999}, {"creatureName", "creature_microbe"}, {"basicIncomeSoftStr", "1"}});
     },
     "Data/Creatures: creatures[73]: creature 999 is in no epoch"},
    {"EpochListsUnknownCreature",
     [](ConfigTestFolder& f) { f.Set("Data/Epochs", "/epochs/1/creatures/7", 998); },
     "Data/Epochs: epochs[1].creatures[7]: unknown creature 998"},
    {"UnknownNextEpoch",
     [](ConfigTestFolder& f) { f.Set("Data/Epochs", "/epochs/1/nextEpochs/0", 55); },
     "Data/Epochs: epochs[1].nextEpochs[0]: unknown epoch 55"},
    {"NextEpochOnTheWrongLevel",
     [](ConfigTestFolder& f) { f.Set("Data/Epochs", "/epochs/0/nextEpochs/0", 3); },
     "Data/Epochs: epochs[0].nextEpochs[0]: epoch 3 has level 3, expected 2 (one below epoch 1)"},
    {"PrevEpochUnresolvable",
     [](ConfigTestFolder& f) { f.Set("Data/Epochs", "/epochs/1/nextEpochs/0", 2); },
     "Data/Epochs: epochs[2].PrevEpochId: no epoch of level 2 leads to epoch 3"},
    {"EventFlagDisagreesWithEpoch",
     [](ConfigTestFolder& f) { f.Set("Data/Creatures", "/creatures/66/isEvent", false); },
     "Data/Creatures: creatures[66].isEvent: creature 201 is in event epoch 101 but is not marked "
     "isEvent"},
    {"RankOutOfLine",
     [](ConfigTestFolder& f) { f.Set("Data/Creatures", "/creatures/3/creatureRank", 9); },
     "Data/Creatures: creatures[3].creatureRank: creature 4 has rank 9, expected 3 (one above "
     "creature 3, before it in epoch 1)"},
    {"NoFinalForm",
     [](ConfigTestFolder& f) { f.Set("Data/Epochs", "/epochs/10/nextEpochs", json{10}); },
     "Data/Epochs: epochs: no normal epoch ends the evolution (an epoch without next epochs)"},
    {"UpgradeKindMissing",
     [](ConfigTestFolder& f) {
       json doc = f.Read("Data/Upgrades");
       // Entry 2 is the Magnet upgrade. Array entries are removed by number, as the JSON library
       // takes a string key only for objects, so rows like this edit the document themselves.
       doc["upgrades"].erase(2);
       f.Write("Data/Upgrades", doc);
     },
     "Data/Upgrades: upgrades: no entry for upgrade type Magnet"},
    {"UpgradeWithoutSteps",
     [](ConfigTestFolder& f) { f.Set("Data/Upgrades", "/upgrades/3/steps", json::array()); },
     "Data/Upgrades: upgrades[3].steps: needs at least one step"},
    {"BubblePeriodReachesZero",
     [](ConfigTestFolder& f) { f.Set("Data/Upgrades", "/upgrades/0/steps/5/value", -6); },
     "Data/Upgrades: upgrades[0].steps[5].value: the bubble period falls to 0 seconds at this "
     "step"},
    {"EventUpgradePricedInCoins",
     [](ConfigTestFolder& f) {
       // The upgrade at index 5 is PlayerDamage, which belongs to event planets, so ordinary coins
       // are the wrong money for it.
       f.Set("Data/Upgrades", "/upgrades/5/steps/1/price/priceType", "Soft");
     },
     "Data/Upgrades: upgrades[5].steps[1].price.priceType: PlayerDamage is bought on event "
     "planets: use EventSoft or Hard"},
    {"PriceInSpins",
     [](ConfigTestFolder& f) { f.Set("Data/AppStore", "/boosters/1/price/priceType", 2); },
     "Data/AppStore: boosters[1].price.priceType: nothing can be bought with spins"},
    {"RewardWithoutAmount",
     [](ConfigTestFolder& f) { f.Set("Data/Missions", "/missions/0/rewards/0/valueStr", "0"); },
     "Data/Missions: missions[0].rewards[0].valueStr: a MoneyHard reward needs an amount above 0"},
    {"BoosterRewardWithoutSeconds",
     [](ConfigTestFolder& f) { f.Set("Data/Chest", "/rewards/4/valueInt", 0); },
     "Data/Chest: rewards[4].valueInt: a BoosterIncomeX4 reward needs its seconds above 0"},
    {"ChestItem3Missing", [](ConfigTestFolder& f) { f.Set("Data/Chest", "/rewards/2/id", 9); },
     "Data/Chest: rewards: chest item 3 (the first chest's reward) is missing"},
    {"LotteryWithFiveEntries",
     [](ConfigTestFolder& f) {
       json doc = f.Read("Data/InstertialRewards");
       // Removes the last of six entries. The ids 1 to 5 that remain are still in order, so the
       // count is what breaks the rule; the row after this one covers the order.
       doc["rewardsX2Active"].erase(5);
       f.Write("Data/InstertialRewards", doc);
     },
     "Data/InstertialRewards: rewardsX2Active: needs six entries with ids 1 to 6, found 5"},
    {"LotteryIdOutOfOrder",
     [](ConfigTestFolder& f) { f.Set("Data/InstertialRewards", "/rewardsX2Unactive/3/id", 7); },
     "Data/InstertialRewards: rewardsX2Unactive[3].id: expected id 4 (the slot it fills), found 7"},
    {"ChoiceWithTwoEntries",
     [](ConfigTestFolder& f) {
       json doc = f.Read("Data/InstertialRewards");
       // Takes away the last of the three entries, which leaves two.
       doc["rewardsForChoose"].erase(2);
       f.Write("Data/InstertialRewards", doc);
     },
     "Data/InstertialRewards: rewardsForChoose: needs three entries (gems, spins, coins), found 2"},
    {"SlotsWithoutCreature2Combo",
     [](ConfigTestFolder& f) {
       json doc = f.Read("Data/Slots");
       // Entry 5 is the combo for Creature2.
       doc["comboRewards"].erase(5);
       f.Write("Data/Slots", doc);
     },
     "Data/Slots: comboRewards: no combo reward for Creature2 (its valueInt chooses the creature "
     "on the reels)"},
    {"SlotsComboWithoutReward",
     [](ConfigTestFolder& f) {
       json doc = f.Read("Data/Slots");
       // The reels still offer MoneyHard, so the problem is reported at the reel entry that has
       // nothing to pay and not in the list the reward was taken from.
       doc["comboRewards"].erase(3);  // MoneyHard
       f.Write("Data/Slots", doc);
     },
     "Data/Slots: sets[0].mainRandom[3]: a combo of MoneyHard has no combo reward to pay"},
    {"SlotsWithoutSets", [](ConfigTestFolder& f) { f.Set("Data/Slots", "/sets", json::array()); },
     "Data/Slots: sets: needs at least one set"},
    {"CreatureWithoutPicture",
     [](ConfigTestFolder& f) {
       json doc = f.Read("Data/GameSettings");
       // Icons are stored in order of id here, so index 11 holds the picture of creature 12.
       doc["creaturesIcons"]["icons"].erase(11);
       f.Write("Data/GameSettings", doc);
     },
     "Data/GameSettings: creaturesIcons.icons: no picture for creature 12"},
    {"KillableWithoutPicture",
     [](ConfigTestFolder& f) {
       // An empty list instead of a missing key, so the table still has its shape and the lack of
       // a picture is what is found. Other killable creatures lose theirs too; the row asks only
       // for the first.
       f.Set("Data/GameSettings", "/killableCreatureIcons/icons", json::array());
     },
     "Data/GameSettings: killableCreatureIcons.icons: no picture for killable creature 1"},
    {"PlanetWithoutPicture",
     [](ConfigTestFolder& f) { f.Set("Data/GameSettings", "/planetsIcons/icons/6/id", 102); },
     "Data/GameSettings: planetsIcons.icons: no picture for planet 101"},
    {"EventCoinWithoutPicture",
     [](ConfigTestFolder& f) { f.Set("Data/GameEvents", "/gameEvents/0/coinId", 4); },
     "Data/GameSettings: coinIcons.icons: no picture for coin 4"},
    {"BubbleWithoutPicture",
     [](ConfigTestFolder& f) { f.Set("Data/GameSettings", "/bubbleIcons/icons/1/id", 5); },
     "Data/GameSettings: bubbleIcons.icons: no picture for bubble 1"},
    {"EventPlanetIdTooLow", [](ConfigTestFolder& f) { f.Set("Data/Planets", "/planets/6/id", 50); },
     "Data/Planets: planets[6].id: event planet 50 needs an id above 100"},
    {"EventPlanetOfUnknownEvent",
     [](ConfigTestFolder& f) { f.Set("Data/Planets", "/planets/6/eventId", 2); },
     "Data/Planets: planets[6].eventId: unknown game event 2"},
    {"EventWithoutPlanet",
     [](ConfigTestFolder& f) { f.Set("Data/Planets", "/planets/6/eventId", 0); },
     "Data/GameEvents: gameEvents[0]: no event planet belongs to game event 1"},
    {"EventEpochNotAnEventEpoch",
     [](ConfigTestFolder& f) { f.Set("Data/GameEvents", "/gameEvents/0/eventEpochId", 2); },
     "Data/GameEvents: gameEvents[0].eventEpochId: epoch 2 is not an event epoch"},
    {"EventSpawnsUnknownKillable",
     [](ConfigTestFolder& f) { f.Set("Data/GameEvents", "/gameEvents/0/eventCreatures/0", 40); },
     "Data/GameEvents: gameEvents[0].eventCreatures[0]: unknown killable creature 40"},
    {"AlienInvasionMissing",
     [](ConfigTestFolder& f) { f.Set("Data/GameEvents", "/gameEvents/0/id", 2); },
     "Data/GameEvents: gameEvents: game event 1 (AlienInvasion) is missing"},
    {"KillableWithoutLevels",
     [](ConfigTestFolder& f) {
       // The key stays and only its list is emptied, so the rule about the number of levels is
       // tested, not a missing field.
       f.Set("Data/KillableCreatures", "/creatures/1/levels", json::array());
     },
     "Data/KillableCreatures: creatures[1].levels: needs at least one level"},
    {"TutorialMissionMissing",
     [](ConfigTestFolder& f) { f.Set("Data/Missions", "/missions/0/id", 70); },
     "Data/Missions: missions: mission 1 (the tutorial mission) is missing"},
    {"BoosterKindMissing",
     [](ConfigTestFolder& f) {
       json doc = f.Read("Data/AppStore");
       // Entry 3 is the IncomeX4 booster.
       doc["boosters"].erase(3);
       f.Write("Data/AppStore", doc);
     },
     "Data/AppStore: boosters: no entry for booster type IncomeX4"},
    {"UnknownMapLockCreature",
     [](ConfigTestFolder& f) { f.Set("Data/Gameplay", "/mapCreatureLock", 500); },
     "Data/Gameplay: mapCreatureLock: unknown creature 500"},
    {"NameWithoutEnglishText",
     [](ConfigTestFolder& f) { f.Set("Data/Epochs", "/epochs/4/epochName", "epoch_unwritten"); },
     "Data/Epochs: epochs[4].epochName: localization key \"epoch_unwritten\" has no English text "
     "in Localizations/localization"},
    {"LoadErrorIsReportedToo",
     [](ConfigTestFolder& f) { f.Set("Data/Carnage", "/duration", "long"); },
     "Data/Carnage: duration: expected an integer, found a string"},
    {"EpochWithMoreCreaturesThanTheNewCreatureLineHolds",
     [](ConfigTestFolder& f) {
       json doc = f.Read("Data/Epochs");
       // Two more ids take the first epoch past its limit of eight. They are made up, which does
       // not matter here, because the row looks only for the line about the size.
       for (int id = 990; id < 992; ++id) doc["epochs"][0]["creatures"].push_back(id);
       f.Write("Data/Epochs", doc);
     },
     "Data/Epochs: epochs[0].creatures: an epoch holds at most 8 creatures"},
    {"BranchWiderThanTheEpochChoice",
     [](ConfigTestFolder& f) {
       json doc = f.Read("Data/Epochs");
       // Four entries made of two real epochs: the limit counts entries, not different ids, and no
       // unknown epoch has to be invented.
       doc["epochs"][2]["nextEpochs"] = json::array({4, 5, 4, 5});
       f.Write("Data/Epochs", doc);
     },
     "Data/Epochs: epochs[2].nextEpochs: an epoch leads to at most 3 next epochs"},
    {"TapChallengeWithoutExtraTime",
     [](ConfigTestFolder& f) { f.Set("Data/TapChallenge", "/additionalTime", 0); },
     "Data/TapChallenge: additionalTime: must be above 0"},
    {"ZeroSkipSecondsPerGem",
     [](ConfigTestFolder& f) { f.Set("Data/Upgrades", "/skipSecondsByOneHard", 0); },
     "Data/Upgrades: skipSecondsByOneHard: must be above 0 (the skip price divides by it)"},
    {"DuplicateIdFromIndexing",
     [](ConfigTestFolder& f) { f.Set("Data/Missions", "/missions/1/id", 1); },
     "Data/Missions: missions[1].id: duplicate id 1 (also at missions[0])"},
};

// Makes one test from each row and names it after the row. GoogleTest needs these names to be
// unique and made of letters, digits and underscores, so a new row's name must keep to that.
INSTANTIATE_TEST_SUITE_P(Rules, BrokenDefaultContent, ::testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The windows' lists of the interface scene name content that must exist. The scene's order of
// windows is its own business, so the test finds the windows by class.
TEST(ContentChecker, TheScenesListsNameProductsAndUpgradeKindsThatExist) {
  // The window class to look for, a name that its list must not contain, and the end of the
  // problem line; the start of that line depends on where the window is found.
  struct Case {
    const char* cls;
    const char* wrong;
    std::string rule;
  };
  const Case cases[] = {
      {"UIBank", "gold_bars", "no in-game product \"gold_bars\" in Data/AppStore"},
      {"UIUpgrades", "Rocket", "\"Rocket\" is no upgrade kind"},
  };
  for (const Case& c : cases) {
    // A new copy for each case, so the wrong name from the first does not remain in the second.
    ConfigTestFolder folder(ME_CONTENT_DIR);
    json scene = folder.Read("Scenes/Preload");
    size_t index = 0;
    while (index < scene["windows"].size() && scene["windows"][index]["class"] != c.cls) ++index;
    // If no window has the class, the search stops at the size of the list. The test must end here
    // then, because indexing a JSON array past its end would add entries instead of failing.
    ASSERT_LT(index, scene["windows"].size()) << c.cls;
    // Replaces the first item, so the list keeps its length and only the name is wrong.
    scene["windows"][index]["items"][0] = c.wrong;
    folder.Write("Scenes/Preload", scene);
    const std::string expected =
        "Scenes/Preload: windows[" + std::to_string(index) + "].items[0]: " + c.rule;
    ContentCheckResult result = CheckContentFolder(folder.Dir());
    // Other problems are allowed beside the expected one, as in the rule table.
    EXPECT_NE(std::find(result.problems.begin(), result.problems.end(), expected),
              result.problems.end())
        << "expected: " << expected << "\ngot:\n"
        << Joined(result.problems);
  }
}

TEST(ContentChecker, ReportsEveryProblemNotJustTheFirst) {
  ConfigTestFolder folder(ME_CONTENT_DIR);
  // Five breaks of two sorts. The chest, gameplay and upgrade tables still load and only break
  // rules; the creature's income and the epoch's name have values that their tables cannot be
  // loaded with.
  folder.Set("Data/Chest", "/rewards/2/id", 9);
  folder.Set("Data/Gameplay", "/mapCreatureLock", 500);
  folder.Set("Data/Upgrades", "/upgrades/0/steps/5/value", -6);
  folder.Set("Data/Creatures", "/creatures/2/basicIncomeSoftStr", "lots");
  folder.Set("Data/Epochs", "/epochs/0/epochName", 3);
  ContentCheckResult result = CheckContentFolder(folder.Dir());
  // Two tables do not load; both are named, and nothing is checked across broken tables.
  EXPECT_EQ(result.problems,
            (std::vector<std::string>{
                "Data/Creatures: creatures[2].basicIncomeSoftStr: not a number: \"lots\"",
                "Data/Epochs: epochs[0].epochName: expected a string, found an integer"}));

  // Both repairs need valid content, not just the right type: the epoch's name must be a key with
  // English text, or a fourth problem would join the three that are left.
  folder.Set("Data/Creatures", "/creatures/2/basicIncomeSoftStr", "8");
  folder.Set("Data/Epochs", "/epochs/0/epochName", "epoch_first_cells");
  result = CheckContentFolder(folder.Dir());
  // The three rule breaks made at the start now appear together.
  EXPECT_EQ(result.problems.size(), 3u) << Joined(result.problems);

  std::ostringstream out;
  // The return value is 1 for any failure, not the number of problems; that number is in the
  // printed text.
  EXPECT_EQ(RunContentCheck(folder.Dir(), out), 1);
  EXPECT_NE(out.str().find("Data/Chest: rewards: chest item 3"), std::string::npos);
  EXPECT_NE(out.str().find("Data/Gameplay: mapCreatureLock: unknown creature 500"),
            std::string::npos);
  // Ties the printed count to the three problems found above.
  EXPECT_NE(out.str().find("3 problems in "), std::string::npos);
}

TEST(ContentChecker, MissingFolderIsReportedNotCrashed) {
  std::ostringstream out;
  // A folder that does not exist takes the same path as bad content: the return value is 1 and the
  // tables are named as not found, with no exception reaching the caller.
  EXPECT_EQ(RunContentCheck("/nonexistent/merge-epochs-content", out), 1);
  EXPECT_NE(out.str().find("Data/AppStore: resource not found"), std::string::npos);
}

}  // namespace
