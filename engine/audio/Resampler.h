#pragma once
// Pitch by resampling: a clip played at pitch p is the same samples read p times as fast, so it
// sounds p times higher and lasts 1/p as long (a tape played fast). The mixer has no pitch of its
// own, so the audio service makes such a copy once per clip and pitch step and plays that.
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// The lowest and highest pitch the game may ask for; others are clamped to these.
inline constexpr double kMinPitch = 0.25;
inline constexpr double kMaxPitch = 4.0;

// Resamples interleaved 16-bit samples of `channels` channels for the given pitch with linear
// interpolation. The result has floor((frames - 1) / pitch) + 1 frames (none for no input).
std::vector<int16_t> ResampleForPitch(std::span<const int16_t> interleaved, int channels,
                                      double pitch);

}  // namespace engine
