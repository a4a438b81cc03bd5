/*
 * Renders sounds by adding into one buffer of doubles, which is turned into 16-bit samples at the
 * end. Both Add overloads compute a source sample by sample, filter it, shape it with Level and
 * mix it in through Put, so layers sum and may exceed 1 while drawing. Finish then removes the
 * offset and scales the whole mix, so it belongs after the last Add or Bell and before Pcm, which
 * clips whatever is still out of range.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace sfx {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Multiplies three independent gains, and a zero attack, release or decay leaves its factor at 1.
// With length 0.1 and release 0.02, the release factor at t = 0.09 is 0.5.
double Level(const Envelope& e, double t, double length) {
  double a = e.attack > 0 ? std::min(1.0, t / e.attack) : 1.0;
  double r = e.release > 0 ? std::clamp((length - t) / e.release, 0.0, 1.0) : 1.0;
  double d = e.decay > 0 ? std::exp(-e.decay * t) : 1.0;
  return a * r * d;
}

// Phase counts cycles, not radians, and only its fraction matters. The triangle runs from -1 at p
// = 0 through 1 at p = 0.5 and back.
double Shape(Wave wave, double phase, double duty) {
  double p = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTwoPi * p);
    case Wave::Triangle:
      return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case Wave::Square:
      return p < duty ? 1.0 : -1.0;
    case Wave::Saw:
      return 2 * p - 1;
  }
  return 0;
}

double OnePole(double hz) {
  return 1.0 - std::exp(-kTwoPi * hz / kRate);
}

}  // namespace

double Midi(int note) {
  return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

Synth::Synth(double seconds, bool loop)
    : samples_(static_cast<size_t>(std::lround(seconds * kRate)), 0.0), loop_(loop) {}

void Synth::Put(long index, double value) {
  long n = static_cast<long>(samples_.size());
  // The second modulo is needed because % keeps the sign in C++: with n = 100, index -1 becomes
  // 99. Without looping, samples outside the buffer are dropped.
  if (loop_) index = ((index % n) + n) % n;
  if (index >= 0 && index < n) samples_[static_cast<size_t>(index)] += value;
}

void Synth::Add(const Tone& tone) {
  long first = std::lround(tone.start * kRate);
  long count = std::lround(tone.length * kRate);
  double to = tone.to > 0 ? tone.to : tone.from;
  double phase = 0, filtered = 0;
  // A coefficient of 1 makes filtered equal x, which turns the low-pass off.
  double a = tone.lowpass > 0 ? OnePole(tone.lowpass) : 1.0;
  for (long i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / kRate;
    // Equal times give equal pitch ratios: 440 to 880 Hz passes 622 Hz halfway. The ratio needs
    // from to be above zero.
    double hz = tone.from * std::pow(to / tone.from, t / tone.length);
    if (tone.vibratoDepth > 0) {
      hz *= std::pow(2.0, tone.vibratoDepth / 12.0 * std::sin(kTwoPi * tone.vibratoHz * t));
    }
    double x = Shape(tone.wave, phase, tone.duty);
    // Summing the phase step by step keeps the wave continuous while glide and vibrato change hz.
    phase += hz / kRate;
    filtered += a * (x - filtered);
    Put(first + i, filtered * tone.level * Level(tone.envelope, t, tone.length));
  }
}

void Synth::Add(const Noise& noise) {
  long first = std::lround(noise.start * kRate);
  long count = std::lround(noise.length * kRate);
  double to = noise.lowpassTo > 0 ? noise.lowpassTo : noise.lowpassFrom;
  double low = 0;
  for (long i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / kRate;
    // xorshift64*: white noise in [-1, 1].
    noiseState_ ^= noiseState_ >> 12;
    // The state carries over from one Noise to the next, so reordering noise calls changes the
    // output. It must never be zero, since the shifts would keep it there.
    noiseState_ ^= noiseState_ << 25;
    noiseState_ ^= noiseState_ >> 27;
    uint64_t r = noiseState_ * 0x2545F4914F6CDD1DULL;
    double x = static_cast<double>(r >> 11) / static_cast<double>(1ULL << 52) - 1.0;
    double hz = noise.lowpassFrom * std::pow(to / noise.lowpassFrom, t / noise.length);
    low += OnePole(hz) * (x - low);
    double y = noise.highpass ? x - low : low;
    Put(first + i, y * noise.level * Level(noise.envelope, t, noise.length));
  }
}

void Synth::Bell(double start, double length, double hz, double level, double decay) {
  struct Partial {
    double ratio, level, decay;
  };
  // Slightly stretched overtones are what make it ring like metal or glass.
  static constexpr Partial kPartials[] = {
      {1.0, 1.0, 1.0}, {2.01, 0.45, 1.6}, {3.02, 0.25, 2.4}, {4.17, 0.12, 3.5}};
  for (const Partial& p : kPartials) {
    Tone t;
    t.start = start;
    t.length = length;
    t.from = hz * p.ratio;
    t.level = level * p.level;
    // Higher partials fade sooner: at decay 6 the top one falls at 21 per second.
    t.envelope = {.attack = 0.002, .release = 0.03, .decay = decay * p.decay};
    Add(t);
  }
}

void Synth::Finish(double peak) {
  // A DC blocker (a high-pass near 17 Hz): the narrow square waves carry an offset that would
  // waste headroom and thump at the start. A loop is filtered twice round, so that the filter
  // enters its second pass in the state the loop's end leaves it and the seam stays continuous.
  constexpr double kPole = 0.995;
  double previous = loop_ && !samples_.empty() ? samples_.back() : 0, out = 0;
  for (int pass = 0; pass < (loop_ ? 2 : 1); ++pass) {
    std::vector<double> filtered(samples_.size());
    for (size_t i = 0; i < samples_.size(); ++i) {
      out = samples_[i] - previous + kPole * out;
      previous = samples_[i];
      filtered[i] = out;
    }
    // The first loop pass only warms up the filter state; samples_ must stay unfiltered until the
    // last pass has read it.
    if (pass + 1 == (loop_ ? 2 : 1)) samples_ = std::move(filtered);
  }
  double loudest = 0;
  for (double s : samples_) loudest = std::max(loudest, std::abs(s));
  // A silent buffer gets gain 0, which avoids dividing by zero.
  double gain = loudest > 0 ? peak / loudest : 0;
  // 44 samples, about 2 ms, or half the buffer if that is shorter. The first and last samples
  // become exactly 0; a fade of 0 never reaches the divisions below.
  size_t fade = loop_ ? 0 : std::min<size_t>(samples_.size() / 2, kRate / 500);
  for (size_t i = 0; i < samples_.size(); ++i) {
    double g = gain;
    if (i < fade) g *= static_cast<double>(i) / fade;
    if (samples_.size() - i <= fade) g *= static_cast<double>(samples_.size() - i - 1) / fade;
    samples_[i] *= g;
  }
}

std::vector<int16_t> Synth::Pcm() const {
  std::vector<int16_t> out(samples_.size());
  for (size_t i = 0; i < samples_.size(); ++i) {
    out[i] = static_cast<int16_t>(std::lround(std::clamp(samples_[i], -1.0, 1.0) * 32767.0));
  }
  return out;
}

}  // namespace sfx
