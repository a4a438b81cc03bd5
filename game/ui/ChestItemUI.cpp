/*
 * Builds a label from the smallest and largest chest item of one reward type. RangeText picks the
 * field to compare and the wording by type, and Refresh puts the result on the text field.
 */
#include "game/ui/ChestItemUI.h"

#include <algorithm>

#include "engine/ui/Text.h"
#include "game/config/GameData.h"
#include "game/numbers/NUtils.h"
#include "game/state/StateServices.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIText.h"

std::string ChestItemUI::RangeText(RewardType type) {
  if (!StateServices::HasData()) return {};
  const auto items = StateServices::Data().Chest.GetItemsByType(type);
  // The iterators below are dereferenced, so an empty list must leave here.
  if (items.empty()) return {};
  // Boosters are compared by valueInt, their length in seconds, and the other types by value.
  auto [lo, hi] = std::minmax_element(items.begin(), items.end(), [&](auto* a, auto* b) {
    return type == RewardType::BoosterIncomeX4 || type == RewardType::BoosterCreaturesDiscount
               ? a->valueInt < b->valueInt
               : a->value < b->value;
  });
  switch (type) {
    case RewardType::MoneyHard:
      if ((*lo)->value == (*hi)->value) return (*lo)->value.ToString();
      return UIText::FillArguments("{0} - {1}", {(*lo)->value.ToString(), (*hi)->value.ToString()});
    case RewardType::MoneySoftBySoftSpeed: {
      BigInt speed = UIHooks::Get().CallMoneySoftSpeed();
      // Coin rewards are multiples of the income; with no income yet, 1 keeps the range from
      // reading as zero.
      if (speed.IsZero()) speed = BigInt(1);
      return UIText::FillArguments("{0} - {1}", {NUtils::FormatMoney((*lo)->value * speed),
                                                 NUtils::FormatMoney((*hi)->value * speed)});
    }
    case RewardType::BoosterIncomeX4:
    case RewardType::BoosterCreaturesDiscount:
      // One length only: "5 min" rather than "5 - 5 min".
      if ((*lo)->valueInt / 60 == (*hi)->valueInt / 60)
        return UIText::FillArguments(
            "{0} {1}", {std::to_string((*lo)->valueInt / 60), UIText::Get("minutes")});
      // Whole minutes, rounded down: 300 and 630 seconds read as 5 - 10.
      return UIText::FillArguments("{0} - {1} {2}",
                                   {std::to_string((*lo)->valueInt / 60),
                                    std::to_string((*hi)->valueInt / 60), UIText::Get("minutes")});
    default:
      return {};
  }
}

void ChestItemUI::Refresh() {
  if (numberField == nullptr) return;
  const std::string text = RangeText(type);
  // An empty range leaves the label's present text in place.
  if (!text.empty()) numberField->SetText(text);
}
