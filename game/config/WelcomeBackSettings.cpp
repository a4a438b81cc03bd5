#include "game/config/WelcomeBackSettings.h"

void WelcomeBackSettings::ReadJson(const JsonIn& in) {
  in.Get("MinSecondsToFire", MinSecondsToFire);
  in.Get("MoneyBoxMultiplayer", MoneyBoxMultiplayer);
}
