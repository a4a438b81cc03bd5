#pragma once
// The kinds of game event; a game event's type is its id.
#include "game/config/EnumNames.h"

enum class GameEventType { AlienInvasion = 1 };

template <>
struct EnumNames<GameEventType> {
  static constexpr const char* Type = "GameEventType";
  static constexpr int First = 1;
  static constexpr std::array<std::string_view, 1> Names = {"AlienInvasion"};
};
