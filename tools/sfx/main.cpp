// make-sfx: writes every sound of Sounds.cpp, mono at 22050 Hz: the short effects as 16-bit WAV
// files, the music loops as Ogg Vorbis.
//   make-sfx [--out DIR] [--list]
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "OggFile.h"
#include "Sounds.h"
#include "engine/audio/WavFile.h"

// Returns 0 on success, 1 when a sound can't be encoded or written, and 2 on bad arguments. It
// stops at the first failure, leaving the files already written in place.
int main(int argc, char** argv) {
  std::filesystem::path out = ME_SFX_DEFAULT_OUT;
  bool listOnly = false;
  for (int i = 1; i < argc; ++i) {
    // An --out with no directory after it fails this test and ends in the usage message.
    if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
      out = argv[++i];
    } else if (std::strcmp(argv[i], "--list") == 0) {
      listOnly = true;
    } else {
      std::fprintf(stderr, "usage: make-sfx [--out DIR] [--list]\n");
      return 2;
    }
  }
  if (listOnly) {
    for (const sfx::Sound& sound : sfx::AllSounds()) {
      std::printf("%-24s %s\n", sound.name.c_str(), sound.what.c_str());
    }
    return 0;
  }
  std::error_code ec;
  // The error code overload doesn't throw on a file system error; if the directory is missing
  // afterwards, opening the first file fails and is reported below.
  std::filesystem::create_directories(out, ec);
  uintmax_t total = 0;
  for (const sfx::Sound& sound : sfx::AllSounds()) {
    sfx::Synth synth = sound.make();
    // Finish isn't called here, so make() has to return a buffer that is already scaled.
    std::vector<int16_t> pcm = synth.Pcm();
    std::vector<uint8_t> wav = sound.music ? sfx::EncodeOgg(pcm, sfx::kRate, 0.2f)
                                           : engine::EncodeWav16(pcm, sfx::kRate, 1);
    // An empty result is how an encoding failure is recognised, for both formats.
    if (wav.empty()) {
      std::fprintf(stderr, "make-sfx: could not encode %s\n", sound.name.c_str());
      return 1;
    }
    std::filesystem::path file = out / (sound.name + (sound.music ? ".ogg" : ".wav"));
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(wav.data()),
                 static_cast<std::streamsize>(wav.size()));
    // A stream that failed to open stays failed through the write, so this check covers opening
    // too.
    if (!stream) {
      std::fprintf(stderr, "make-sfx: could not write %s\n", file.c_str());
      return 1;
    }
    total += wav.size();
    std::printf("%-24s %5.2f s %7zu bytes\n", file.filename().c_str(), synth.Seconds(), wav.size());
  }
  std::printf("%zu sounds, %ju bytes in %s\n", sfx::AllSounds().size(), total, out.c_str());
  return 0;
}
