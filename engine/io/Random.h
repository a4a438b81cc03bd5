#pragma once
// Uniform random numbers and random GUIDs as a service, so that tests and scripts can seed the
// game and replay it exactly. Game code never reads the operating system's randomness itself.
#include <cstdint>
#include <string>

namespace engine {

class Random {
 public:
  // Seeded from the operating system's random device.
  Random();
  explicit Random(uint64_t seed);

  void Seed(uint64_t seed);

  uint64_t NextU64();
  // Uniform float in [0, 1).
  float Value();
  // Uniform double in [0, 1).
  double ValueDouble();
  // Uniform float in [min, max] (both ends can come up); min > max swaps them.
  float Range(float min, float max);
  // Uniform int in [min, maxExclusive); returns min when the range is empty.
  int Range(int min, int maxExclusive);
  // A random version-4 GUID in its 36-character text form, lowercase,
  // for example "3f2b8c1e-9a4d-4f6b-8e2a-1c5d7e9f0a3b".
  std::string NewGuid();

  // The game's shared source. The command line's --seed seeds it.
  static Random& Shared();

 private:
  uint64_t s_[4];
};

}  // namespace engine
