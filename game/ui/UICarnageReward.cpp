/*
 * Pays out a battle's score through one gate. Show with an amount stores the score and clears the
 * paid flag; the plain button and the finished video both end in Pay, which sets the flag, adds
 * the event money and closes the window. Whichever comes first wins, and the other adds nothing.
 */
#include "game/ui/UICarnageReward.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/GameData.h"
#include "game/core/Core.h"
#include "game/numbers/NUtils.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"
#include "game/ui/MoneyPicture.h"
#include "game/ui/PopupParts.h"
#include "game/ui/UIAdsLoading.h"
#include "game/ui/UICore.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIText.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

void UICarnageReward::Init() {
  if (wired_) return;
  wired_ = true;
  if (takeBtn) takeBtn->onClick.Add([this] { TakeAction(); });
  if (takeTwiceBtn) takeTwiceBtn->onClick.Add([this] { OnTakeTwice(); });
}

// Only this overload sets a score and allows a payment. The flag starts as paid, so opening
// through the inherited Show before any battle gives no money.
void UICarnageReward::Show(const BigInt& amount) {
  score = amount;
  paid_ = false;
  if (scoreField) scoreField->SetText(NUtils::FormatMoney(score));
  // Coin 1 is the fallback when the planet is not an event or its event is not found. The id
  // chooses the picture only, not the money paid.
  int coinId = 1;
  PlanetSave* planet = StateServices::Player().PlanetsSave.CurrentPlanet();
  if (planet && planet->IsEvent() && StateServices::HasData())
    if (const GameEventData* e = StateServices::Data().GameEvents.FindByPlanetId(planet->planetId))
      coinId = e->coinId;
  if (coinIcon) coinIcon->SetPicture(MoneyPicture(MoneyType::EventSoft, coinId));
  UIBase::Show();
}

void UICarnageReward::Pay(int times, const char* itemId) {
  if (paid_) return;
  // Set before the money is added, so a call that comes back in during AddMoney already finds the
  // reward paid.
  paid_ = true;
  // A score of 500 pays 500 with times 1 and 1000 with times 2.
  StateServices::Player().AddMoney(MoneyType::EventSoft, score * BigInt(times),
                                   GameCategory::monster, GameScreen::game, itemId);
  Hide();
}

void UICarnageReward::TakeAction() {
  if (paid_) {
    Hide();
    return;
  }
  Pay(1, "CarnageMode");
}

void UICarnageReward::OnTakeTwice() {
  if (paid_ || !Core::UI || !Core::UI->adsLoading) return;
  // The callback goes through Pay, so if the plain reward was taken in the meantime, the video
  // adds nothing more.
  Core::UI->adsLoading->ShowAds([this] { Pay(2, "CarnageMode2x"); }, kDoublePlacement, "");
}

void UICarnageReward::BuildView(Node& node, const WindowEntry& entry) {
  (void)entry;
  auto* w = node.GetComponent<UICarnageReward>();
  Node* card = PopupFrame(&node, {900, 1060}, "carnage_reward_title", false);
  PopupParts::PictureDisc(card, "emoji:🏆", {0, 240}, 320, Color::Hex(0xfff1c2));
  PopupParts::Line(card, "Text", "carnage_reward_text", {0, 20}, {780, 120}, 38);
  w->scoreField = PopupParts::AmountPill(card, "Score", {0, -110}, {520, 110}, w->coinIcon);

  Button* twice = PillButton(card, "TakeTwice", kPurple, kPurpleTop, {520, 130});
  Place(&twice->GetNode(), {0.5f, 0}, {0, 210}, {520, 130});
  Icon(&twice->GetNode(), "Video", "emoji:🎬", {0, 0.5f}, {24, 0}, {80, 80});
  Text* twiceLabel =
      Label(&twice->GetNode(), "Label", "", 48, Color::White(), TextAnchor::MiddleCenter, true);
  Rt(&twiceLabel->GetNode())->Stretch(100, 0, 30, 0);
  FitOneLine(twiceLabel, 26);
  // The 2 in this label and the 2 that OnTakeTwice passes to Pay are separate; change them
  // together.
  twiceLabel->SetText(UIText::Format("take_x", {"2"}));
  Button* take = PillButton(card, "Take", kGreen, kGreenTop, {420, 110}, "btn_take", 44);
  Place(&take->GetNode(), {0.5f, 0}, {0, 70}, {420, 110});
  w->takeBtn = take;
  w->takeTwiceBtn = twice;
}
