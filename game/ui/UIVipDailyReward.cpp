/*
 * Pays the VIP gems first and then opens a window that merely tells the amount. Check runs through
 * its guards, adds the gems, marks the day as taken, hides the bank and shows the window. Init
 * fills the label from the same config value that Check pays, so the two agree, and the button
 * built here only closes the window.
 */
#include "game/ui/UIVipDailyReward.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/GameData.h"
#include "game/core/Core.h"
#include "game/core/TimeManager.h"
#include "game/state/PlayerData.h"
#include "game/state/StateHooks.h"
#include "game/state/StateServices.h"
#include "game/ui/CloseButton.h"
#include "game/ui/UICore.h"
#include "game/ui/UIStyle.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

void UIVipDailyReward::Init() {
  if (rewardValueField == nullptr || !StateServices::HasData()) return;
  rewardValueField->SetText("+" +
                            std::to_string(StateServices::Data().AppStore.vip.hardMoneyDailyBonus));
}

void UIVipDailyReward::Check() {
  if (!StateServices::HasData() || !StateHooks::Get().CallVipActive()) return;
  PlayerData& player = StateServices::Player();
  // The day's mark rests on the game clock, so nothing is decided until clock and player are both
  // initialized. Returning here records nothing, which lets a later call still pay.
  if (!StateServices::Time().Initialized() || !player.Initialized) return;
  if (player.Timers.IsVipTakenToday()) return;
  const int bonus = StateServices::Data().AppStore.vip.hardMoneyDailyBonus;
  player.AddMoney(MoneyType::Hard, BigInt(bonus), GameCategory::empty, GameScreen::vip,
                  "vip_daily");
  // Recorded right after the payment: the next Check of the same day stops at IsVipTakenToday.
  player.Timers.OnVipTaken();
  if (Core::UI && Core::UI->bank) Core::UI->bank->Hide();
  Show();
}

void UIVipDailyReward::BuildView(Node& node, const WindowEntry& entry) {
  auto* w = node.GetComponent<UIVipDailyReward>();
  Node* panel =
      PopupFrame(&node, {860, 980}, entry.title.empty() ? "vip_daily_title" : entry.title);
  Node* disc = Ui(panel, "Disc");
  Place(disc, {0.5f, 1}, {0, -150}, {280, 280});
  auto* d = disc->AddComponent<Image>();
  d->shape = Image::Shape::Circle;
  d->color = Color::Hex(0xfff0c9);
  d->raycastTarget = false;
  Icon(disc, "Icon", "emoji:👑", {0.5f, 0.5f}, {0, 0}, {190, 190});
  Text* text = KeyLabel(panel, "Text", "vip_daily_text", 40, kInk, TextAnchor::MiddleCenter);
  Place(&text->GetNode(), {0.5f, 1}, {0, -450}, {760, 120});
  w->rewardValueField = MoneyPill(panel, "Reward", "emoji:💎", {0.5f, 1}, {0, -580}, {400, 110});
  Button* ok = PillButton(panel, "Ok", kGreen, kGreenTop, {380, 124}, "btn_ok", 50);
  Place(&ok->GetNode(), {0.5f, 0}, {0, 60}, {380, 124});
  ok->GetNode().AddComponent<CloseButton>();
}
