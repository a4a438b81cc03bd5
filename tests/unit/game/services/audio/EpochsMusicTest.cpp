// The epoch music over an audio manager with no sound device: the track of the selected epoch,
// an epoch without a track, a second track for one epoch, the scene data's problems, and the
// content check of every clip the game names.
#include "game/services/audio/EpochsMusic.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/config/TextLoader.h"
#include "game/core/LocalSettings.h"
#include "game/services/audio/AudioContentCheck.h"
#include "game/services/audio/AudioManager.h"
#include "tests/unit/engine/io/LogCapture.h"
#include "tests/unit/engine/io/TempFolder.h"

namespace {

// Checks how epoch tracks reach the music source, how the scene data is parsed and how the content
// check reports bad clips. The fixture supplies a real audio manager with empty clip settings,
// because the tracks come from the list given to EpochsMusic. Its tests call SetEpoch and read the
// result from the manager's music source. The parser and content tests need no manager: they pass
// in text or a folder and compare the problems collected.
class EpochsMusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    manager = scenes.CreateNode("AudioManager")->AddComponent<AudioManager>();
    AudioManager::Wiring w;
    w.audio = &audio;
    w.clips = &clips;
    w.settings = &settings;
    w.sceneName = [] { return std::string("Game"); };
    manager->Init(std::move(w));
  }

  engine::testing::TempFolder tmp;
  engine::DataFolder folder{tmp.Path()};
  engine::Preferences prefs{folder};
  LocalSettings settings{prefs};
  engine::Audio audio;
  AudioSettings clips;
  engine::SceneManager scenes;
  AudioManager* manager = nullptr;
};

TEST_F(EpochsMusicTest, SelectingAnEpochPlaysItsTrackAndUnknownOrDuplicatedOnesAreSafe) {
  // The capture starts before the music object is built, so a warning given during construction is
  // counted as well.
  engine::testing::LogCapture log;
  EpochsMusic music({{1, "Sounds/epoch_1"}, {2, "Sounds/epoch_2"}, {2, "Sounds/other"}}, manager);
  struct Case {
    int epoch;
    const char* playing;
    int current;
  };
  // The cases share one music object and run in order: epoch 7 is expected to leave both the clip
  // and the current epoch at 2, which holds only because epoch 2 was selected just before.
  const std::vector<Case> cases = {
      {1, "Sounds/epoch_1", 1},
      {2, "Sounds/epoch_2", 2},  // the first track listed for epoch 2
      {7, "Sounds/epoch_2", 2},  // no track: the music goes on as it was
      {1, "Sounds/epoch_1", 1},
  };
  for (const Case& c : cases) {
    music.SetEpoch(c.epoch);
    EXPECT_EQ(manager->Music().clip, c.playing) << "epoch " << c.epoch;
    EXPECT_TRUE(manager->IsMusicPlaying());
    EXPECT_EQ(music.CurrentEpoch(), c.current);
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "a second track for epoch 2 is ignored"), 1);
}

TEST_F(EpochsMusicTest, TheFirstTrackFadesInAndTheNextOnesKeepTheMusicsVolume) {
  EpochsMusic music({{1, "Sounds/epoch_1"}, {2, "Sounds/epoch_2"}}, manager);
  music.SetEpoch(1);
  // Two seconds of steps, enough for the fade from silence to reach full volume.
  for (int i = 0; i < 20; ++i) manager->Step(0.1f);
  EXPECT_NEAR(manager->Music().volume, 1.0f, 1e-4);
  music.SetEpoch(1);  // the same epoch again goes on
  EXPECT_NEAR(manager->Music().volume, 1.0f, 1e-4);
  settings.SetMusic(false);
  music.SetEpoch(2);  // a new epoch changes the track on the same source
  EXPECT_EQ(manager->Music().clip, "Sounds/epoch_2");
  // No step has run since the change, so a fade restarted from silence would show here as a volume
  // below 1.
  EXPECT_NEAR(manager->Music().volume, 1.0f, 1e-4);
  EXPECT_FALSE(manager->Music().enabled);  // and follows the music switch
}

TEST(EpochsMusicParseTest, BrokenEntriesAreNamedAndLeftOut) {
  struct Case {
    const char* text;
    size_t tracks;
    const char* problem;
  };
  // In the fourth case the id is a string, so that entry is dropped while its neighbour is kept:
  // one track and one problem. The last id is a valid JSON integer but larger than a 32-bit int
  // can hold, so it gets a range message of its own instead of being cut to a wrong epoch.
  const std::vector<Case> cases = {
      {R"({"epochsMusic":[{"epochId":1,"clip":"Sounds/a"}]})", 1, nullptr},
      {"not json", 0, "$: not a JSON object"},
      {R"({"tracks":[]})", 0, "$.epochsMusic: expected an array"},
      {R"({"epochsMusic":[{"epochId":"1","clip":"a"},{"epochId":2,"clip":"b"}]})", 1,
       "$.epochsMusic[0]: expected an integer epochId and a clip"},
      {R"({"epochsMusic":[{"epochId":3,"clip":""}]})", 0,
       "$.epochsMusic[0]: expected an integer epochId and a clip"},
      {R"({"epochsMusic":[{"epochId":99999999999,"clip":"a"}]})", 0,
       "$.epochsMusic[0].epochId: out of range"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems;
    EXPECT_EQ(EpochsMusic::Parse(c.text, &problems).size(), c.tracks) << c.text;
    // A null problem means the text must parse without any complaint.
    if (c.problem) {
      ASSERT_EQ(problems.size(), 1u) << c.text;
      EXPECT_EQ(problems[0], c.problem);
    } else {
      EXPECT_TRUE(problems.empty()) << c.text;
    }
  }
}

// Binary mode keeps the header bytes exactly as given. The stream is a temporary, so the file is
// flushed and closed before the function returns and the check can read it.
void Put(const std::filesystem::path& file, const std::string& content) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << content;
}

bool AnyContains(const std::vector<std::string>& lines, const std::string& part) {
  for (const std::string& l : lines)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

TEST(AudioContentCheckTest, EveryClipMustBeASoundOfTheContent) {
  engine::testing::TempFolder tmp;
  const auto& d = tmp.Path();
  Put(d / "Data/GameSettings.json",
      R"({"Audio":{"LobbyClips":["Sounds/lobby"],"Clicks":["Sounds/click","Sounds/gone"],)"
      R"("Merge":"Sounds/fake","BubbleOpen":"Sounds/bubble"}})");
  Put(d / "Data/Epochs.json", R"({"epochs":[{"id":1},{"id":2}]})");
  Put(d / "Scenes/EpochsMusic.json",
      R"({"epochsMusic":[{"epochId":1,"clip":"Sounds/lobby"},{"epochId":1,"clip":"Sounds/lobby"},)"
      R"({"epochId":5,"clip":"Sounds/lobby"},{"epochId":2,"clip":"Sounds/none"}]})");
  Put(d / "Sounds/lobby.ogg", std::string("OggS") + std::string(40, '\0'));
  // The explicit length of 16 is needed because the header contains zero bytes; without it the
  // string would end after the first five characters.
  Put(d / "Sounds/click.wav", std::string("RIFF\x24\0\0\0WAVEfmt ", 16) + std::string(30, '\0'));
  Put(d / "Sounds/bubble.wav", std::string("RIFF\x24\0\0\0WAVEfmt ", 16) + std::string(30, '\0'));
  // The file exists under the right name but has no sound header, so finding the file is not
  // enough to pass.
  Put(d / "Sounds/fake.wav", "this is not a sound at all");
  std::vector<std::string> problems;
  CheckAudioContent(FolderTextLoader(d.string()), problems);
  // The exact count also shows that good clips are not reported. The five are the missing click,
  // the fake merge sound, the second track for epoch 1, the unknown epoch 5 and the missing clip
  // of epoch 2.
  EXPECT_EQ(problems.size(), 5u);
  EXPECT_TRUE(
      AnyContains(problems, "Data/GameSettings: $.Audio.Clicks[1]: the clip \"Sounds/gone\""));
  EXPECT_TRUE(AnyContains(problems, "Data/GameSettings: $.Audio.Merge: the clip \"Sounds/fake\""));
  EXPECT_TRUE(
      AnyContains(problems, "Scenes/EpochsMusic: $.epochsMusic[1].epochId: epoch 1 has a track"));
  EXPECT_TRUE(
      AnyContains(problems, "Scenes/EpochsMusic: $.epochsMusic[2].epochId: there is no epoch 5"));
  EXPECT_TRUE(
      AnyContains(problems, "Scenes/EpochsMusic: $.epochsMusic[3].clip: the clip \"Sounds/none\""));
}

TEST(AudioContentCheckTest, TheGamesOwnSoundsAllResolve) {
  std::vector<std::string> problems;
  CheckAudioContent(FolderTextLoader(ME_CONTENT_DIR), problems);
  // The message is built only when the expectation fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(problems.empty()) << problems.front();
}

}  // namespace
