#pragma once
// EpochMusicContainer: one epoch's music track, as the game scene's data lists it.
#include <string>

struct EpochMusicContainer {
  int epochId = 0;
  std::string clip;  // resource path of the looping track
};
