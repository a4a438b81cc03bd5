#pragma once
// The recipes of the game's sounds, one per file of assets/Sounds/. The interface sounds are
// named after the game's interface sound types (Click, BubbleOpen, CreatureMerge, ...); the rest
// name what they are for (ChestOpen, SlotStop, MusicLobby, ...).
#include <vector>

#include "Synth.h"

namespace sfx {

struct Sound {
  const char* name;  // the file name without ".wav"
  const char* what;  // one line for the listing
  Synth (*make)();
};

const std::vector<Sound>& AllSounds();

}  // namespace sfx
