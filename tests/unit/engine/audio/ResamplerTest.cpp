/*
 * Checks the resampler by output length, pitch and channel separation, then sends a WAV clip
 * through the encoder and back through SDL's loader. The tone tests generate a sine and count sign
 * changes, so frequency is measured without comparing exact samples. The interpolation test uses a
 * ramp whose in-between values are known exactly.
 */
#include "engine/audio/Resampler.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "engine/audio/WavFile.h"

namespace engine {
namespace {

std::vector<int16_t> Sine(double hz, int rate, int frames, double amplitude = 12000) {
  std::vector<int16_t> out(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    out[i] = static_cast<int16_t>(amplitude * std::sin(2 * std::numbers::pi * hz * i / rate));
  }
  return out;
}

int ZeroCrossings(const std::vector<int16_t>& mono) {
  int n = 0;
  for (size_t i = 1; i < mono.size(); ++i) {
    // Zero counts as positive, so a sample landing exactly on zero does not add a second crossing.
    if ((mono[i - 1] < 0) != (mono[i] < 0)) ++n;
  }
  return n;
}

struct PitchCase {
  double pitch;
  size_t frames;  // expected output frames for 1000 input frames
};

class PitchLength : public ::testing::TestWithParam<PitchCase> {};

TEST_P(PitchLength, APitchedCopyLastsOneOverThePitch) {
  std::vector<int16_t> in(1000, 5);
  EXPECT_EQ(ResampleForPitch(in, 1, GetParam().pitch).size(), GetParam().frames);
}

// The expected lengths fit floor(999 / pitch) + 1, with the pitch held between 0.25 and 4. For
// 1.1, 999 / 1.1 is 908.18, giving 909; 10.0 gives the same 250 as 4.0, and 0.01 gives 3996 + 1.
INSTANTIATE_TEST_SUITE_P(Resampler, PitchLength,
                         ::testing::Values(PitchCase{1.0, 1000}, PitchCase{2.0, 500},
                                           PitchCase{0.5, 1999}, PitchCase{1.1, 909},
                                           PitchCase{4.0, 250}, PitchCase{10.0, 250},
                                           PitchCase{0.01, 3997}));

TEST(Resampler, DoublingThePitchDoublesTheFrequency) {
  std::vector<int16_t> tone = Sine(441, 44100, 44100);
  std::vector<int16_t> up = ResampleForPitch(tone, 1, 2.0);
  std::vector<int16_t> down = ResampleForPitch(tone, 1, 0.5);
  // Per frame of output: twice the crossings up an octave, half down an octave.
  double base = ZeroCrossings(tone) / static_cast<double>(tone.size());
  EXPECT_NEAR(ZeroCrossings(up) / static_cast<double>(up.size()) / base, 2.0, 0.02);
  EXPECT_NEAR(ZeroCrossings(down) / static_cast<double>(down.size()) / base, 0.5, 0.02);
}

TEST(Resampler, InterpolatesBetweenSamplesAndKeepsChannelsApart) {
  // Left rises by 100 a frame, right holds -7.
  std::vector<int16_t> in;
  for (int i = 0; i < 11; ++i) {
    in.push_back(static_cast<int16_t>(i * 100));
    in.push_back(-7);
  }
  std::vector<int16_t> out = ResampleForPitch(in, 2, 0.5);
  // Eleven frames span ten steps; at half pitch that is 20 half steps plus the first frame, 21
  // frames of two samples each.
  ASSERT_EQ(out.size(), 21u * 2);
  for (size_t i = 0; i < 21; ++i) {
    EXPECT_EQ(out[2 * i], static_cast<int16_t>(i * 50)) << i;
    EXPECT_EQ(out[2 * i + 1], -7) << i;
  }
}

TEST(Resampler, NothingInGivesNothingOut) {
  EXPECT_TRUE(ResampleForPitch({}, 2, 1.5).empty());
  std::vector<int16_t> one = {1};
  EXPECT_TRUE(ResampleForPitch(one, 2, 1.5).empty());  // not even one whole stereo frame
  EXPECT_TRUE(ResampleForPitch(one, 0, 1.5).empty());
  // A NaN pitch must still give a usable length: one frame in, one frame out.
  EXPECT_EQ(ResampleForPitch(one, 1, std::nan("")).size(), 1u);
}

TEST(WavFile, AnEncodedClipDecodesToTheSameSamples) {
  std::vector<int16_t> samples = {0, 1, -1, 32767, -32768, 1234, -4321, 7};
  std::vector<uint8_t> wav = EncodeWav16(samples, 22050, 2);
  ASSERT_EQ(wav.size(), 44 + samples.size() * 2);

  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  // The argument 1 makes SDL close rw itself, even when loading fails.
  ASSERT_NE(SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length), nullptr) << SDL_GetError();
  EXPECT_EQ(spec.freq, 22050);
  EXPECT_EQ(spec.channels, 2);
  EXPECT_EQ(spec.format, AUDIO_S16LSB);
  // This must stop the test on a mismatch, because the memcpy below copies length bytes into a
  // vector of exactly this size.
  ASSERT_EQ(length, samples.size() * 2);
  std::vector<int16_t> decoded(samples.size());
  std::memcpy(decoded.data(), buffer, length);
  SDL_FreeWAV(buffer);
  EXPECT_EQ(decoded, samples);
}

}  // namespace
}  // namespace engine
