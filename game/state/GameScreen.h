#pragma once
// The screen the player is looking at; sent by name with the money and reward analytics.
#include <string>

enum class GameScreen {
  game = 0,
  monsters = 1,
  upgrades = 2,
  boosters = 3,
  collection = 4,
  map = 5,
  missions = 6,
  empty = 7,
  vip = 8,
  slots = 9,
};

// "game", "monsters", ...; the number as text for a value without a name.
std::string GameScreenName(GameScreen screen);
