#pragma once
// The picture of an amount's currency on buttons and reward labels: coins, gems, spins, and for
// event money the event's own coin from the settings asset.
#include <string>

#include "game/config/MoneyType.h"

// `coinId` is the event's coin (GameEventData.coinId) for EventSoft amounts.
std::string MoneyPicture(MoneyType type, int coinId = 1);
