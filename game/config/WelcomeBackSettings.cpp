/*
 * Reads the two welcome-back numbers from their JSON object as doubles.
 */
#include "game/config/WelcomeBackSettings.h"

#include "game/config/JsonIn.h"

void WelcomeBackSettings::ReadJson(const JsonIn& in) {
  in.Get("MinSecondsToFire", MinSecondsToFire);
  in.Get("MoneyBoxMultiplayer", MoneyBoxMultiplayer);
}
