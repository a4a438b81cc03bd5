// The device settings over a real preference store in a temporary folder.
#include "game/core/LocalSettings.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/time/Time.h"
#include "tests/unit/engine/io/LogCapture.h"
#include "tests/unit/engine/io/TempFolder.h"

namespace {

// Every test gets its own temporary folder, so stored values cannot leak between tests. The clock
// is reset on both sides because the settings change the global target frame rate.
class LocalSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    Reopen();
  }
  void TearDown() override { engine::Time::Reset(); }
  // A store as the next start of the game sees it.
  engine::Preferences& Reopen() {
    // The old store is destroyed before the new one is built. Assigning alone would open the
    // second store on the folder while the first still existed. References to the earlier store
    // are dead after this call, so use the returned one.
    prefs.reset();
    prefs = std::make_unique<engine::Preferences>(folder);
    return *prefs;
  }

  // The order of these members matters: the folder is made from the temporary path and the store
  // from the folder, and destruction runs the other way, so the store goes before its directory
  // does.
  engine::testing::TempFolder tmp;
  engine::DataFolder folder{tmp.Path()};
  std::unique_ptr<engine::Preferences> prefs;
};

TEST_F(LocalSettingsTest, AnEmptyStoreGivesSixtyFramesWithEverythingOnAndLanguageZero) {
  // Starting from 30 shows that the 60 read below was set by the constructor and was not simply
  // left over.
  engine::Time::SetTargetFrameRate(30);
  LocalSettings settings(*prefs);
  EXPECT_TRUE(settings.FPS60());
  EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
  EXPECT_TRUE(settings.Music());
  EXPECT_TRUE(settings.Sound());
  EXPECT_TRUE(settings.Vibro());
  EXPECT_EQ(settings.Language(), 0);
  EXPECT_EQ(prefs->Count(), 0u) << "reading writes nothing";
}

// One row: the integer put in the store and what the switch must then answer. The name only labels
// the generated test.
struct StoredSwitch {
  const char* name;
  int stored;
  bool reads;
};

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface rather than TestWithParam, which would bring in a second Test base.
class StoredSoundValue : public LocalSettingsTest,
                         public ::testing::WithParamInterface<StoredSwitch> {};

// The rows with 2 and -1 rule out a plain "not zero" test: only an exact 1 reads as on. A stored 0
// is also different from a missing key, which gives on.
TEST_P(StoredSoundValue, ReadsAsOnOnlyWhenItIsOne) {
  prefs->SetInt("SOUND", GetParam().stored);
  LocalSettings settings(Reopen());
  EXPECT_EQ(settings.Sound(), GetParam().reads);
}

INSTANTIATE_TEST_SUITE_P(Values, StoredSoundValue,
                         ::testing::Values(StoredSwitch{"One", 1, true},
                                           StoredSwitch{"Zero", 0, false},
                                           StoredSwitch{"Two", 2, false},
                                           StoredSwitch{"MinusOne", -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalSettingsTest, AStoredStringUnderASwitchKeyGivesTheDefault) {
  prefs->SetString("MUSIC", "1");
  LocalSettings settings(Reopen());
  EXPECT_TRUE(settings.Music());
}

TEST_F(LocalSettingsTest, StoredThirtyFramesIsAppliedAtCreation) {
  prefs->SetInt("FPS60", 0);
  // No setter is called here: the constructor reads the stored 0 and brings the target frame rate
  // to 30 by itself.
  LocalSettings settings(Reopen());
  EXPECT_FALSE(settings.FPS60());
  EXPECT_EQ(engine::Time::TargetFrameRate(), 30);
}

// One row for each switch, so that all four share one test body. The members are plain function
// pointers, so the lambdas in the table cannot capture anything.
struct Setter {
  const char* key;
  void (*set)(LocalSettings&, bool);
  bool (*get)(const LocalSettings&);
};

class SwitchSetter : public LocalSettingsTest, public ::testing::WithParamInterface<Setter> {};

TEST_P(SwitchSetter, StoresOneOrZeroKeepsTheValueAndAnnouncesEveryWrite) {
  const Setter& s = GetParam();
  LocalSettings settings(*prefs);
  int changes = 0;
  settings.onSettingsChanged.Subscribe([&] { ++changes; });

  s.set(settings, false);
  EXPECT_FALSE(s.get(settings));
  // The fallback -7 is a value no switch writes, so a missing key cannot pass for a stored 0 or 1.
  EXPECT_EQ(prefs->GetInt(s.key, -7), 0);
  s.set(settings, false);
  EXPECT_EQ(changes, 2) << "writing the same value again is announced too";
  s.set(settings, true);
  EXPECT_EQ(prefs->GetInt(s.key, -7), 1);
  EXPECT_EQ(changes, 3);

  // The last write above was true, which is also what an empty store gives. Only a false read back
  // after reopening proves that the value came from the store.
  s.set(settings, false);
  LocalSettings next(Reopen());
  EXPECT_FALSE(s.get(next)) << "the value survives a restart";
}

INSTANTIATE_TEST_SUITE_P(
    Switches, SwitchSetter,
    ::testing::Values(Setter{"FPS60", [](LocalSettings& l, bool v) { l.SetFPS60(v); },
                             [](const LocalSettings& l) { return l.FPS60(); }},
                      Setter{"MUSIC", [](LocalSettings& l, bool v) { l.SetMusic(v); },
                             [](const LocalSettings& l) { return l.Music(); }},
                      Setter{"SOUND", [](LocalSettings& l, bool v) { l.SetSound(v); },
                             [](const LocalSettings& l) { return l.Sound(); }},
                      Setter{"VIBRO", [](LocalSettings& l, bool v) { l.SetVibro(v); },
                             [](const LocalSettings& l) { return l.Vibro(); }}),
    [](const auto& info) { return std::string(info.param.key); });

TEST_F(LocalSettingsTest, WritingFps60SetsTheTargetFrameRate) {
  LocalSettings settings(*prefs);
  settings.SetFPS60(false);
  // The rate changes within the setter call, without a frame or a restart in between.
  EXPECT_EQ(engine::Time::TargetFrameRate(), 30);
  settings.SetFPS60(true);
  EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
}

TEST_F(LocalSettingsTest, TheLanguageIndexIsStoredAndAnnounced) {
  LocalSettings settings(*prefs);
  int changes = 0;
  settings.onSettingsChanged.Subscribe([&] { ++changes; });
  settings.SetLanguage(5);
  EXPECT_EQ(settings.Language(), 5);
  EXPECT_EQ(changes, 1);
  // Reopening destroys the store that settings was built on, so this check comes last. A lost
  // value would read as 0, the default.
  EXPECT_EQ(LocalSettings(Reopen()).Language(), 5);
}

TEST_F(LocalSettingsTest, AThrowingSubscriberDoesNotUndoTheWrite) {
  engine::testing::LogCapture log;
  LocalSettings settings(*prefs);
  settings.onSettingsChanged.Subscribe([] { throw std::runtime_error("audio gone"); });
  // The subscriber's exception does not leave the setter. Both the value in memory and the stored
  // one are already false, and the failure costs only a log line.
  settings.SetSound(false);
  EXPECT_FALSE(settings.Sound());
  EXPECT_EQ(prefs->GetInt("SOUND", -7), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "\"onSettingsChanged\": a subscriber failed"), 1);
}

}  // namespace
