/*
 * Plays generated sine tones through the real SDL mixer and checks both what the audio service
 * reports and which samples come out. A fixture writes the WAV files to a temporary folder, points
 * the resources at it, and the service loads clips from there and hands out a voice id for each
 * sound it starts. Where ids and flags cannot show the effect, a probe hooked in behind the mixer
 * measures loudness and pitch on the audio thread. A clip loaded before the output is open has no
 * sound, so tests that listen open it first and load afterwards.
 */
#include "engine/audio/Audio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <numbers>
#include <thread>
#include <vector>

#include "engine/audio/WavFile.h"
#include "tests/unit/engine/io/LogCapture.h"
#include "tests/unit/engine/io/TempFolder.h"

namespace engine {
namespace {

using testing::LogCapture;
using testing::TempFolder;

// Mono samples of a sine wave. The default amplitude is about half of the 16-bit range, and the
// length is rounded down to whole frames: half a second at 22050 is 11025 of them.
std::vector<int16_t> Sine(double hz, int rate, double seconds, double amplitude = 16000) {
  auto frames = static_cast<size_t>(rate * seconds);
  std::vector<int16_t> out(frames);
  for (size_t i = 0; i < frames; ++i) {
    out[i] = static_cast<int16_t>(amplitude * std::sin(2 * std::numbers::pi * hz * i / rate));
  }
  return out;
}

// Creates the folders on the way, since the temporary folder starts without a Sounds folder and a
// stream does not make one.
void PutWav(const std::filesystem::path& path, const std::vector<int16_t>& mono, int rate) {
  std::filesystem::create_directories(path.parent_path());
  std::vector<uint8_t> wav = EncodeWav16(mono, rate, 1);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
}

// Listens to what the mixer actually sends to the (silent) device: the loudest sample and the
// zero crossings of the left channel, over the frames heard since the last Reset.
class OutputProbe {
 public:
  // The mixer has a single hook and keeps the address of this object, so only one probe can listen
  // at a time and it must stay where it is until its destructor takes the hook off.
  OutputProbe() { Mix_SetPostMix(&OutputProbe::OnMix, this); }
  ~OutputProbe() { Mix_SetPostMix(nullptr, nullptr); }

  struct Heard {
    int peak = 0;
    int crossings = 0;
    long frames = 0;
  };

  // Lets the mixer pass a couple of buffers (so settings made before are in effect), then
  // listens for `frames` frames. Bounded: gives what it has after a few seconds.
  Heard Listen(long frames) {
    WaitFrames(4096);
    {
      // The lock ends before the next wait. Held any longer, it would block the audio thread in
      // OnMix, and the frames being waited for would never arrive.
      std::lock_guard lock(mutex_);
      heard_ = {};
    }
    WaitFrames(frames);
    std::lock_guard lock(mutex_);
    return heard_;
  }

 private:
  // Counts from the present total, which is never reset, and sleeps in short steps. After five
  // seconds it gives up without an error, so a caller that divides by the frames heard must check
  // for zero first.
  void WaitFrames(long frames) {
    long start = total_;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (total_ - start < frames && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  // Called on the audio thread for every buffer. The length is in bytes and the samples are read
  // as 16-bit stereo pairs: 4096 bytes are 2048 samples or 1024 frames.
  static void SDLCALL OnMix(void* self, Uint8* stream, int length) {
    auto* probe = static_cast<OutputProbe*>(self);
    auto* samples = reinterpret_cast<const int16_t*>(stream);
    int count = length / 2;
    std::lock_guard lock(probe->mutex_);
    for (int i = 0; i < count; i += 2) {
      int left = samples[i];
      probe->heard_.peak = std::max({probe->heard_.peak, std::abs(left), std::abs(samples[i + 1])});
      // Zero counts as positive, so a step from -3 to 0 is a crossing and the one from 0 to 5 that
      // follows is not. Each wave thus gives two crossings.
      if ((left < 0) != (probe->lastLeft_ < 0)) ++probe->heard_.crossings;
      probe->lastLeft_ = left;
    }
    probe->heard_.frames += count / 2;
    probe->total_ += count / 2;
  }

  // Guards `heard_`, which both threads use. The total is atomic instead, because WaitFrames reads
  // it without the lock.
  std::mutex mutex_;
  Heard heard_;
  // Kept from one buffer to the next, so a crossing that falls between two buffers is counted.
  int lastLeft_ = 0;
  std::atomic<long> total_{0};
};

// Each test gets its own folder, resources and audio service; the service is left closed so that a
// test can choose when and how to open it.
class AudioTest : public ::testing::Test {
 protected:
  // The long tone leaves time to look at a playing voice, the blip of a fiftieth of a second ends
  // almost at once, and the broken file begins like a WAV but cannot be decoded.
  void SetUp() override {
    PutWav(content.Path() / "Sounds" / "Tone.wav", Sine(441, 22050, 0.5), 22050);
    PutWav(content.Path() / "Sounds" / "Blip.wav", Sine(880, 22050, 0.02), 22050);
    std::ofstream(content.Path() / "Sounds" / "Broken.wav") << "RIFF, but nothing after it";
    resources.SetRoot(content.Path());
  }

  // The wait has a limit, so a voice that never ends fails the test instead of hanging it.
  bool WaitUntilStopped(VoiceId voice) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (audio.IsPlaying(voice) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return !audio.IsPlaying(voice);
  }

  // The order matters: the service is built from the resources, and members are destroyed in
  // reverse, so it is gone before the folder is removed.
  TempFolder content;
  Resources resources{"/nonexistent"};
  Audio audio{resources};
};

// Open answers false here although the output is open: the answer goes with IsAudible, not with
// success. IsOpen is what tells whether it worked.
TEST_F(AudioTest, SilentOutputSaysSoInOneInfoLine) {
  LogCapture log;
  EXPECT_FALSE(audio.Open(AudioOutput::Silent));
  EXPECT_TRUE(audio.IsOpen());
  EXPECT_FALSE(audio.IsAudible());
  EXPECT_EQ(audio.OutputName(), "silent");
  EXPECT_EQ(log.Total(), 1);
  EXPECT_EQ(log.Count(LogLevel::Info, "Audio: silent"), 1);
}

// Whether the machine has a sound device is unknown, so the test asks only for an open output and
// one log line, whichever kind it got.
TEST_F(AudioTest, OpeningTheDeviceAlwaysGivesAnOutputAndWritesNothingToStderr) {
  LogCapture log;
  std::fflush(stderr);
  // The descriptor itself is redirected, because libraries below the engine may write to it
  // directly. Flushing before each switch keeps buffered text from landing on the wrong side.
  int saved = dup(STDERR_FILENO);
  std::string captured = (content.Path() / "stderr.txt").string();
  FILE* sink = std::fopen(captured.c_str(), "w");
  dup2(fileno(sink), STDERR_FILENO);
  audio.Open(AudioOutput::Device);
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::fclose(sink);

  EXPECT_TRUE(audio.IsOpen());
  EXPECT_EQ(log.Total(), 1);
  EXPECT_EQ(log.Count(LogLevel::Info, "Audio: "), 1);
  EXPECT_EQ(std::filesystem::file_size(captured), 0u);
}

TEST_F(AudioTest, AGeneratedClipLoadsAndPlaysWithoutADevice) {
  LogCapture log;
  audio.Open(AudioOutput::Silent);
  AudioClipPtr tone = audio.LoadClip("Sounds/Tone");
  ASSERT_TRUE(tone);
  EXPECT_TRUE(tone->HasSound());
  EXPECT_EQ(tone->Name(), "Sounds/Tone");
  EXPECT_NEAR(tone->DurationSeconds(), 0.5, 0.01);
  // The same path gives the same clip object while it is held, not a second decoded copy.
  EXPECT_EQ(audio.LoadClip("Sounds/Tone"), tone);

  VoiceId voice = audio.Play(tone, {.volume = 0.8f, .pitch = 1.0f, .loop = false});
  EXPECT_NE(voice, 0u);
  EXPECT_TRUE(audio.IsPlaying(voice));
  audio.Stop(voice);
  EXPECT_FALSE(audio.IsPlaying(voice));
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

// Ids are not reused along with the channel, so stopping or muting through an old id must leave
// the new voice alone.
TEST_F(AudioTest, AVoiceEndsByItselfAndItsIdThenControlsNothing) {
  audio.Open(AudioOutput::Silent);
  AudioClipPtr blip = audio.LoadClip("Sounds/Blip");
  VoiceId first = audio.Play(blip);
  ASSERT_TRUE(WaitUntilStopped(first));
  // The next voice may take the same channel; the old id must not reach it.
  VoiceId second = audio.Play(audio.LoadClip("Sounds/Tone"), {.loop = true});
  audio.Stop(first);
  audio.SetVolume(first, 0.0f);
  EXPECT_TRUE(audio.IsPlaying(second));
  EXPECT_NE(first, second);
}

// The voices loop so that none ends by itself: if the first has stopped, it was cut off to make
// room. The count comes from kVoices, so the test follows a change of that number.
TEST_F(AudioTest, ASeventeenthVoiceCutsOffTheOldest) {
  audio.Open(AudioOutput::Silent);
  AudioClipPtr tone = audio.LoadClip("Sounds/Tone");
  std::vector<VoiceId> voices;
  for (int i = 0; i < Audio::kVoices; ++i) voices.push_back(audio.Play(tone, {.loop = true}));
  for (VoiceId v : voices) ASSERT_TRUE(audio.IsPlaying(v));
  VoiceId extra = audio.Play(tone, {.loop = true});
  EXPECT_TRUE(audio.IsPlaying(extra));
  EXPECT_FALSE(audio.IsPlaying(voices[0]));
  for (size_t i = 1; i < voices.size(); ++i) EXPECT_TRUE(audio.IsPlaying(voices[i])) << i;
}

TEST_F(AudioTest, MusicHasItsOwnChannelThatVoicesNeverTake) {
  audio.Open(AudioOutput::Silent);
  AudioClipPtr tone = audio.LoadClip("Sounds/Tone");
  audio.PlayMusic(tone, 0.5f);
  EXPECT_TRUE(audio.IsMusicPlaying());
  // Twice the number of voices makes the service replace running ones many times over, which would
  // hit the music if it shared their channels.
  for (int i = 0; i < 2 * Audio::kVoices; ++i) audio.Play(tone, {.loop = true});
  audio.StopAll();
  EXPECT_TRUE(audio.IsMusicPlaying());
  audio.PauseMusic();
  EXPECT_FALSE(audio.IsMusicPlaying());
  EXPECT_TRUE(audio.IsMusicPaused());
  audio.ResumeMusic();
  EXPECT_TRUE(audio.IsMusicPlaying());
  audio.StopMusic();
  EXPECT_FALSE(audio.IsMusicPlaying());
  EXPECT_FALSE(audio.IsMusicPaused());
}

// Pitch is measured as zero crossings per frame, so it does not matter if the two listens heard
// different lengths. The tone of 441 Hz crosses about 882 times a second, and at pitch 2 about
// 1764 times.
TEST_F(AudioTest, APitchedVoiceSoundsHigherFromOneCachedCopy) {
  audio.Open(AudioOutput::Silent);
  AudioClipPtr tone = audio.LoadClip("Sounds/Tone");
  OutputProbe probe;

  VoiceId normal = audio.Play(tone, {.loop = true});
  OutputProbe::Heard base = probe.Listen(8192);
  // The first voice must stop before the second is measured, or the probe would hear the two
  // mixed. At pitch 1 the clip is played as it is and no copy is made.
  audio.Stop(normal);
  EXPECT_EQ(Audio::PitchedCopies(*tone), 0u);

  audio.Play(tone, {.pitch = 2.0f, .loop = true});
  OutputProbe::Heard high = probe.Listen(8192);
  ASSERT_GT(base.frames, 0);
  ASSERT_GT(high.frames, 0);
  double ratio = (high.crossings / static_cast<double>(high.frames)) /
                 (base.crossings / static_cast<double>(base.frames));
  EXPECT_NEAR(ratio, 2.0, 0.15);

  audio.Play(tone, {.pitch = 2.0f});
  audio.Play(tone, {.pitch = 2.001f});  // the same step of 0.01
  EXPECT_EQ(Audio::PitchedCopies(*tone), 1u);
  audio.Play(tone, {.pitch = 0.9f});
  EXPECT_EQ(Audio::PitchedCopies(*tone), 2u);
}

// The pitches run from 0.9 to 1.195, about thirty different steps of 0.01, which is more than the
// 24 copies allowed. Without a bound the count would go over it.
TEST_F(AudioTest, ThePitchCacheOfAClipStaysBounded) {
  audio.Open(AudioOutput::Silent);
  AudioClipPtr blip = audio.LoadClip("Sounds/Blip");
  for (int i = 0; i < 60; ++i) audio.Play(blip, {.pitch = 0.9f + 0.005f * static_cast<float>(i)});
  EXPECT_LE(Audio::PitchedCopies(*blip), 24u);
  EXPECT_GT(Audio::PitchedCopies(*blip), 0u);
}

// Later levels are compared with the peak at full volume, so the test does not depend on the exact
// level the mixer puts out.
TEST_F(AudioTest, VolumeAndMuteReachTheOutput) {
  audio.Open(AudioOutput::Silent);
  AudioClipPtr tone = audio.LoadClip("Sounds/Tone");
  OutputProbe probe;

  VoiceId voice = audio.Play(tone, {.volume = 1.0f, .loop = true});
  int full = probe.Listen(4096).peak;
  EXPECT_GT(full, 10000);

  audio.SetVolume(voice, 0.25f);
  EXPECT_NEAR(probe.Listen(4096).peak / static_cast<double>(full), 0.25, 0.05);

  audio.SetVolume(voice, 1.0f);
  audio.PlayMusic(tone, 1.0f);
  audio.SetMuted(true);
  // Muting must give exact silence while the voice and the music go on playing, so that they are
  // heard again when the sound comes back.
  EXPECT_EQ(probe.Listen(4096).peak, 0);
  EXPECT_TRUE(audio.IsPlaying(voice));
  EXPECT_TRUE(audio.IsMusicPlaying());

  audio.SetMuted(false);
  audio.SetMasterVolume(0.5f);
  // The music stops before the measurement, leaving only the voice at volume 1, so the peak shows
  // the master volume of 0.5 alone.
  audio.StopMusic();
  EXPECT_NEAR(probe.Listen(4096).peak / static_cast<double>(full), 0.5, 0.05);
  EXPECT_FLOAT_EQ(audio.MasterVolume(), 0.5f);
}

// A missing file is a warning and a file that cannot be decoded is an error. Both give a null
// clip, which can be passed on: Play answers 0, the id of no voice, and PlayMusic starts nothing.
TEST_F(AudioTest, MissingAndBrokenClipsGiveNothingAndALogLine) {
  LogCapture log;
  audio.Open(AudioOutput::Silent);
  EXPECT_EQ(audio.LoadClip("Sounds/Nothing"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Sounds/Nothing"), 1);
  EXPECT_EQ(audio.LoadClip("Sounds/Broken"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "could not decode \"Sounds/Broken\""), 1);
  EXPECT_EQ(audio.LoadClip("../Sounds/Tone"), nullptr);
  EXPECT_EQ(audio.Play(nullptr), 0u);
  audio.PlayMusic(nullptr);
  EXPECT_FALSE(audio.IsMusicPlaying());
}

// A clip loaded now is a real object without sound, so callers need no special case for a closed
// output. Settings made at this point are kept.
TEST_F(AudioTest, BeforeOpenEveryCallWorksAndNothingPlays) {
  AudioClipPtr tone = audio.LoadClip("Sounds/Tone");
  ASSERT_TRUE(tone);
  EXPECT_FALSE(tone->HasSound());
  VoiceId voice = audio.Play(tone, {.pitch = 1.5f, .loop = true});
  EXPECT_EQ(voice, 0u);
  EXPECT_FALSE(audio.IsPlaying(voice));
  audio.PlayMusic(tone);
  audio.SetMuted(true);
  audio.SetMusicVolume(0.3f);
  EXPECT_FALSE(audio.IsMusicPlaying());
  EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.3f);
}

// The old clip is still held when the path is loaded again, so the two pointers differ because
// there are two objects.
TEST_F(AudioTest, ClosingSilencesClipsStillHeldAndReopeningLoadsThemAgain) {
  audio.Open(AudioOutput::Silent);
  AudioClipPtr tone = audio.LoadClip("Sounds/Tone");
  audio.Play(tone, {.pitch = 1.5f});
  audio.Close();
  EXPECT_FALSE(audio.IsOpen());
  EXPECT_FALSE(tone->HasSound());
  EXPECT_EQ(audio.Play(tone), 0u);

  audio.Open(AudioOutput::Silent);
  EXPECT_EQ(audio.Play(tone), 0u);  // a clip of the closed output stays silent
  AudioClipPtr again = audio.LoadClip("Sounds/Tone");
  ASSERT_TRUE(again);
  EXPECT_NE(again, tone);
  EXPECT_NE(audio.Play(again), 0u);
}

// Here false does mean failure, which the closed state and the error line show. The attempt must
// not disturb the service that has the mixer.
TEST_F(AudioTest, OnlyOneServiceHoldsTheMixerAtATime) {
  LogCapture log;
  audio.Open(AudioOutput::Silent);
  Audio second(resources);
  EXPECT_FALSE(second.Open(AudioOutput::Silent));
  EXPECT_FALSE(second.IsOpen());
  EXPECT_EQ(log.Count(LogLevel::Error, "already has the mixer"), 1);
  EXPECT_TRUE(audio.IsOpen());
}

// The game's own sounds: each committed file decodes, is short, and together they stay small.
TEST(GameSounds, EveryCommittedSoundDecodesAndTheSetStaysSmall) {
  std::filesystem::path folder = std::filesystem::path(ME_CONTENT_DIR) / "Sounds";
  ASSERT_TRUE(std::filesystem::is_directory(folder));
  Audio audio;
  audio.Open(AudioOutput::Silent);
  uintmax_t total = 0;
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // Other files in the folder are neither counted nor added to the size.
    if (entry.path().extension() != ".wav") continue;
    ++count;
    total += entry.file_size();
    std::string path = "Sounds/" + entry.path().stem().string();
    AudioClipPtr clip = audio.LoadClip(path);
    ASSERT_TRUE(clip) << path;
    EXPECT_GT(clip->DurationSeconds(), 0.01) << path;
    EXPECT_LT(clip->DurationSeconds(), 20.0) << path;
  }
  // The lower limit also keeps the test from passing on an empty folder, where the loop would
  // check nothing. The size limit is 1.5 MiB for all the sounds together.
  EXPECT_GE(count, 14);
  EXPECT_LT(total, 1536u * 1024u);
}

}  // namespace
}  // namespace engine
