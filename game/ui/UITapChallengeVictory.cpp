/*
 * Pays out a won challenge. Show turns the configured reward into a final amount through
 * ScaledReward and keeps it in reward, which both buttons then pay from: TakeAction as it is,
 * TakeMoreAction multiplied once the ads window calls back. The two share one short block, and
 * each checks that the window is active, so closing it is what ends the chance to collect.
 */
#include "game/ui/UITapChallengeVictory.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/GameData.h"
#include "game/config/GameSettings.h"
#include "game/core/Core.h"
#include "game/numbers/NUtils.h"
#include "game/state/PlayerData.h"
#include "game/state/Rewards.h"
#include "game/state/StateServices.h"
#include "game/ui/AntiClick.h"
#include "game/ui/UIAdsLoading.h"
#include "game/ui/UICore.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIText.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

void UITapChallengeVictory::Init() {
  // Handlers are added once only, since a doubled one would run its action twice for each press.
  if (wired_) return;
  wired_ = true;
  if (takeBtn) takeBtn->onClick.Add([this] { TakeAction(); });
  if (takeMoreBtn) takeMoreBtn->onClick.Add([this] { TakeMoreAction(); });
}

Reward UITapChallengeVictory::ScaledReward(const Reward& configured) {
  Reward paid = configured;
  BigInt income = UIHooks::Get().CallMoneySoftSpeed();
  // An income of zero counts as one, so that the product does not wipe out the reward.
  if (income.IsZero()) income = BigInt(1);
  // Stays 1 when there is no data or the current planet is not found.
  int tapMultiplier = 1;
  if (StateServices::HasData()) {
    const PlayerData& player = StateServices::Player();
    if (const PlanetData* planet =
            StateServices::Data().Planets.FindPlanet(player.PlanetsSave.currentPlanetId))
      tapMultiplier = planet->tapIncomeMultiplayer;
  }
  // A configured value of 5 with an income of 20 and a tap multiplier of 3 pays 300. The value is
  // scaled whatever the reward's type.
  paid.value = configured.value * income * BigInt(static_cast<int64_t>(tapMultiplier));
  // The income is already in the value, so leaving the income-scaled type would invite scaling it
  // a second time.
  if (paid.type == RewardType::MoneySoftBySoftSpeed) paid.type = RewardType::MoneySoft;
  return paid;
}

void UITapChallengeVictory::Show(const Reward& configured) {
  if (antiClick) antiClick->Activate();
  blocked_ = false;
  const int rate =
      StateServices::HasData() ? StateServices::Data().TapChallenge.rewardMultiplyRate : 1;
  if (takeMoreField) takeMoreField->SetText(UIText::Format("take_x", {std::to_string(rate)}));
  // Worked out once per opening: the amount on screen is the amount paid, even if the income
  // changes while the window is open.
  reward = ScaledReward(configured);
  if (rewardField) rewardField->SetText(NUtils::FormatMoney(reward.value));
  // Without settings or an icon for this reward, the picture already there stays.
  if (rewardIcon && Core::GameSettings)
    if (auto icon = reward.icon(Core::GameSettings->Icons)) rewardIcon->SetPicture(*icon);
  UIBase::Show();
}

// Returns true to the one press that may go on and turns down others from either button until the
// second is over.
bool UITapChallengeVictory::TryBlock() {
  if (blocked_) return false;
  blocked_ = true;
  Core::WaitBefore(1.0f, [this] { blocked_ = false; });
  return true;
}

void UITapChallengeVictory::TakeAction() {
  // Active is tested first, so a press on a closed window does not start a block.
  if (!Active() || !TryBlock()) return;
  Rewards::Take(reward, "TapChallenge1x");
  UIHooks::Get().CallPeriodicAdsTrigger();
  Hide();
}

void UITapChallengeVictory::TakeMoreAction() {
  if (!Active() || !TryBlock()) return;
  if (!Core::UI || !Core::UI->adsLoading) return;
  Core::UI->adsLoading->ShowAds(
      [this] {
        // An ad can outlast the one-second block, so Take may have paid and closed the window by
        // now; this check keeps the reward from being paid twice.
        if (!Active()) return;
        // The rate is applied to a copy, leaving the shown reward unchanged: 300 at a rate of 3
        // pays 900.
        Reward more = reward;
        const int rate =
            StateServices::HasData() ? StateServices::Data().TapChallenge.rewardMultiplyRate : 1;
        more.value = more.value * BigInt(static_cast<int64_t>(rate));
        Rewards::Take(more, "TapChallengeMultiplyReward");
        Hide();
      },
      kPlacement, "TapChallengeMultiplyReward");
}

void UITapChallengeVictory::BuildView(Node& node, const WindowEntry& entry) {
  (void)entry;
  auto* w = node.GetComponent<UITapChallengeVictory>();
  Node* panel = PopupFrame(&node, {880, 1000}, "tap_challenge_victory_title", false);

  Node* disc = Ui(panel, "Disc");
  Place(disc, {0.5f, 0.5f}, {0, 170}, {300, 300});
  auto* d = disc->AddComponent<Image>();
  d->shape = Image::Shape::Circle;
  d->color = Color::Hex(0xfff0c2);
  d->gradientTop = Color::Hex(0xfffaf0);
  d->outlineWidth = 6;
  d->outlineColor = kGold;
  d->raycastTarget = false;
  Icon(disc, "Icon", "emoji:🏆", {0.5f, 0.5f}, {0, 0}, {200, 200});

  Text* text = KeyLabel(panel, "Text", "tap_challenge_victory_text", 40, kMuted);
  Place(&text->GetNode(), {0.5f, 0.5f}, {0, -30}, {760, 60});
  FitOneLine(text, 24);
  Node* amount = Ui(panel, "Reward");
  Place(amount, {0.5f, 0.5f}, {0, -110}, {560, 100});
  Panel(amount, kCardAlt, 50, Color(0, 0, 0, 0), 0)->raycastTarget = false;
  w->rewardIcon = Icon(amount, "Icon", "emoji:🪙", {0, 0.5f}, {20, 0}, {84, 84});
  Text* value = Label(amount, "Value", "", 64, kInk, TextAnchor::MiddleCenter, true);
  Rt(&value->GetNode())->Stretch(110, 0, 30, 0);
  FitOneLine(value, 36);
  w->rewardField = value;

  Button* take = PillButton(panel, "Take", kGreen, kGreenTop, {330, 124}, "btn_take", 46);
  // The pair is centred on the card with a gap of 40: Take spans -355 to -25 and the wider button
  // 15 to 365.
  Place(&take->GetNode(), {0.5f, 0}, {-190, 60}, {330, 124});
  // Its text carries the rate, written when the window opens.
  Button* more = PillButton(panel, "TakeMore", kPurple, kPurpleTop, {350, 124});
  Place(&more->GetNode(), {0.5f, 0}, {190, 60}, {350, 124});
  Icon(&more->GetNode(), "Icon", "emoji:🎬", {0, 0.5f}, {16, 0}, {64, 64});
  Text* moreLabel =
      Label(&more->GetNode(), "Label", "", 42, Color::White(), TextAnchor::MiddleCenter, true);
  Rt(&moreLabel->GetNode())->Stretch(80, 0, 14, 0);
  moreLabel->outlineWidth = 2;
  moreLabel->outlineColor = Color(0, 0, 0, 60);
  FitOneLine(moreLabel, 24);
  w->takeMoreField = moreLabel;
  w->takeBtn = take;
  w->takeMoreBtn = more;

  // Comes after the panel so that it lies over both buttons when Show activates it.
  Node* shield = Ui(&node, "AntiClick");
  Rt(shield)->Stretch();
  w->antiClick = shield->AddComponent<AntiClick>();
}
