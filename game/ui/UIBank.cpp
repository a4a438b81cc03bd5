/*
 * Runs the shop page once BuildView has filled its pointers: Init wires the buttons and writes the
 * prices, Show and a UI state change scroll to a section, and Update keeps the boosters' remaining
 * time current. Purchases go through BoosterShop, and a refused one leads the player to more coins
 * or gems. The three booster rows are paired with their types in the same way in Init and
 * RefreshBoosters, so a new booster needs a line in each table as well as a case in TimerIdOf.
 */
#include "game/ui/UIBank.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/config/GameData.h"
#include "game/core/Core.h"
#include "game/numbers/NUtils.h"
#include "game/state/BoosterShop.h"
#include "game/state/PlayerData.h"
#include "game/state/Rewards.h"
#include "game/state/StateServices.h"
#include "game/ui/InGameProductButton.h"
#include "game/ui/UIAdsLoading.h"
#include "game/ui/UICore.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UINotEnoughMoney.h"
#include "game/ui/UIText.h"

namespace {

// Hands back a reference to the stored id, not a copy. IncomeX4 leaves the switch for the last
// return, which also answers for a value outside the list.
int& TimerIdOf(BoosterType type) {
  PlayerTimers& t = StateServices::Player().Timers;
  switch (type) {
    case BoosterType::Income:
      return t.incomeBoosterTimerId;
    case BoosterType::CreaturesDiscount:
      return t.discountBoosterTimerId;
    case BoosterType::BubbleTime:
      return t.bubbleBoosterTimerId;
    case BoosterType::IncomeX4:
      break;
  }
  return t.incomeX4BoosterTimerId;
}

}  // namespace

float UIBank::ScrollPositionFor(UIState state) {
  switch (state) {
    case UIState::BankSoft:
      return 0;
    case UIState::BankHard:
      return kHardSectionPosition;
    default:
      return 1;
  }
}

void UIBank::Init() {
  // Listeners are added on the first Init only, or a second would make one tap buy twice. The
  // texts below are written again on each call that has data.
  if (!wired_) {
    wired_ = true;
    auto toGame = [] {
      if (Core::UI) Core::UI->SetState(UIState::Game);
    };
    if (btnClose) btnClose->onClick.Add(toGame);
    if (btnBgClose) btnBgClose->onClick.Add(toGame);
    if (hardAdsBtn) hardAdsBtn->onClick.Add([this] { TakeHardForAds(); });
    const std::pair<BoosterItemUI*, BoosterType> rows[] = {
        {&incomeBoosterBtn, BoosterType::Income},
        {&bubbleBoosterBtn, BoosterType::BubbleTime},
        {&discountBoosterBtn, BoosterType::CreaturesDiscount}};
    for (auto [row, type] : rows)
      if (row->btn) row->btn->onClick.Add([this, type] { BuyBooster(type); });
    if (Core::UI)
      Core::UI->onStateChanged.Subscribe(this, [this](UIState) {
        if (Active()) ScrollForState();
      });
  }
  if (!StateServices::HasData()) return;
  const AppStoreData& store = StateServices::Data().AppStore;
  if (hardAdsNumberField)
    hardAdsNumberField->SetText(NUtils::FormatMoney(store.hardAdsBonusReward.value));
  const std::pair<BoosterItemUI*, BoosterType> rows[] = {
      {&incomeBoosterBtn, BoosterType::Income},
      {&bubbleBoosterBtn, BoosterType::BubbleTime},
      {&discountBoosterBtn, BoosterType::CreaturesDiscount}};
  for (auto [row, type] : rows) {
    const BoosterData* offer = nullptr;
    // There is no break, so when a type is listed twice the later entry is shown.
    for (const BoosterData& b : store.boosters)
      if (b.boosterType == type) offer = &b;
    if (offer == nullptr) continue;
    if (row->durationField)
      row->durationField->SetText(
          UIText::FillArguments("{0}h", {std::to_string(offer->durationSeconds / 3600)}));
    if (row->priceField) row->priceField->SetText(offer->price.priceValue.ToString());
  }
  // Fills products, so it must come before the loop that sets the buttons up.
  BuildProductRows();
  for (InGameProductButton* p : products) p->Init();
}

void UIBank::Show() {
  UIBase::Show();
  // Set after UIBase::Show, because a first show can run the one-time setup, whose Hide call lands
  // in UIBank::Hide and clears the flag.
  shownByPlayer_ = true;
  if (hardAdsBtn) hardAdsBtn->interactable = true;
  ScrollForState();
  RefreshBoosters();
}

void UIBank::Hide() {
  // Read before the flag is cleared and the base closes the window. The hide during setup finds
  // shownByPlayer_ false, so it does not trigger an ad.
  const bool wasOpen = Active() && shownByPlayer_;
  shownByPlayer_ = false;
  if (wasOpen && UIHooks::Get().CallIsGameScene()) UIHooks::Get().CallPeriodicAdsTrigger();
  UIBase::Hide();
}

void UIBank::ScrollForState() {
  if (scrollrect == nullptr || Core::UI == nullptr) return;
  // A fling still under way would carry the page off the position set next.
  scrollrect->StopMovement();
  scrollrect->SetNormalizedPosition({0, ScrollPositionFor(Core::UI->state())});
  // The page lays its sections out in the frame it opens; the position is set again once the
  // sizes are known.
  scrollFrames_ = 2;
}

void UIBank::Update() {
  if (!Active()) return;
  if (scrollFrames_ > 0 && scrollrect && Core::UI) {
    --scrollFrames_;
    scrollrect->SetNormalizedPosition({0, ScrollPositionFor(Core::UI->state())});
  }
  RefreshBoosters();
}

void UIBank::RefreshBoosters() {
  const std::pair<BoosterItemUI*, BoosterType> rows[] = {
      {&incomeBoosterBtn, BoosterType::Income},
      {&bubbleBoosterBtn, BoosterType::BubbleTime},
      {&discountBoosterBtn, BoosterType::CreaturesDiscount}};
  for (auto [row, type] : rows) {
    if (row->runningField == nullptr) continue;
    const PlayerTimer* t = StateServices::Player().Timers.GetTimerById(TimerIdOf(type));
    // A missing timer counts as not running and hides the line.
    const bool running = t != nullptr && !t->IsFinished();
    row->runningField->GetNode().SetActive(running);
    if (running)
      row->runningField->SetText(
          UIText::Format("shop_booster_running", {NUtils::FormatSecondsToTime(t->SecondsLeft())}));
  }
}

void UIBank::BuyBooster(BoosterType type) {
  if (BoosterShop::Buy(type)) {
    UIHooks::Get().CallPlayUI(UISoundType::Upgrade);
    RefreshBoosters();
    return;
  }
  if (!StateServices::HasData() || Core::UI == nullptr) return;
  const auto& boosters = StateServices::Data().AppStore.boosters;
  for (const BoosterData& b : boosters) {
    if (b.boosterType != type) continue;
    // Coins are sold further down this page; gems have their notice with a free offer.
    if (b.price.priceType == MoneyType::Soft)
      Core::UI->SetState(UIState::BankSoft);
    else if (b.price.priceType == MoneyType::Hard && Core::UI->notEnoughHardMoney)
      Core::UI->notEnoughHardMoney->Show();
  }
}

void UIBank::TakeHardForAds() {
  if (Core::UI == nullptr || Core::UI->adsLoading == nullptr) return;
  Core::UI->adsLoading->ShowAds(
      [this] {
        // This runs when the reward arrives, which can be long after the tap, so the data is
        // checked here and not before the request.
        if (StateServices::HasData())
          Rewards::Take(StateServices::Data().AppStore.hardAdsBonusReward, "hard_from_ads");
        if (hardAdsBtn) hardAdsBtn->interactable = true;
      },
      "crystal_bank", "");
}
