/*
 * Reads the input at steps of the pitch and blends the two frames around each position, channel by
 * channel, so the interleaving is kept.
 */
#include "engine/audio/Resampler.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<int16_t> ResampleForPitch(std::span<const int16_t> interleaved, int channels,
                                      double pitch) {
  if (channels <= 0) return {};
  size_t frames = interleaved.size() / static_cast<size_t>(channels);
  if (frames == 0) return {};
  // clamp would hand NaN through unchanged, so it is replaced first.
  if (!std::isfinite(pitch)) pitch = 1.0;
  pitch = std::clamp(pitch, kMinPitch, kMaxPitch);

  // 5 frames at pitch 2 give floor(4 / 2) + 1 = 3 frames, read at 0, 2 and 4; a fourth would lie
  // past the end.
  size_t outFrames = static_cast<size_t>(std::floor(static_cast<double>(frames - 1) / pitch)) + 1;
  std::vector<int16_t> out(outFrames * static_cast<size_t>(channels));
  for (size_t i = 0; i < outFrames; ++i) {
    double position = static_cast<double>(i) * pitch;
    size_t left = std::min(static_cast<size_t>(position), frames - 1);
    size_t right = std::min(left + 1, frames - 1);
    double t = position - static_cast<double>(left);
    for (int c = 0; c < channels; ++c) {
      double a = interleaved[left * channels + c];
      double b = interleaved[right * channels + c];
      double v = std::round(a + (b - a) * t);
      out[i * channels + c] = static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
    }
  }
  return out;
}

}  // namespace engine
