#pragma once
// BoosterShop: the one way boosters reach the player. The shop window's booster rows buy them
// with in-game money (Buy); the coin-booster offer of the main screen grants the income boosters
// for a watched ad, and rewards grant boosters by kind (Grant). A grant extends a booster that is
// still running or starts it again, and OnGranted tells the screens at once (the main screen's
// coin-booster offer moves from x2 to x4 the moment x2 is bought, wherever it was bought).
//
// Main thread only.
#include <cstdint>

#include "game/config/BoosterType.h"
#include "game/core/Event.h"

class BoosterShop {
 public:
  // Buys the shop's offer of that booster: spends its price (category booster, screen
  // boosters, the booster's name as the item), reports "booster_purchase" and adds the offer's
  // duration. False, with nothing spent, when the money is short or there is no offer.
  static bool Buy(BoosterType type);
  // Adds seconds of a booster.
  static void Grant(BoosterType type, int64_t seconds);
  // Raised after every grant with the booster's kind.
  static Event<BoosterType>& OnGranted();
};
