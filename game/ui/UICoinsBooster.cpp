/*
 * Offers a timed income booster in return for a watched ad. Show picks the booster from the timers
 * now running, fills the texts and only then opens the window. Take gives the ad window a callback
 * that grants the booster, hides this window and has the main screen's booster button check again.
 * BuildView creates the nodes and sets the fields that Init and Show test for null before use.
 */
#include "game/ui/UICoinsBooster.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/GameData.h"
#include "game/core/Core.h"
#include "game/numbers/NUtils.h"
#include "game/services/localization/TextKeys.h"
#include "game/state/BoosterShop.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"
#include "game/ui/CoinsBoosterButton.h"
#include "game/ui/UIAdsLoading.h"
#include "game/ui/UICore.h"
#include "game/ui/UIGame.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIText.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

namespace {

// A timer that does not exist counts as not running, just like a finished one.
bool Running(int timerId) {
  const PlayerTimer* t = StateServices::Player().Timers.GetTimerById(timerId);
  return t != nullptr && !t->IsFinished();
}

// Strips spaces at both ends. The empty() tests come first because a text of spaces alone shrinks
// to nothing, and back() or front() on an empty string is undefined.
std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  while (!text.empty() && text.front() == ' ') text.erase(text.begin());
  return text;
}

}  // namespace

void UICoinsBooster::Init() {
  // Without this guard a second Init would add a second listener, and one tap would call Take
  // twice.
  if (wired_) return;
  wired_ = true;
  if (takeBtn) takeBtn->onClick.Add([this] { Take(); });
}

void UICoinsBooster::Show() {
  // A window already open keeps its offer; showing it again does not pick anew.
  if (Active()) return;
  PlayerTimers& timers = StateServices::Player().Timers;
  if (Running(timers.incomeX4BoosterTimerId) || !StateServices::HasData()) return;
  const GameplayData& g = StateServices::Data().Gameplay;
  offer = Running(timers.incomeBoosterTimerId) ? BoosterType::IncomeX4 : BoosterType::Income;
  const bool x4 = offer == BoosterType::IncomeX4;
  if (x2Part) x2Part->SetActive(!x4);
  if (x4Part) x4Part->SetActive(x4);
  if (timeField)
    timeField->SetText(
        Trimmed(NUtils::FormatSecondsToTime(x4 ? g.incomeX4Seconds : g.incomeX2Seconds)));
  // Whole division: 1800 seconds of x4 read as 30 minutes and 7200 seconds of x2 as 2 hours. A
  // remainder is dropped from this sentence.
  if (forTimeField)
    forTimeField->SetText(
        x4 ? UIText::Format("for_n_minutes", {std::to_string(g.incomeX4Seconds / 60)})
           : UIText::Format("for_n_hours", {std::to_string(g.incomeX2Seconds / 3600)}));
  if (descField)
    descField->SetText(UIText::Get(x4 ? TextKeys::BonusGoldDescX4 : TextKeys::BonusGoldDesc));
  if (takeBtn) takeBtn->interactable = true;
  UIBase::Show();
}

void UICoinsBooster::Take() {
  if (!Active() || Core::UI == nullptr || Core::UI->adsLoading == nullptr) return;
  // The copy travels with the callback, so the grant does not depend on what the member holds when
  // the ad ends.
  const BoosterType paid = offer;
  Core::UI->adsLoading->ShowAds(
      [this, paid] {
        if (!StateServices::HasData()) return;
        // Only the kind of booster is carried over from the tap; its length is read from the
        // configuration when the callback runs.
        const GameplayData& g = StateServices::Data().Gameplay;
        BoosterShop::Grant(paid,
                           paid == BoosterType::IncomeX4 ? g.incomeX4Seconds : g.incomeX2Seconds);
        Hide();
        if (Core::UI && Core::UI->game && Core::UI->game->coinsBoosterButton)
          Core::UI->game->coinsBoosterButton->ForceCheck();
      },
      "gold_booster", "gold_booster");
}

void UICoinsBooster::BuildView(Node& node, const WindowEntry& entry) {
  auto* w = node.GetComponent<UICoinsBooster>();
  Node* panel =
      PopupFrame(&node, {860, 1060}, entry.title.empty() ? "coins_booster_title" : entry.title);

  // The money bag on a golden disc, with the multiplier on a ribbon across its bottom.
  Node* disc = Ui(panel, "Disc");
  Place(disc, {0.5f, 0.5f}, {0, 190}, {320, 320});
  auto* d = disc->AddComponent<Image>();
  d->shape = Image::Shape::Circle;
  d->color = kGold;
  d->gradientTop = kGoldTop;
  d->outlineWidth = 8;
  d->outlineColor = Color::White();
  d->shadow = {Color(0, 0, 0, 80), {0, -8}, 24, 0};
  d->raycastTarget = false;
  Icon(disc, "Icon", "emoji:💰", {0.5f, 0.5f}, {0, 14}, {200, 200});
  // Both badges are built on the same spot of the disc, so Show has to leave exactly one of them
  // active.
  auto multiplier = [disc](const char* name, const char* text, Color color) {
    Node* part = Ui(disc, name);
    Place(part, {0.5f, 0}, {0, -30}, {190, 84});
    Panel(part, color, 42, Color(0, 0, 0, 70), 10);
    Text* t = Label(part, "Text", text, 58, Color::White(), TextAnchor::MiddleCenter, true);
    t->outlineWidth = 3;
    t->outlineColor = Color(0, 0, 0, 60);
    return part;
  };
  w->x2Part = multiplier("X2", "x2", kPink);
  w->x4Part = multiplier("X4", "x4", kPurple);

  w->descField = Label(panel, "Desc", "", 42, kInk, TextAnchor::MiddleCenter, true);
  Place(&w->descField->GetNode(), {0.5f, 0.5f}, {0, -95}, {760, 110});
  w->descField->bestFit = true;
  w->descField->minSize = 24;
  w->descField->maxSize = 42;

  // How long: the time on a dark pill and the sentence under it.
  Node* pill = Ui(panel, "Time");
  Place(pill, {0.5f, 0.5f}, {0, -200}, {360, 80});
  Panel(pill, kBar, 40, Color(0, 0, 0, 50), 10);
  Icon(pill, "Icon", "emoji:⏳", {0, 0.5f}, {14, 0}, {56, 56});
  w->timeField = Label(pill, "Text", "", 42, Color::White(), TextAnchor::MiddleCenter, true);
  // The left inset of 70 is the hourglass's offset of 14 plus its width of 56, which keeps the
  // text clear of it.
  Rt(&w->timeField->GetNode())->Stretch(70, 0, 20, 0);
  FitOneLine(w->timeField, 24);
  w->forTimeField = Label(panel, "ForTime", "", 34, kMuted, TextAnchor::MiddleCenter);
  Place(&w->forTimeField->GetNode(), {0.5f, 0.5f}, {0, -275}, {760, 60});
  FitOneLine(w->forTimeField, 20);

  Button* take = PillButton(panel, "Take", kPurple, kPurpleTop, {520, 130}, "btn_watch_ad", 46);
  Place(&take->GetNode(), {0.5f, 0}, {0, 56}, {520, 130});
  Icon(&take->GetNode(), "Video", "emoji:🎬", {0, 0.5f}, {22, 0}, {80, 80});
  // Relies on PillButton naming its text node "Label". The left inset of 110 leaves room for the
  // icon, which takes 22 + 80 = 102.
  Rt(take->GetNode().FindDescendant("Label"))->Stretch(110, 0, 30, 0);
  w->takeBtn = take;
}
