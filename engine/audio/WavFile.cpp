/*
 * Builds the file in memory: a 44-byte header, then the samples, low byte first. The buffer gets
 * its full size up front and a small writer moves through it, so the fields must be written in
 * file order.
 */
#include "engine/audio/WavFile.h"

#include <cstring>

namespace engine {
namespace {

// Little-endian fields written into a buffer sized up front.
class Writer {
 public:
  explicit Writer(std::vector<uint8_t>& out) : out_(out) {}
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) out_[at_++] = static_cast<uint8_t>(v >> (8 * i));
  }
  void U16(uint16_t v) {
    out_[at_++] = static_cast<uint8_t>(v);
    out_[at_++] = static_cast<uint8_t>(v >> 8);
  }
  void Tag(const char* tag) {
    std::memcpy(out_.data() + at_, tag, 4);
    at_ += 4;
  }

 private:
  std::vector<uint8_t>& out_;
  size_t at_ = 0;
};

}  // namespace

std::vector<uint8_t> EncodeWav16(std::span<const int16_t> interleaved, int sampleRate,
                                 int channels) {
  auto dataBytes = static_cast<uint32_t>(interleaved.size() * 2);
  auto blockAlign = static_cast<uint16_t>(channels * 2);
  std::vector<uint8_t> out(44 + static_cast<size_t>(dataBytes));
  Writer w(out);
  w.Tag("RIFF");
  // The RIFF size leaves out the tag and the size field themselves: 44 - 8 = 36 bytes of header.
  w.U32(36 + dataBytes);
  w.Tag("WAVE");
  w.Tag("fmt ");
  w.U32(16);
  w.U16(1);  // PCM
  w.U16(static_cast<uint16_t>(channels));
  w.U32(static_cast<uint32_t>(sampleRate));
  // Bytes per second: 44100 Hz in stereo is 44100 * 4 = 176400.
  w.U32(static_cast<uint32_t>(sampleRate) * blockAlign);
  w.U16(blockAlign);
  w.U16(16);
  w.Tag("data");
  w.U32(dataBytes);
  for (int16_t s : interleaved) w.U16(static_cast<uint16_t>(s));
  return out;
}

}  // namespace engine
