/*
 * Produces repeatable random numbers from four 64-bit words of state. Seed fills the words, and
 * each kind of draw takes its bits from NextU64, so the same seed followed by the same calls gives
 * the same results. Adding or removing a draw therefore shifts all later ones.
 */
#include "engine/io/Random.h"

#include <random>

namespace engine {
namespace {

// splitmix64 spreads one seed over the four words of xoshiro's state.
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// k must lie between 1 and 63, because shifting by 64 is undefined.
uint64_t Rotl(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

}  // namespace

Random::Random() {
  std::random_device rd;
  Seed((static_cast<uint64_t>(rd()) << 32) ^ rd());
}

Random::Random(uint64_t seed) {
  Seed(seed);
}

void Random::Seed(uint64_t seed) {
  // SplitMix advances the local seed on each pass and maps different inputs to different outputs.
  // At most one word can thus be zero, which matters because an all-zero state would yield zeros
  // forever.
  for (auto& w : s_) w = SplitMix(seed);
}

// xoshiro256**: fast, small state, good statistical quality.
uint64_t Random::NextU64() {
  const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

float Random::Value() {
  // The top 24 bits are as many as a float holds exactly, so the largest result is
  // 16777215/16777216 and rounding never reaches 1.
  return static_cast<float>(NextU64() >> 40) * (1.0f / 16777216.0f);
}

double Random::ValueDouble() {
  return static_cast<double>(NextU64() >> 11) * (1.0 / 9007199254740992.0);
}

float Random::Range(float min, float max) {
  if (min > max) std::swap(min, max);
  // 24 bits over the closed interval [0, 1].
  float t = static_cast<float>(NextU64() >> 40) * (1.0f / 16777215.0f);
  return min + (max - min) * t;
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened first, since the difference of two ints can overflow an int: from INT_MIN to INT_MAX
  // the span is 4294967295.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  // Rejection keeps the draw unbiased for spans that do not divide 2^64.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  // For a span of 6 the limit is UINT64_MAX - 3, a multiple of 6. The four values from there up
  // are drawn again, so each remainder is equally likely.
  uint64_t r;
  do r = NextU64();
  while (r >= limit);
  return static_cast<int>(min + static_cast<int64_t>(r % span));
}

std::string Random::NewGuid() {
  uint64_t hi = NextU64(), lo = NextU64();
  hi = (hi & 0xffffffffffff0fffULL) | 0x0000000000004000ULL;  // version 4
  lo = (lo & 0x3fffffffffffffffULL) | 0x8000000000000000ULL;  // variant 10
  static const char* hex = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  // Writes the lowest nibbles of v, highest first, and ignores the bits above them, so a caller
  // only shifts its field down.
  auto put = [&](uint64_t v, int nibbles) {
    for (int i = nibbles - 1; i >= 0; --i) out.push_back(hex[(v >> (i * 4)) & 0xf]);
  };
  put(hi >> 32, 8);
  out.push_back('-');
  put(hi >> 16, 4);
  out.push_back('-');
  put(hi, 4);
  out.push_back('-');
  put(lo >> 48, 4);
  out.push_back('-');
  put(lo, 12);
  return out;
}

Random& Random::Shared() {
  static Random shared;
  return shared;
}

}  // namespace engine
