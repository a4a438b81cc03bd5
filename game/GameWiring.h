#pragma once
// Puts the game's managers into Core's start-up: each module's manager is created and started
// in the step where the start-up sequence expects it. Called once by the program before the
// first scene loads.
#include <string>

struct GameOptions {
  std::string forcedLanguage;  // a locale code from the command line, or empty for the device's
};

void WireGame(const GameOptions& options);
