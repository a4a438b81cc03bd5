#pragma once
// The recipes of the game's sounds, one per file of assets/Sounds/. The interface sounds and the
// lobby music carry the names the settings asset gives them (click_1, merge, lobby_1, ...), the
// epoch tracks the names the game scene's epoch music lists (epoch_1 ... epoch_11, epoch_101),
// and the slot machine's own clips the names its scene data uses (SlotSpin, SlotTick, Reward).
#include <functional>
#include <string>
#include <vector>

#include "Synth.h"

namespace sfx {

struct Sound {
  std::string name;  // the file name without its extension
  std::string what;  // one line for the listing
  std::function<Synth()> make;
  bool music = false;  // a loop, written as .ogg (the short effects are .wav)
};

const std::vector<Sound>& AllSounds();

}  // namespace sfx
