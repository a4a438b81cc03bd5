#pragma once
// The plain RIFF/WAVE form of 16-bit PCM samples: what the sound tool writes into the content
// folder and what tests build their clips from. Decoding is the mixer's job (Audio).
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// A whole .wav file of interleaved 16-bit little-endian PCM samples.
std::vector<uint8_t> EncodeWav16(std::span<const int16_t> interleaved, int sampleRate,
                                 int channels);

}  // namespace engine
