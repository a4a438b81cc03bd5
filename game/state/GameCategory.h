#pragma once
// What money was earned from or spent on; sent by name with the money analytics.
#include <string>

enum class GameCategory {
  upgrade = 0,
  monster = 1,
  coins = 2,
  planet = 3,
  booster = 4,
  empty = 5,
  slots = 6,
  game_event = 7,
  upgrade_skip_time = 8,
};

// "upgrade", "monster", ...; the number as text for a value without a name.
std::string GameCategoryName(GameCategory category);
