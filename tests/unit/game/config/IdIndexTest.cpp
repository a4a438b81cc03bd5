// The tables' id index: one duplicate-key rule for every table (the message names the resource,
// the second record's key and where the first stands), and lookups of a key that is not there
// (nothing, or KeyNotFoundError with the table's own sentence), for every table that has one.
#include "game/config/IdIndex.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/config/GameData.h"
#include "game/config/GameSettings.h"
#include "game/config/UpgradeType.h"
#include "tests/unit/game/config/ConfigTestFolder.h"

namespace {

using nlohmann::json;

// Carries two keys of different types, so the same rows can be indexed by the int id or by the
// enum kind, and a found record can be told from the others by its name.
struct Row {
  int id = 0;
  UpgradeType kind = UpgradeType::BubbleTime;
  std::string name;
};

// Runs the callable and hands back the ContentError's text. When nothing is thrown it returns a
// fixed sentence, so a duplicate that goes unnoticed shows up as an ordinary string mismatch.
// Other exception types are not caught here and fail the test through gtest.
std::string BuildError(const std::function<void()>& build) {
  try {
    build();
  } catch (const ContentError& e) {
    return e.what();
  }
  return "(built without error)";
}

TEST(IdIndex, FindsEachRecordByItsKeyAndNothingForAnAbsentOne) {
  // The ids are neither sorted nor equal to their positions (id 3 stands at index 1), so a lookup
  // that confused key and position would fail below.
  std::vector<Row> rows{{7, UpgradeType::Magnet, "a"}, {3, UpgradeType::MergeBonus, "b"}};
  IdIndex<int> byId;
  // The member pointer tells Build which field is the key; the three strings serve the error
  // message. The index does not keep the rows, which is why Find is given them again.
  byId.Build(rows, &Row::id, "Data/Rows", "rows", "id");
  // ASSERT, because the next line dereferences the result and a null here has to end the test.
  ASSERT_NE(byId.Find(rows, 3), nullptr);
  EXPECT_EQ(byId.Find(rows, 3)->name, "b");
  EXPECT_EQ(byId.Find(rows, 7)->name, "a");
  EXPECT_EQ(byId.Find(rows, 4), nullptr);
  IdIndex<UpgradeType> byKind;
  byKind.Build(rows, &Row::kind, "Data/Rows", "rows", "kind");
  EXPECT_EQ(byKind.Find(rows, UpgradeType::Magnet)->name, "a");
  // BubbleTime is the default kind of a Row, yet no row here carries it, so the answer must be
  // null.
  EXPECT_EQ(byKind.Find(rows, UpgradeType::BubbleTime), nullptr);
  // The mutable lookup reaches the record itself.
  byId.Find(rows, 7)->name = "changed";
  EXPECT_EQ(rows[0].name, "changed");
}

TEST(IdIndex, NamesTheDuplicateWithTheKeysOwnWords) {
  // Rows 0 and 2 share both the id and the kind, so one table serves both key types. The row
  // between them makes the two positions in the message differ by more than one.
  std::vector<Row> rows{
      {1, UpgradeType::Magnet, ""}, {2, UpgradeType::BubbleTime, ""}, {1, UpgradeType::Magnet, ""}};
  EXPECT_EQ(BuildError([&] { IdIndex<int>().Build(rows, &Row::id, "Data/Rows", "rows", "id"); }),
            "Data/Rows: rows[2].id: duplicate id 1 (also at rows[0])");
  // An enum key is called by its type name unless Build is told otherwise, and the list path
  // "a.rows" must appear at both positions in the message.
  EXPECT_EQ(BuildError([&] {
              IdIndex<UpgradeType>().Build(rows, &Row::kind, "Data/Rows", "a.rows", "kind");
            }),
            "Data/Rows: a.rows[2].kind: duplicate UpgradeType Magnet (also at a.rows[0])");
  // The optional last argument replaces the type name "UpgradeType" in the sentence; the value is
  // still written as Magnet.
  EXPECT_EQ(BuildError([&] {
              IdIndex<UpgradeType>().Build(rows, &Row::kind, "Data/Rows", "rows", "kind",
                                           "upgrade type");
            }),
            "Data/Rows: rows[2].kind: duplicate upgrade type Magnet (also at rows[0])");
}

TEST(IdIndex, ARebuildForgetsTheOldKeysAndACopyKeepsItsLookups) {
  std::vector<Row> rows{{1, {}, "one"}, {2, {}, "two"}};
  IdIndex<int> index;
  index.Build(rows, &Row::id, "Data/Rows", "rows", "id");
  // The new list is shorter than the old one. Had the second Build kept the old entries, id 1
  // would still lead to position 0 and return the record named "five" instead of nothing.
  rows = {{5, {}, "five"}};
  index.Build(rows, &Row::id, "Data/Rows", "rows", "id");
  EXPECT_EQ(index.Find(rows, 1), nullptr);
  EXPECT_EQ(index.Find(rows, 5)->name, "five");

  // A table copied keeps finding its own records (the index holds positions, not pointers).
  GameData data;
  data.Init(FolderTextLoader(MinimalContentDir().string()));
  GameData copy = data;
  // Emptying the source after the copy is the point of this part: pointers into the source's
  // records would now dangle, while positions still lead into the copy's own lists.
  data = GameData();
  ASSERT_NE(copy.Creatures.Get(2), nullptr);
  EXPECT_EQ(copy.Creatures.Get(2)->creatureName, "c2");
  // No null check is needed, since GetPlanet throws KeyNotFoundError for an absent id.
  EXPECT_EQ(copy.Planets.GetPlanet(101).eventId, 1);
}

// ---- the settings file's icon tables: each of its indexes stops loading on a duplicate ----

struct SettingsDuplicate {
  // Becomes the last part of the test's name, so it must be unique in the table and made of
  // letters, digits or underscores.
  const char* name;
  // Edits the parsed settings in place to plant the duplicate.
  std::function<void(json&)> duplicate;
  const char* expected;
};

class SettingsIconDuplicate : public ::testing::TestWithParam<SettingsDuplicate> {};

// Starts from the minimal content, replaces one icon list and loads the settings. The whole
// message is compared, so the file, the list path, the key and both positions must all be right.
TEST_P(SettingsIconDuplicate, StopsLoadingNamingTheFileAndTheKey) {
  ConfigTestFolder folder(MinimalContentDir());
  json doc = folder.Read("Data/GameSettings");
  GetParam().duplicate(doc);
  folder.Write("Data/GameSettings", doc);
  GameSettings settings;
  EXPECT_EQ(BuildError([&] { settings.Load(FolderTextLoader(folder.Dir())); }),
            GetParam().expected);
}

// Keeps the ids in the given order, repeats included, so a position in the argument is the
// position in the message: {4, 5, 4} is reported at icons[2] with the first at icons[0].
json Icons(std::vector<int> ids) {
  json list = json::array();
  for (int id : ids) list.push_back(json{{"id", id}, {"icon", "emoji:🥚"}});
  return json{{"icons", list}};
}

const SettingsDuplicate kSettingsDuplicates[] = {
    {"KillableCreatureIcons",
     [](json& d) {
       d["killableCreatureIcons"] = Icons({4, 5, 4});
     },
     "Data/GameSettings: killableCreatureIcons.icons[2].id: duplicate id 4 (also at "
     "killableCreatureIcons.icons[0])"},
    {"PlanetsIcons",
     [](json& d) {
       d["planetsIcons"] = Icons({1, 1});
     },
     "Data/GameSettings: planetsIcons.icons[1].id: duplicate id 1 (also at "
     "planetsIcons.icons[0])"},
    {"CoinIcons",
     [](json& d) {
       d["coinIcons"] = Icons({9, 9});
     },
     "Data/GameSettings: coinIcons.icons[1].id: duplicate id 9 (also at coinIcons.icons[0])"},
    {"BubbleIcons",
     [](json& d) {
       // The repeated id first stands at index 1 here, so a message that always pointed to
       // icons[0] would fail.
       d["bubbleIcons"] = Icons({2, 3, 3});
     },
     "Data/GameSettings: bubbleIcons.icons[2].id: duplicate id 3 (also at bubbleIcons.icons[1])"},
    {"ChestRewardIcons",
     [](json& d) {
       // This list is keyed by the type's name instead of an id and lies directly under "Icons",
       // so the Icons helper does not fit and the array is written out.
       d["Icons"]["ChestRewardIcons"] = json::array({json{{"type", "MoneyHard"}, {"icon", "a"}},
                                                     json{{"type", "MoneyHard"}, {"icon", "b"}}});
     },
     "Data/GameSettings: Icons.ChestRewardIcons[1].type: duplicate RewardType MoneyHard (also at "
     "Icons.ChestRewardIcons[0])"},
};

INSTANTIATE_TEST_SUITE_P(EveryIconTable, SettingsIconDuplicate,
                         ::testing::ValuesIn(kSettingsDuplicates),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a key that is not there: nothing for the Find/Get lookups, the table's sentence for the
// lookups that must find it ----

struct MissingKey {
  const char* name;
  // Each case fills in either this or mustFind, and the test chooses its path by asking whether
  // this one is set.
  std::function<bool(const GameData&)> findsNothing;  // empty when the lookup must throw
  std::function<void(const GameData&)> mustFind;
  const char* expected;  // the KeyNotFoundError's message
};

class MissingKeyLookup : public ::testing::TestWithParam<MissingKey> {};

TEST_P(MissingKeyLookup, AnswersAsTheTableSays) {
  GameData data;
  data.Init(FolderTextLoader(MinimalContentDir().string()));
  const MissingKey& c = GetParam();
  if (c.findsNothing) {
    EXPECT_TRUE(c.findsNothing(data));
    // Leaves before the throwing path: mustFind is empty in these cases, and calling an empty
    // std::function throws std::bad_function_call.
    return;
  }
  try {
    c.mustFind(data);
    // Reached only if the lookup returned normally, which is a failure in itself.
    ADD_FAILURE() << "found";
  } catch (const KeyNotFoundError& e) {
    EXPECT_STREQ(e.what(), c.expected);
  }
}

// Epoch 77, planet 5 and the Magnet upgrade are each asked for in both ways, so the same absent
// key is seen to give nothing from one lookup and an exception from the other.
const MissingKey kMissingKeys[] = {
    {"Creature", [](const GameData& d) { return !d.Creatures.Get(999); }, {}, ""},
    {"KillableCreature", [](const GameData& d) { return !d.KillableCreatures.Get(999); }, {}, ""},
    {"Epoch", [](const GameData& d) { return !d.Epochs.FindById(77); }, {}, ""},
    {"Planet", [](const GameData& d) { return !d.Planets.FindPlanet(5); }, {}, ""},
    {"Mission", [](const GameData& d) { return !d.Missions.GetMission(2); }, {}, ""},
    {"Upgrade", [](const GameData& d) { return !d.Upgrades.Find(UpgradeType::Magnet); }, {}, ""},
    {"SlotComboSymbol",
     [](const GameData& d) { return !d.Slots.GetComboRewardForItem(SlotItem::Creature2); },
     {},
     ""},
    {"SlotNoComboSymbol",
     [](const GameData& d) { return !d.Slots.GetNoComboRewardForItem(SlotItem::Creature1); },
     {},
     ""},
    {"EpochById",
     {},
     [](const GameData& d) { d.Epochs.GetById(77); },
     "Data/Epochs: no epoch with id 77"},
    {"PlanetById",
     {},
     [](const GameData& d) { d.Planets.GetPlanet(5); },
     "Data/Planets: no planet with id 5"},
    {"BoosterByType",
     {},
     [](const GameData& d) { d.AppStore.GetBooster(BoosterType::IncomeX4); },
     "Data/AppStore: no booster of type IncomeX4"},
    {"UpgradeByType",
     {},
     [](const GameData& d) { d.Upgrades.UpgradeByType(UpgradeType::Magnet, true); },
     "Data/Upgrades: no upgrade of type Magnet"},
};

INSTANTIATE_TEST_SUITE_P(EveryTable, MissingKeyLookup, ::testing::ValuesIn(kMissingKeys),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
