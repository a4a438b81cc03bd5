/*
 * Runs a shop button for one product: Init looks the product up and writes both labels, a click
 * spends the price and grants the rewards, and a failed payment leads to the window for the
 * missing kind of money. The product pointer is the state the methods share; while it is null,
 * refreshing and buying do nothing, so an enable that comes before Init changes nothing. The
 * income subscription made in Init ends in OnDestroy.
 */
#include "game/ui/InGameProductButton.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/config/GameData.h"
#include "game/core/Core.h"
#include "game/numbers/NUtils.h"
#include "game/state/PlayerData.h"
#include "game/state/Rewards.h"
#include "game/state/StateServices.h"
#include "game/ui/UICore.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UINotEnoughMoney.h"

void InGameProductButton::Init() {
  // Init can run more than once, by a direct call and again from Start, so the handlers are added
  // only the first time; a second click handler would buy twice per click. The lookup below is
  // repeated on each call.
  if (!wired_) {
    wired_ = true;
    if (auto* b = GetNode().GetComponent<engine::Button>()) b->onClick.Add([this] { Buy(); });
    UIHooks::Get().OnMoneySoftSpeedUpdated.Subscribe(this, [this] {
      // An inactive button skips the update, and OnEnable catches up when it is shown again.
      if (GetNode().ActiveInHierarchy()) RefreshValue();
    });
    subscribed_ = true;
  }
  product = StateServices::HasData()
                ? StateServices::Data().AppStore.GetInGameProductById(productId)
                : nullptr;
  RefreshValue();
  if (priceField && product) priceField->SetText(NUtils::FormatMoney(product->price.priceValue));
}

void InGameProductButton::OnEnable() {
  RefreshValue();
}

void InGameProductButton::OnDestroy() {
  if (subscribed_) UIHooks::Get().OnMoneySoftSpeedUpdated.Unsubscribe(this);
}

void InGameProductButton::RefreshValue() {
  if (product == nullptr || valueField == nullptr || product->rewards.empty()) return;
  const Reward& first = product->rewards.front();
  switch (first.type) {
    case RewardType::MoneySoft:
    case RewardType::MoneyHard:
      valueField->SetText(NUtils::FormatMoney(first.value));
      break;
    case RewardType::MoneySoftBySoftSpeed: {
      // What the grant pays: with no income yet it counts 1 per second.
      BigInt income = UIHooks::Get().CallMoneySoftSpeed();
      if (income.IsZero()) income = BigInt(1);
      // A value of 3600 shows 3600 with no income and 18000 at 5 per second.
      valueField->SetText(NUtils::FormatMoney(first.value * income));
      break;
    }
    default:
      break;
  }
}

void InGameProductButton::Buy() {
  if (product == nullptr) return;
  PlayerData& player = StateServices::Player();
  if (player.SpendMoney(product->price, GameCategory::coins, GameScreen::boosters, productId)) {
    // The rewards are copied: a reward may change what the shop lists.
    const std::vector<Reward> rewards = product->rewards;
    for (const Reward& r : rewards) Rewards::Take(r, productId);
    UIHooks::Get().CallPlayUI(UISoundType::CrystalOpen);
    RefreshValue();
    return;
  }
  if (Core::UI == nullptr) return;
  if (product->price.priceType == MoneyType::Hard) {
    if (Core::UI->notEnoughHardMoney) Core::UI->notEnoughHardMoney->Show();
  } else if (product->price.priceType == MoneyType::Soft) {
    Core::UI->SetState(UIState::BankSoft);
  }
}
