/*
 * Offers the income of a short absence as one amount, to be taken plain or doubled. Check works
 * out the amount and fills the labels and planet lines before it shows the window; both buttons
 * lead to Pay, which adds the money, clears the amount and hides the window. An active window is
 * the sign that its amount is still to be paid, so neither action does anything on a closed one.
 */
#include "game/ui/UIMoneyBox.h"

#include "engine/io/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Core.h"
#include "game/numbers/NUtils.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"
#include "game/ui/AbsenceLinesView.h"
#include "game/ui/UIAdsLoading.h"
#include "game/ui/UICore.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIText.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

void UIMoneyBox::Init() {
  if (wired_ || takeBtn == nullptr || takeX2Btn == nullptr) return;
  wired_ = true;
  takeBtn->onClick.Add([this] { TakeAction(); });
  takeX2Btn->onClick.Add([this] { TakeX2Action(); });
}

void UIMoneyBox::Check() {
  if (Active()) {
    engine::Log::Info("money box check: the window is open, its amount stays");
    return;
  }
  std::optional<float> absence = AbsenceIncome::Absence("money box");
  if (!absence) return;
  income = AbsenceIncome::Compute(AbsenceIncome::Kind::MoneyBox, *absence);
  totalMoney = income.total;
  moneyType = income.moneyType;
  if (!income.Due()) return;
  if (totalRewardField) totalRewardField->SetText(NUtils::FormatMoney(totalMoney));
  if (doubleRewardField)
    doubleRewardField->SetText(UIText::Format("take_x", {"2"}) + " · " +
                               NUtils::FormatMoney(totalMoney * BigInt(2)));
  if (lines) {
    lines->Fill(income);
    // The card grows with the list of planets.
    if (panel) Rt(panel)->sizeDelta.y = 1030 + lines->Height();
  }
  // Counted before the window appears, so a video requested from this opening carries the new
  // number.
  ++opening_;
  Show();
}

// The amount can be a reference to totalMoney itself, as TakeAction passes it, so logging and
// paying have to come before the line that resets totalMoney.
void UIMoneyBox::Pay(const BigInt& amount, const char* item) {
  PlayerData& player = StateServices::Player();
  engine::Log::Info("money box: paid " + amount.ToString() + " (" + item + ")");
  player.AddMoney(moneyType, amount, GameCategory::empty, GameScreen::game, item);
  totalMoney = BigInt();
  Hide();
}

void UIMoneyBox::TakeAction() {
  if (!Active()) return;
  Pay(totalMoney, "money_box");
}

void UIMoneyBox::TakeX2Action() {
  if (!Active()) return;
  // Both values are copied into the callback, which may run much later, when the members could
  // already belong to another opening.
  const BigInt twice = totalMoney * BigInt(2);
  const int opening = opening_;
  auto reward = [this, twice, opening] {
    // Being active is not enough, since a box closed and opened again during the video is active
    // too. A video started at opening 3 then finds opening_ at 4 and pays nothing.
    if (!Active() || opening != opening_) {
      engine::Log::Warning("money box: the video ended after the box was taken; nothing more paid");
      return;
    }
    Pay(twice, "money_box_x2");
  };
  if (Core::UI && Core::UI->adsLoading) Core::UI->adsLoading->ShowAds(reward, kAdPlacement, "");
}

void UIMoneyBox::BuildView(Node& node, const WindowEntry& entry) {
  auto* w = node.GetComponent<UIMoneyBox>();
  Node* panel =
      PopupFrame(&node, {900, 1300}, entry.title.empty() ? "money_box_title" : entry.title, false);
  w->panel = panel;
  Node* disc = Ui(panel, "Disc");
  Place(disc, {0.5f, 1}, {0, -150}, {240, 240});
  auto* d = disc->AddComponent<Image>();
  d->shape = Image::Shape::Circle;
  d->color = Color::Hex(0xffe3ef);
  d->raycastTarget = false;
  Icon(disc, "Icon", "emoji:🐷", {0.5f, 0.5f}, {0, 0}, {160, 160});
  Text* text = KeyLabel(panel, "Text", "money_box_text", 40, kInk, TextAnchor::MiddleCenter);
  Place(&text->GetNode(), {0.5f, 1}, {0, -400}, {780, 110});
  w->totalRewardField = MoneyPill(panel, "Total", "emoji:🪙", {0.5f, 1}, {0, -520}, {560, 110});
  w->lines = AbsenceLinesView::Build(panel, 800, -660);

  Button* x2 = PillButton(panel, "TakeX2", kPurple, kPurpleTop, {600, 130});
  Place(&x2->GetNode(), {0.5f, 0}, {0, 210}, {600, 130});
  Icon(&x2->GetNode(), "Video", "emoji:🎬", {0, 0.5f}, {24, 0}, {80, 80});
  Text* x2Label =
      Label(&x2->GetNode(), "Label", "", 46, Color::White(), TextAnchor::MiddleCenter, true);
  Rt(&x2Label->GetNode())->Stretch(110, 0, 30, 0);
  // Stands only until Check writes the doubled amount over it.
  x2Label->SetText("x2");
  x2Label->outlineWidth = 2;
  x2Label->outlineColor = Color(0, 0, 0, 70);
  FitOneLine(x2Label, 24);
  w->doubleRewardField = x2Label;
  Button* take = PillButton(panel, "Take", kGreen, kGreenTop, {420, 120}, "btn_take", 48);
  Place(&take->GetNode(), {0.5f, 0}, {0, 60}, {420, 120});
  w->takeBtn = take;
  w->takeX2Btn = x2;
}
