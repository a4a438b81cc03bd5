/*
 * Turns the category and screen enums into the names sent with analytics, through one
 * bounds-checked lookup.
 */
#include <array>
#include <string_view>

#include "game/state/GameCategory.h"
#include "game/state/GameScreen.h"

namespace {

template <size_t N>
std::string NameOf(const std::array<std::string_view, N>& names, int value) {
  // The sign is tested before the cast, which would turn -1 into a huge index.
  if (value >= 0 && static_cast<size_t>(value) < N) return std::string(names[value]);
  return std::to_string(value);
}

}  // namespace

std::string GameCategoryName(GameCategory category) {
  // Indexed by enum value, so the order must follow GameCategory: 8 gives "upgrade_skip_time", 9
  // gives "9".
  static constexpr std::array<std::string_view, 9> kNames = {
      "upgrade", "monster", "coins",      "planet",           "booster",
      "empty",   "slots",   "game_event", "upgrade_skip_time"};
  return NameOf(kNames, static_cast<int>(category));
}

std::string GameScreenName(GameScreen screen) {
  static constexpr std::array<std::string_view, 10> kNames = {
      "game", "monsters", "upgrades", "boosters", "collection",
      "map",  "missions", "empty",    "vip",      "slots"};
  return NameOf(kNames, static_cast<int>(screen));
}
