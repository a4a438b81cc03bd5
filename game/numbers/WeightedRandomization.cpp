#include "game/numbers/WeightedRandomization.h"

int64_t WeightedRandomization::Below(int64_t n, engine::Random& random) {
  if (n <= 0) return 0;
  if (n <= std::numeric_limits<int>::max()) return random.Range(0, static_cast<int>(n));
  // Rejection keeps the draw unbiased for totals beyond the int range.
  const uint64_t span = static_cast<uint64_t>(n);
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do r = random.NextU64();
  while (r >= limit);
  return static_cast<int64_t>(r % span);
}
