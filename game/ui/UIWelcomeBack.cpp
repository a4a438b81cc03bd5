/*
 * Works out the soft income of an absence, shows it, and pays it when the take button is pressed.
 * Check stores the amount in totalMoney and fills the label and the lines before Show; Take pays
 * that same field, empties it and hides the window. Both ask Active() first: Check leaves an open
 * window alone, and Take does nothing while it is closed.
 */
#include "game/ui/UIWelcomeBack.h"

#include "engine/io/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/numbers/NUtils.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"
#include "game/ui/AbsenceLinesView.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIStyle.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

void UIWelcomeBack::Init() {
  // A repeated Init must not add a second handler. With takeBtn still null, wired_ stays false, so
  // a later Init can connect it.
  if (wired_ || takeBtn == nullptr) return;
  wired_ = true;
  takeBtn->onClick.Add([this] { Take(); });
}

void UIWelcomeBack::Check() {
  if (Active()) {
    engine::Log::Info("welcome back check: the window is open, its amount stays");
    return;
  }
  std::optional<float> absence = AbsenceIncome::Absence("welcome back");
  if (!absence) return;
  income = AbsenceIncome::Compute(AbsenceIncome::Kind::WelcomeBack, *absence);
  totalMoney = income.total;
  // The fields above are overwritten even when nothing is due; the window stays closed then, and
  // Take refuses to pay.
  if (!income.Due()) return;
  if (totalRewardField) totalRewardField->SetText(NUtils::FormatMoney(totalMoney));
  if (lines) {
    lines->Fill(income);
    // The card grows with the list of planets.
    if (panel) Rt(panel)->sizeDelta.y = 890 + lines->Height();
  }
  Show();
  UIHooks::Get().CallSendWelcomeBackShow();
}

void UIWelcomeBack::Take() {
  if (!Active()) return;
  PlayerData& player = StateServices::Player();
  // The field is zeroed before AddMoney, so anything the payment sets off finds no amount left to
  // pay again.
  const BigInt amount = totalMoney;
  totalMoney = BigInt();
  engine::Log::Info("welcome back: paid " + amount.ToString());
  player.AddMoney(MoneyType::Soft, amount, GameCategory::empty, GameScreen::game, "welcome_back");
  UIHooks::Get().CallPeriodicAdsDisableForSeconds(kNoInterstitialSeconds);
  Hide();
}

void UIWelcomeBack::BuildView(Node& node, const WindowEntry& entry) {
  auto* w = node.GetComponent<UIWelcomeBack>();
  Node* panel = PopupFrame(&node, {900, 1240},
                           entry.title.empty() ? "welcome_back_title" : entry.title, false);
  w->panel = panel;
  Node* disc = Ui(panel, "Disc");
  Place(disc, {0.5f, 1}, {0, -150}, {240, 240});
  auto* d = disc->AddComponent<Image>();
  d->shape = Image::Shape::Circle;
  d->color = Color::Hex(0xfff0c9);
  d->raycastTarget = false;
  Icon(disc, "Icon", "emoji:🌙", {0.5f, 0.5f}, {0, 0}, {160, 160});
  Text* text = KeyLabel(panel, "Text", "welcome_back_text", 40, kInk, TextAnchor::MiddleCenter);
  Place(&text->GetNode(), {0.5f, 1}, {0, -400}, {780, 110});
  w->totalRewardField = MoneyPill(panel, "Total", "emoji:🪙", {0.5f, 1}, {0, -520}, {560, 110});
  w->lines = AbsenceLinesView::Build(panel, 800, -660);
  Button* take = PillButton(panel, "Take", kGreen, kGreenTop, {420, 130}, "btn_take", 52);
  // Anchored to the bottom edge, so the button follows when Check changes the card's height.
  Place(&take->GetNode(), {0.5f, 0}, {0, 60}, {420, 130});
  w->takeBtn = take;
}
