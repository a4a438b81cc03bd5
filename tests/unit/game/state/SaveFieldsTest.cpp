// Each save record's one field list serves writing and reading: for every record, every field set
// to a value other than its default is written, read into a fresh record and comes back equal. A
// field written but not read (or read under another key) fails here.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/state/MissionsSave.h"
#include "game/state/PlanetRecords.h"
#include "game/state/PlanetSave.h"
#include "game/state/PlanetsSave.h"
#include "game/state/PlayerData.h"
#include "game/state/PlayerTimer.h"
#include "game/state/PlayerTimers.h"
#include "game/state/SaveJsonReader.h"
#include "game/state/SaveJsonWriter.h"
#include "game/state/TapChallengeSave.h"

namespace {

// Holds for types whose static Fields accepts a record and a writer. It keeps the record overload
// of Show from competing for numbers, strings, pointers and lists.
template <class R>
concept SaveRecord = requires(const R& r, SaveJsonWriter& w) {
  R::Fields(r, w);
};

template <SaveRecord R>
std::string Written(const R& record) {
  std::string text;
  SaveJsonWriter w(text);
  w.Record(record);
  return text;
}

// A value as text, so that fields of every kind compare and print alike. Nested records show as
// their written JSON: their own fields are checked by their own table.
template <class T>
std::string Show(const std::shared_ptr<T>& v);
template <class T>
std::string Show(const std::optional<T>& v);
template <class List>
requires requires(const List& l) {
  l.begin();
}
// Declared early because the optional overload, defined before the list one, calls it for fields
// such as creaturesInBox. Name lookup inside a template would not find a later declaration in this
// unnamed namespace.
std::string Show(const List& list);

// Narrower integers and bools convert to this overload, so true shows as 1.
std::string Show(int64_t v) {
  return std::to_string(v);
}
// A string also has begin() and would fit the list overload, but a non-template function wins over
// a template on an equal match. The quotes keep the text "null" apart from the null shown for an
// empty pointer or optional.
std::string Show(const std::string& v) {
  return '"' + v + '"';
}
std::string Show(const BigInt& v) {
  return v.ToString();
}
std::string Show(UpgradeType v) {
  return Show(static_cast<int64_t>(v));
}
template <SaveRecord R>
std::string Show(const R& v) {
  return Written(v);
}
template <class T>
std::string Show(const std::shared_ptr<T>& v) {
  // Shows the object pointed to, not the address, because the record read back holds new objects
  // that could not match by pointer.
  return v ? Show(*v) : "null";
}
template <class T>
std::string Show(const std::optional<T>& v) {
  return v ? Show(*v) : "null";
}
template <class List>
requires requires(const List& l) {
  l.begin();
}
std::string Show(const List& list) {
  std::string out = "[";
  // The trailing comma stays, so {1, 2} shows as [1,2,]. That is harmless, as these texts are only
  // compared with each other, and an empty list still shows as [].
  for (const auto& v : list) out += Show(v) + ",";
  return out + "]";
}

// One table row with the field's type hidden behind two functions, so fields of different types
// fit in one vector. FIELD fills it in; its value is variadic because the preprocessor would split
// a braced list such as {1, 2, 3} at the commas.
template <class R>
struct FieldCase {
  const char* name;
  std::function<void(R&)> set;
  std::function<std::string(const R&)> show;
};

// One row: the member, and the value it gets (other than the default).
#define FIELD(member, ...)                                                                       \
  {                                                                                              \
#member, [&](auto& r) { r.member = __VA_ARGS__; },                                           \
                                                    [](const auto& r) { return Show(r.member); } \
  }

// Sets all the table's fields on one record, writes it once, reads the text into a new record and
// compares field by field through Show. Filling them together also exposes two fields that share a
// key, as long as their values differ. A field missing from the table is not compared here, so a
// new save field needs its own row.
template <class R>
void ExpectEveryFieldReadBack(const std::vector<FieldCase<R>>& cases) {
  auto filled = std::make_unique<R>();
  for (const auto& c : cases) c.set(*filled);
  const std::string text = Written(*filled);
  const nlohmann::json doc = nlohmann::json::parse(text);
  auto read = std::make_unique<R>();
  const R fresh{};
  const SaveJsonReader reader(doc, "");
  R::Fields(*read, reader);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A row whose value equals the default would pass even if the field were never read. Such a
    // row is a mistake in the table and ends the check.
    ASSERT_NE(c.show(*filled), c.show(fresh)) << "the table's value is the default";
    EXPECT_EQ(c.show(*read), c.show(*filled)) << "in " << text;
  }
  // Writing the read record again must give the same text, which also covers written fields
  // outside the table that reading might have changed.
  EXPECT_EQ(Written(*read), text);
}

// Gives a timer one second into its run: Timer(1, 60) has 59 seconds in tSeconds, so target and
// remainder differ and cannot be swapped unnoticed.
PlayerTimer Timer(int id, int64_t seconds) {
  PlayerTimer t;
  t.tId = id;
  t.tTargetSeconds = seconds;
  t.tSeconds = seconds - 1;
  t.tStart = 638767728000000000;
  return t;
}

TEST(SaveFields, PlayerTimerFieldsReadBack) {
  ExpectEveryFieldReadBack<PlayerTimer>({
      FIELD(tId, 7),
      FIELD(tTargetSeconds, 3600),
      FIELD(tSeconds, 1200),
      FIELD(tStart, 638767728000000000),
      FIELD(lastTUpdate, 638767728050000000),
      FIELD(tMinusSeconds, 30),
  });
}

// The two timers differ in id and length, so their order in the list is checked as well. The
// stamps l4b and l2b have no row because they do not survive writing; the next test covers them.
TEST(SaveFields, PlayerTimersFieldsReadBack) {
  ExpectEveryFieldReadBack<PlayerTimers>({
      FIELD(nextTimerId, 12),
      FIELD(t0, 638767728000000000),
      FIELD(t1, 638767728990000000),
      FIELD(ts, 1),
      FIELD(ir, 1),
      FIELD(sdid, 2025364),
      FIELD(s, 1),
      FIELD(sb, 1),
      FIELD(st, 1003),
      FIELD(lt, 1004),
      FIELD(sn, 9),
      FIELD(vipDailyRewards, std::vector<int64_t>{2025363, 2025364}),
      FIELD(lsr, 1005),
      FIELD(incomeBoosterTimerId, 1),
      FIELD(incomeX4BoosterTimerId, 2),
      FIELD(discountBoosterTimerId, 3),
      FIELD(bubbleBoosterTimerId, 4),
      FIELD(carnageCooldownTimerId, 5),
      FIELD(carnageDurationTimerId, 6),
      FIELD(timers, {std::make_shared<PlayerTimer>(Timer(1, 60)),
                     std::make_shared<PlayerTimer>(Timer(2, 90))}),
  });
}

// Writing ignores the values in memory, 5 and 6, and puts 0 for both. Reading still takes what the
// file holds, shown by changing l4b to 8 in the parsed text.
TEST(SaveFields, UnusedTimerStampsAreWrittenAsZeroAndStillReadFromAFile) {
  PlayerTimers timers;
  timers.l4b = 5;
  timers.l2b = 6;
  nlohmann::json doc = nlohmann::json::parse(Written(timers));
  EXPECT_EQ(doc["l4b"], 0);
  EXPECT_EQ(doc["l2b"], 0);
  doc["l4b"] = 8;
  PlayerTimers read;
  const SaveJsonReader reader(doc, "");
  PlayerTimers::Fields(read, reader);
  EXPECT_EQ(read.l4b, 8);
}

// The carnage score of twenty nines is larger than any 64-bit integer, so it only comes back equal
// if it is never squeezed through one on the way.
TEST(SaveFields, PlanetRecordsFieldsReadBack) {
  ExpectEveryFieldReadBack<KillableCreatureSave>({
      FIELD(guid, "3f2b8c1e-9a4d-4f6b-8e2a-1c5d7e9f0a3b"),
      FIELD(id, 2),
      FIELD(hp, 4),
      FIELD(maxHp, 10),
      FIELD(epochId, 101),
      FIELD(isOnCarnageMode, true),
  });
  ExpectEveryFieldReadBack<CreaturesPurchaseSave>({
      FIELD(id, 3),
      FIELD(s, 4),
      FIELD(h, 2),
  });
  ExpectEveryFieldReadBack<UpgradeProgressData>({
      FIELD(upgradeType, UpgradeType::MergeBonus),
      FIELD(upgradeIndex, 2),
      FIELD(timerId, 9),
  });
  ExpectEveryFieldReadBack<CarnageSave>({
      FIELD(carnageModificatorLevel, 3),
      FIELD(carnageCurrentScore, BigInt::Parse("99999999999999999999")),
  });
  ExpectEveryFieldReadBack<GameEventTimer>({
      FIELD(timer, std::make_shared<PlayerTimer>(Timer(4, 3600))),
      FIELD(planetId, 101),
      FIELD(eventId, 1),
  });
  ExpectEveryFieldReadBack<TutorSave>({
      FIELD(isEventTutorShown, true),
      FIELD(isDropPodTutorShow, true),
      FIELD(isEventMapTutorShow, true),
  });
}

// The creatures {1, 2, 2, 3} and the two equal enemies contain repeats on purpose: a reader that
// dropped duplicates would fail here.
TEST(SaveFields, PlanetSaveFieldsReadBack) {
  // Only some of the enemy's fields are set, since the table in PlanetRecordsFieldsReadBack
  // already goes through them all.
  KillableCreatureSave enemy;
  enemy.guid = "g";
  enemy.hp = 3;
  ExpectEveryFieldReadBack<PlanetSave>({
      FIELD(planetId, 101),
      FIELD(creatures, {1, 2, 2, 3}),
      FIELD(killableCreatures, {enemy, enemy}),
      FIELD(creaturesInBox, std::vector<int>{2}),
      FIELD(creaturePurchases, {{1, 4, 2}, {2, 1, 0}}),
      FIELD(collection, {1, 2, 3}),
      FIELD(epochs, {101, 102}),
      FIELD(bubbles, 3),
      FIELD(bubbleCharges, 2),
      FIELD(upgradesProgress, {{UpgradeType::MergeBonus, 2, 1}, {UpgradeType::EnemiesLevel, 1, 0}}),
      FIELD(mergeProgress, 4),
      FIELD(mergeCount, 30),
      FIELD(eventMoneySoft, BigInt(77)),
      FIELD(carnage, CarnageSave{5, BigInt(12)}),
  });
}

// Planets and event timers are held by shared pointer, so this also checks that reading creates
// the objects and fills them.
TEST(SaveFields, PlanetsSaveFieldsReadBack) {
  PlanetSave planet;
  planet.planetId = 2;
  planet.epochs = {2};
  GameEventTimer timer;
  timer.eventId = 1;
  timer.planetId = 101;
  ExpectEveryFieldReadBack<PlanetsSave>({
      FIELD(planets, {std::make_shared<PlanetSave>(planet)}),
      FIELD(collection, {1, 2, 3}),
      FIELD(completedEvents, {1}),
      FIELD(currentPlanetId, 2),
      FIELD(gameEventTimers, {std::make_shared<GameEventTimer>(timer)}),
      FIELD(TutorSave, ::TutorSave{true, false, true}),
      FIELD(MaxSpinsBonus, 5),
      FIELD(SpinsUsed, 8),
  });
}

// The numbers within a record differ from each other, so two fields read under each other's keys
// would show up as a mismatch.
TEST(SaveFields, MissionAndTapChallengeFieldsReadBack) {
  ExpectEveryFieldReadBack<MissionSave>({
      FIELD(missionSaveId, 4),
      FIELD(missionId, 2),
      FIELD(timerId, 7),
  });
  ExpectEveryFieldReadBack<MissionsSave>({
      FIELD(missionInProgress, MissionSave{4, 2, 7}),
      FIELD(nextMissionSavedId, 4),
      FIELD(tutorialMissionComplete, 1),
  });
  ExpectEveryFieldReadBack<TapChallengeSave>({
      FIELD(challengesLostCount, 1),
      FIELD(challengesWinedCount, 2),
      FIELD(challengesStarted, 3),
  });
}

// Version at five billion would not survive a 32-bit field, nor the 30-digit MoneySoft a 64-bit
// one. Timers and Missions each need just one changed field to differ from their defaults, as
// their own tables check the rest.
TEST(SaveFields, PlayerDataFieldsReadBack) {
  PlayerTimers timers;
  timers.nextTimerId = 3;
  MissionsSave missions;
  missions.tutorialMissionComplete = 1;
  ExpectEveryFieldReadBack<PlayerData>({
      FIELD(MoneySoft, BigInt::Parse("123456789012345678901234567890")),
      FIELD(MoneyHard, BigInt(42)),
      FIELD(SpinsNumber, 17),
      FIELD(Timers, timers),
      FIELD(PlanetsSave.currentPlanetId, 2),
      FIELD(Missions, missions),
      FIELD(TapChallengeSave, ::TapChallengeSave{1, 2, 3}),
      FIELD(NoAds, 1),
      FIELD(Version, 5000000000),
      FIELD(GlobalVersion, 76),
      FIELD(Initialized, true),
  });
}

}  // namespace
