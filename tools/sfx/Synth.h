#pragma once
// A small additive synthesizer for the game's sounds: a mono buffer of float samples that tones
// (sine, triangle, square, saw, with a pitch glide, vibrato and a low-pass) and filtered noise
// are drawn into, each under a simple envelope. Everything is deterministic: the same program
// writes the same files.
#include <cstdint>
#include <vector>

namespace sfx {

inline constexpr int kRate = 22050;

enum class Wave { Sine, Triangle, Square, Saw };

struct Envelope {
  double attack = 0.004;  // seconds to full level
  double release = 0.02;  // seconds of fade at the end
  double decay = 0.0;     // exponential fall per second (0: level holds until the release)
};

struct Tone {
  Wave wave = Wave::Sine;
  double start = 0;     // seconds
  double length = 0.1;  // seconds
  double from = 440;    // Hz at the start
  double to = 0;        // Hz at the end (0: same as from); the glide is exponential
  double level = 0.5;
  Envelope envelope;
  double lowpass = 0;       // Hz, 0 for none
  double vibratoHz = 0;     // vibrato speed
  double vibratoDepth = 0;  // in semitones
  double duty = 0.5;        // for Square
};

struct Noise {
  double start = 0;
  double length = 0.1;
  double level = 0.3;
  Envelope envelope;
  double lowpassFrom = 8000;  // Hz at the start
  double lowpassTo = 0;       // Hz at the end (0: same)
  bool highpass = false;      // keep what the low-pass takes away instead
};

class Synth {
 public:
  // A buffer of the given length. A looping buffer wraps what is drawn past its end around to
  // its start, so that the loop joins without a seam.
  explicit Synth(double seconds, bool loop = false);

  void Add(const Tone& tone);
  void Add(const Noise& noise);
  // A struck bell or glass: a sine with a few decaying overtones.
  void Bell(double start, double length, double hz, double level, double decay = 6.0);

  // Scales the buffer so that its loudest sample is `peak` (0..1), and fades its ends (not for
  // loops, whose ends join).
  void Finish(double peak);
  std::vector<int16_t> Pcm() const;
  double Seconds() const { return static_cast<double>(samples_.size()) / kRate; }

 private:
  void Put(long index, double value);

  std::vector<double> samples_;
  bool loop_;
  uint64_t noiseState_ = 0x9e3779b97f4a7c15ULL;
};

// The frequency of a MIDI note number (69 is A4, 440 Hz).
double Midi(int note);

}  // namespace sfx
