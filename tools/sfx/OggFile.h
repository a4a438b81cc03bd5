#pragma once
// Ogg Vorbis encoding of the music loops: an eight-second loop is a tenth of its WAV size. The
// encoder is told the exact number of samples, so a loop decodes to exactly its own length and
// joins without a gap.
#include <cstdint>
#include <span>
#include <vector>

namespace sfx {

// Mono 16-bit samples at `rate` to a whole .ogg file; `quality` from -0.1 to 1.
std::vector<uint8_t> EncodeOgg(std::span<const int16_t> mono, int rate, float quality);

}  // namespace sfx
