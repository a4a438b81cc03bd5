// The audio manager over real local settings in a temporary folder and an audio service with no
// device: which source each interface sound takes, the sound and music switches, the fades, and
// the touch that undoes a mute an ad left behind.
#include "game/services/audio/AudioManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/core/LocalSettings.h"
#include "tests/unit/engine/io/TempFolder.h"

namespace {

// Runs an audio manager frame by frame and reads back its sources, volumes and counters, so
// nothing has to be heard. Clips() gives each sound a distinct name, which lets a test tell which
// setting a source took its clip from. The fixture wires the manager to fields that a test changes
// between calls: the index to pick, the number of touches and the scene name. Frames() moves the
// engine clock and the manager together, so fades and the mute's delay depend on simulated time
// alone.
AudioSettings Clips() {
  AudioSettings s;
  s.LobbyClips = {"Sounds/lobby_1", "Sounds/lobby_2"};
  s.Clicks = {"Sounds/click_1", "Sounds/click_2"};
  s.PopupShow = {"Sounds/popup_show"};
  s.PopupHide = {"Sounds/popup_hide"};
  s.BubbleOpen = "Sounds/bubble_open";
  s.Merge = "Sounds/merge";
  s.Upgrade = "Sounds/upgrade";
  s.NewEpoch = "Sounds/new_epoch";
  s.NewCreature = "Sounds/new_creature";
  s.CreatureClick = "Sounds/creature_click";
  s.PassiveCoin = "Sounds/passive_coin";
  s.UIToMap = "Sounds/to_map";
  s.CrystalOpen = "Sounds/crystal_open";
  s.CreaturePurchase = "Sounds/creature_purchase";
  s.KillableCreatureDeath = "Sounds/killable_death";
  return s;
}

class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    audio = std::make_unique<engine::Audio>();
    manager = scenes.CreateNode("AudioManager")->AddComponent<AudioManager>();
    AudioManager::Wiring w;
    w.audio = audio.get();
    w.clips = &clips;
    w.settings = &settings;
    // The remainder keeps the picked index inside the list: with two clicks, index 1 gives
    // click_2, and a list of one gives its single clip.
    w.pick = [this](int count) { return pickIndex % count; };
    w.touchCount = [this] { return touches; };
    w.sceneName = [this] { return scene; };
    manager->Init(std::move(w));
  }
  void TearDown() override { engine::Time::Reset(); }
  // The clock advances before the manager's step, so the step sees the new time. The small
  // tolerance keeps rounding in the summed frame lengths from adding a frame: Frames(0.5) makes
  // five steps of 0.1.
  void Frames(double seconds, float frame = 0.1f) {
    for (double t = 0; t < seconds - 1e-6; t += frame) {
      engine::Time::Advance(frame);
      manager->Step(frame);
    }
  }

  // The declaration order matters from here on: the data folder needs the temporary path, the
  // preferences need the folder and the settings need the preferences.
  engine::testing::TempFolder tmp;
  engine::DataFolder folder{tmp.Path()};
  engine::Preferences prefs{folder};
  LocalSettings settings{prefs};
  AudioSettings clips = Clips();
  // Declared before the scenes, so it is destroyed after them; the manager on a scene node holds a
  // raw pointer to it.
  std::unique_ptr<engine::Audio> audio;
  engine::SceneManager scenes;
  AudioManager* manager = nullptr;
  int pickIndex = 0;
  int touches = 0;
  std::string scene = "Game";
};

TEST_F(AudioManagerTest, EachKindPlaysItsClipOfTheSettings) {
  struct Case {
    UISoundType type;
    int pick;
    const char* clip;
  };
  const std::vector<Case> cases = {
      {UISoundType::Click, 0, "Sounds/click_1"},
      {UISoundType::Click, 1, "Sounds/click_2"},
      {UISoundType::PopupShow, 0, "Sounds/popup_show"},
      {UISoundType::PopupHide, 0, "Sounds/popup_hide"},
      {UISoundType::BubbleOpen, 0, "Sounds/bubble_open"},
      {UISoundType::CreatureClick, 0, "Sounds/creature_click"},
      {UISoundType::CreatureMerge, 0, "Sounds/merge"},
      {UISoundType::NewEpoch, 0, "Sounds/new_epoch"},
      {UISoundType::NewCreature, 0, "Sounds/new_creature"},
      {UISoundType::Upgrade, 0, "Sounds/upgrade"},
      {UISoundType::UIToMap, 0, "Sounds/to_map"},
      {UISoundType::CreaturePassiveClick, 0, "Sounds/passive_coin"},
      {UISoundType::CrystalOpen, 0, "Sounds/crystal_open"},
      {UISoundType::CreaturePurchase, 0, "Sounds/creature_purchase"},
      {UISoundType::KillableCreatureDeath, 0, "Sounds/killable_death"},
      {UISoundType::DropPodLand, 0, ""},
  };
  // One manager serves all the cases, so the plays walk round the four sources: case 4 is back on
  // source 0 and case 5 lands on source 1. A new case can go anywhere in the list, but each one
  // must use up exactly one turn.
  for (size_t i = 0; i < cases.size(); ++i) {
    pickIndex = cases[i].pick;
    manager->PlayUI(cases[i].type);
    const AudioManager::UiSource& s = manager->UiSourceAt(static_cast<int>(i % 4));
    EXPECT_EQ(s.clip, cases[i].clip) << "case " << i;
    EXPECT_EQ(s.pitch, 1.0f);
  }
}

TEST_F(AudioManagerTest, FiveSoundsTakeTheFourSourcesInTurnAndTheFifthTheFirstAgain) {
  const std::vector<UISoundType> sounds = {UISoundType::Click, UISoundType::CreatureMerge,
                                           UISoundType::BubbleOpen, UISoundType::Upgrade,
                                           UISoundType::NewEpoch};
  for (UISoundType t : sounds) manager->PlayUI(t);
  // The counter runs on past the number of sources: it is 5 after five plays, and the fifth sound
  // landed on source 0, replacing the click there.
  EXPECT_EQ(manager->LastUiSource(), 5);
  const std::vector<std::pair<int, int>> playsBySource = {{0, 2}, {1, 1}, {2, 1}, {3, 1}};
  for (auto [source, plays] : playsBySource)
    EXPECT_EQ(manager->UiSourceAt(source).plays, plays) << "source " << source;
  EXPECT_EQ(manager->UiSourceAt(0).clip, "Sounds/new_epoch");
  EXPECT_EQ(manager->UiSourceAt(1).clip, "Sounds/merge");
}

TEST_F(AudioManagerTest, WithSoundOffNothingPlaysAndTheTurnWaitsForSoundOn) {
  manager->PlayUI(UISoundType::Click);
  settings.SetSound(false);
  for (int i = 0; i < 3; ++i) manager->PlayUI(UISoundType::CreatureMerge);
  manager->PlayClip("SlotTick");
  // Still 1 from the first click: a refused sound does not use up a turn. That is why the merge
  // played after switching on lands on source 1 and brings the counter to 2.
  EXPECT_EQ(manager->LastUiSource(), 1);
  EXPECT_EQ(manager->UiSourceAt(1).plays, 0);
  EXPECT_EQ(manager->ClipPlays(), 0);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(manager->UiSourceAt(i).enabled);

  settings.SetSound(true);
  manager->PlayUI(UISoundType::CreatureMerge);
  EXPECT_EQ(manager->LastUiSource(), 2);
  EXPECT_EQ(manager->UiSourceAt(1).clip, "Sounds/merge");
}

TEST_F(AudioManagerTest, SwitchesStoredBeforeTheStartAreAppliedAtInit) {
  prefs.SetInt(LocalSettings::kSoundKey, 0);
  prefs.SetInt(LocalSettings::kMusicKey, 0);
  // A second settings object is made after the keys are written, so the manager meets switches
  // that are already off at Init instead of hearing of a change through a setter.
  LocalSettings stored(prefs);
  AudioManager* other = scenes.CreateNode("Other")->AddComponent<AudioManager>();
  AudioManager::Wiring w;
  w.audio = audio.get();
  w.clips = &clips;
  w.settings = &stored;
  other->Init(std::move(w));
  EXPECT_FALSE(other->UiSourceAt(0).enabled);
  EXPECT_FALSE(other->Music().enabled);
  other->PlayUI(UISoundType::Click);
  EXPECT_EQ(other->LastUiSource(), 0);
}

TEST_F(AudioManagerTest, MusicSwitchedOffKeepsPlayingSilentlyAndComesBackWhenSwitchedOn) {
  pickIndex = 1;
  manager->PlayLobbyTheme();
  EXPECT_EQ(manager->Music().clip, "Sounds/lobby_2");
  Frames(1.0);
  EXPECT_NEAR(manager->Music().volume, 1.0f, 1e-4);
  settings.SetMusic(false);
  EXPECT_FALSE(manager->Music().enabled);
  // Switching music off only disables the source. The track stays started, so switching on needs
  // no new play call and keeps the clip that was picked.
  EXPECT_TRUE(manager->IsMusicPlaying());
  EXPECT_TRUE(manager->Music().started);
  settings.SetMusic(true);
  EXPECT_TRUE(manager->Music().enabled);
  EXPECT_EQ(manager->Music().clip, "Sounds/lobby_2");
}

TEST_F(AudioManagerTest, TheMusicFadesInUpDownAndOutAtItsSpeeds) {
  struct Step {
    const char* what;
    std::function<void(AudioManager&)> action;
    double seconds;
    float volume;
  };
  // The rows continue from each other, so their order matters. The volume rises by 1 a second: 0.5
  // after half a second, then held at 1. Lowering runs at 2 a second: 0.2 s takes 1 to 0.6, and
  // the next 0.2 s would reach 0.2 but stops at the target 0.5. Pausing runs at 0.5 a second: 0.4
  // s takes 0.5 to 0.3, then on to 0.
  const std::vector<Step> steps = {
      {"fade in, half way", [](AudioManager& m) { m.PlayTheme("Sounds/epoch_1"); }, 0.5, 0.5f},
      {"fade in, whole", nullptr, 0.6, 1.0f},
      {"down to half at twice the speed", [](AudioManager& m) { m.SetThemeVolume(0.5f); }, 0.2,
       0.6f},
      {"down stops at the target", nullptr, 0.2, 0.5f},
      {"out at half the speed", [](AudioManager& m) { m.PauseLobbyTheme(); }, 0.4, 0.3f},
      {"out to silence", nullptr, 1.0, 0.0f},
  };
  for (const Step& s : steps) {
    // A row without an action lets the fade begun by an earlier row go on.
    if (s.action) s.action(*manager);
    Frames(s.seconds);
    EXPECT_NEAR(manager->Music().volume, s.volume, 1e-3) << s.what;
  }
  EXPECT_FALSE(manager->Music().started);
  EXPECT_FALSE(manager->IsMusicPlaying());
}

TEST_F(AudioManagerTest, ATouchUnmutesOnlyMoreThanASecondAfterTheMute) {
  struct Case {
    double touchAfter;
    float volume;
  };
  const std::vector<Case> cases = {{0.5, 0.0f}, {0.9, 0.0f}, {1.5, 1.0f}, {3.0, 1.0f}};
  for (const Case& c : cases) {
    engine::Time::Reset();
    // Moves the clock away from zero before muting, so the delay has to be measured from the
    // moment of the mute: in the 1.5 s case the touch comes at 3.5 s on the clock.
    Frames(2.0);
    manager->Mute();
    EXPECT_EQ(manager->ListenerVolume(), 0.0f);
    // Stops one 0.05 s frame short, then holds the touch for just that last frame, so the manager
    // sees it at touchAfter seconds after the mute and at no other time.
    Frames(c.touchAfter - 0.05, 0.05f);
    touches = 1;
    Frames(0.05, 0.05f);
    touches = 0;
    EXPECT_EQ(manager->ListenerVolume(), c.volume) << "touch after " << c.touchAfter << " s";
    // Restores the volume for the cases in which the touch came too early, so each case starts
    // unmuted.
    manager->Unmute();
    EXPECT_EQ(manager->ListenerVolume(), 1.0f);
  }
}

TEST_F(AudioManagerTest, WithoutTouchesTheMuteHoldsUntilTheAdUnmutes) {
  manager->Mute();
  // Five seconds is well past the one-second limit, so elapsed time alone does not lift the mute.
  Frames(5.0);
  EXPECT_EQ(manager->ListenerVolume(), 0.0f);
  manager->Unmute();
  EXPECT_EQ(manager->ListenerVolume(), 1.0f);
}

}  // namespace
