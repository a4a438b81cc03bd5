/*
 * Shows a lost challenge and offers a way back into it. Show keeps a copy of the result and fills
 * the texts from it; Init, which must have run for the buttons to work, ties them to TakeAction
 * and RetryAction. Retry goes through the ads window, and its callback passes the kept result to
 * the challenge window before closing this one.
 */
#include "game/ui/UITapChallengeLost.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/GameData.h"
#include "game/core/Core.h"
#include "game/numbers/NUtils.h"
#include "game/state/StateServices.h"
#include "game/ui/AntiClick.h"
#include "game/ui/UIAdsLoading.h"
#include "game/ui/UICore.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UITapChallenge.h"
#include "game/ui/UIText.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

void UITapChallengeLost::Init() {
  // A second Init would add the handlers again, and one press would then run its action twice.
  if (wired_) return;
  wired_ = true;
  if (takeBtn) takeBtn->onClick.Add([this] { TakeAction(); });
  if (retryBtn) retryBtn->onClick.Add([this] { RetryAction(); });
}

void UITapChallengeLost::Show(const TapChallengeResult& lost) {
  // The shield goes up and the texts and buttons are set before UIBase::Show, so the window
  // appears already complete.
  if (antiClick) antiClick->Activate();
  result = lost;
  // Without loaded data the offer reads zero extra seconds.
  const int extra =
      StateServices::HasData() ? StateServices::Data().TapChallenge.additionalTime : 0;
  if (retryField)
    retryField->SetText(
        UIText::Format("tap_challenge_defeat_second_chance", {std::to_string(extra)}));
  if (scoreField)
    scoreField->SetText(
        UIText::Format("tap_challenge_lost_score",
                       {NUtils::FormatMoney(BigInt(static_cast<int64_t>(lost.Score))),
                        NUtils::FormatMoney(BigInt(static_cast<int64_t>(lost.TargetScore)))}));
  // The second chance is offered once: a lost second chance only closes.
  if (retryBtn) retryBtn->GetNode().SetActive(!lost.IsReplay);
  UIBase::Show();
}

void UITapChallengeLost::TakeAction() {
  // A press that arrives after the window has closed must not trigger the ads again.
  if (!Active()) return;
  UIHooks::Get().CallPeriodicAdsTrigger();
  Hide();
}

void UITapChallengeLost::RetryAction() {
  // When the ads window is not there the press does nothing and this window stays open, so Take
  // still works.
  if (!Active() || !Core::UI || !Core::UI->adsLoading) return;
  Core::UI->adsLoading->ShowAds(
      [this] {
        // The callback comes later, when this window may already be closed; reopening the
        // challenge then would surprise a player who has moved on.
        if (!Active()) return;
        if (Core::UI && Core::UI->tapChallenge) Core::UI->tapChallenge->Show(result);
        Hide();
      },
      kPlacement, "TapChallengeTryAgain");
}

void UITapChallengeLost::BuildView(Node& node, const WindowEntry& entry) {
  (void)entry;
  auto* w = node.GetComponent<UITapChallengeLost>();
  // The frame gets no close button, so the card itself offers only Take and, after a first loss,
  // Retry.
  Node* panel = PopupFrame(&node, {880, 960}, "tap_challenge_lost_title", false);

  Node* disc = Ui(panel, "Disc");
  Place(disc, {0.5f, 0.5f}, {0, 170}, {300, 300});
  auto* d = disc->AddComponent<Image>();
  d->shape = Image::Shape::Circle;
  d->color = Color::Hex(0xffe3e8);
  d->raycastTarget = false;
  Icon(disc, "Icon", "emoji:⏰", {0.5f, 0.5f}, {0, 0}, {190, 190});

  Text* score = Label(panel, "Score", "", 44, kInk, TextAnchor::MiddleCenter, true);
  Place(&score->GetNode(), {0.5f, 0.5f}, {0, -60}, {760, 70});
  FitOneLine(score, 24);
  w->scoreField = score;

  // Its text carries the extra time, written when the window opens.
  Button* retry = PillButton(panel, "Retry", kPurple, kPurpleTop, {620, 124});
  Place(&retry->GetNode(), {0.5f, 0}, {0, 210}, {620, 124});
  Icon(&retry->GetNode(), "Icon", "emoji:🎬", {0, 0.5f}, {18, 0}, {64, 64});
  Text* retryLabel =
      Label(&retry->GetNode(), "Label", "", 40, Color::White(), TextAnchor::MiddleCenter, true);
  // The left inset of 86 keeps the text clear of the icon; with 20 on the right, 514 of the
  // button's 620 units remain for it.
  Rt(&retryLabel->GetNode())->Stretch(86, 0, 20, 0);
  retryLabel->outlineWidth = 2;
  retryLabel->outlineColor = Color(0, 0, 0, 60);
  FitOneLine(retryLabel, 24);
  w->retryField = retryLabel;
  Button* take = PillButton(panel, "Take", kGreen, kGreenTop, {380, 110}, "btn_close", 44);
  Place(&take->GetNode(), {0.5f, 0}, {0, 60}, {380, 110});
  w->takeBtn = take;
  w->retryBtn = retry;

  // Added after the panel so that it covers the buttons; Show activates it at each opening.
  Node* shield = Ui(&node, "AntiClick");
  Rt(shield)->Stretch();
  w->antiClick = shield->AddComponent<AntiClick>();
}
