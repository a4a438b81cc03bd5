#pragma once
// Granting a reward: every gain of the game (chests, missions, the slot machine, products, ad
// bonuses, the tap challenge) goes through Rewards::Take, which applies a Reward record of the
// configuration to the player record and the board.
//
// "Adding a creature to the board" places it at a random point of the current board (the board
// hook); while no board exists the creature goes into the current planet's box instead, where the
// board finds it when it is built, so a grant is never lost.
#include <string>

#include "game/config/Reward.h"

class Rewards {
 public:
  // Applies the reward; always true. `item` names the source for the hard-money analytics;
  // `creatureId` is the creature that FirstCreatureOffer grants (ignored by other kinds).
  static bool Take(const Reward& reward, const std::string& item, int creatureId = 0);

  // Places a creature on the current board (see above).
  static void AddCreatureToBoard(int creatureId);
};
