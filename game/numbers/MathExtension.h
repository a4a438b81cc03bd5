#pragma once
// MathExtension: small arithmetic helpers shared by the board and the configuration.

class MathExtension {
 public:
  // val kept within [min, max], both bounds inclusive, in the type's natural order: min when
  // val < min, val when val <= max, max otherwise.
  template <class T>
  static T Clamp(T val, T min, T max) {
    if (val < min) return min;
    if (val <= max) return val;
    return max;
  }
};
