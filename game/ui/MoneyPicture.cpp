/*
 * Maps a currency to a picture name, asking the settings for an icon only for event money.
 */
#include "game/ui/MoneyPicture.h"

#include "game/config/GameSettings.h"
#include "game/core/Core.h"

std::string MoneyPicture(MoneyType type, int coinId) {
  switch (type) {
    case MoneyType::Soft:
      return "emoji:🪙";
    case MoneyType::Hard:
      return "emoji:💎";
    case MoneyType::Spins:
      return "emoji:🎰";
    case MoneyType::EventSoft:
      // With no settings loaded or no icon for this coin, event money gets the purple disc.
      if (Core::GameSettings)
        if (auto icon = Core::GameSettings->coinIcons.GetIcon(coinId)) return *icon;
      return "emoji:🟣";
  }
  return "emoji:🪙";
}
