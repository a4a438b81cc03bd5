/*
 * Runs the battle's start panel around one piece of shared state, the cooldown timer's id in the
 * player's timers, where 0 means no cooldown. Refresh reads that timer every frame while the panel
 * is active and shows either the start or the skip button. Start goes through a video to
 * OnStartRewarded, which creates the timer and calls the battle hook. Skip pays, removes the timer
 * and clears the id.
 */
#include "game/ui/UICarnagePanel.h"

#include "engine/io/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/GameData.h"
#include "game/core/Core.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"
#include "game/ui/CarnageTime.h"
#include "game/ui/MoneyPicture.h"
#include "game/ui/PopupParts.h"
#include "game/ui/UIAdsLoading.h"
#include "game/ui/UICore.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UINotEnoughMoney.h"
#include "game/ui/UIStyle.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

namespace {

// Returns null when no cooldown is recorded. A timer that is returned may already be finished,
// since its id stays until the next start or skip, so callers test both.
PlayerTimer* Cooldown() {
  PlayerTimers& timers = StateServices::Player().Timers;
  return timers.carnageCooldownTimerId == 0 ? nullptr
                                            : timers.GetTimerById(timers.carnageCooldownTimerId);
}

}  // namespace

bool UICarnagePanel::CooldownRunning() {
  PlayerTimer* t = Cooldown();
  return t != nullptr && !t->IsFinished();
}

void UICarnagePanel::Init() {
  // The buttons are wired once: a second handler on Skip would charge for the skip twice on one
  // tap.
  if (wired_) return;
  wired_ = true;
  if (startBtn) startBtn->onClick.Add([this] { OnStart(); });
  if (skipBtn) skipBtn->onClick.Add([this] { OnSkip(); });
}

void UICarnagePanel::Show() {
  UIBase::Show();
  if (StateServices::HasData()) {
    // Amount and currency picture are read from the table at each opening, the same record OnSkip
    // charges.
    const Price& price = StateServices::Data().Carnage.skipPrice;
    if (skipPriceField) skipPriceField->SetText(price.priceValueStr);
    if (skipPriceIcon) skipPriceIcon->SetPicture(MoneyPicture(price.priceType));
  }
  Refresh();
}

void UICarnagePanel::Update() {
  // Polling lets the panel change from Skip to Start by itself when the timer runs out while it is
  // open.
  if (Active()) Refresh();
}

void UICarnagePanel::Refresh() {
  PlayerTimer* t = Cooldown();
  const bool cooling = t != nullptr && !t->IsFinished();
  if (timeObject) timeObject->SetActive(cooling);
  if (cooling && timeField) timeField->SetText(FormatCarnageTime(t->SecondsLeft()));
  // Skip and Start occupy the same place on the card, so their conditions must stay opposite.
  if (skipBtn) skipBtn->GetNode().SetActive(cooling);
  if (startBtn) startBtn->GetNode().SetActive(!cooling);
}

void UICarnagePanel::OnStart() {
  PlanetSave* planet = StateServices::Player().PlanetsSave.CurrentPlanet();
  // The battle's monsters come from the planet's event; elsewhere no video is spent on it.
  if (planet == nullptr || !planet->IsEvent()) {
    engine::Log::Warning("[UI] a battle can only start on an event planet");
    return;
  }
  // Checked before the video, so that none is watched for a start the cooldown would refuse.
  if (CooldownRunning()) return;
  if (Core::UI && Core::UI->adsLoading)
    Core::UI->adsLoading->ShowAds([this] { OnStartRewarded(); }, kStartPlacement, "");
}

void UICarnagePanel::OnStartRewarded() {
  // Checked again because time passes during the video. If a cooldown is running by now, no second
  // battle starts and the panel just closes.
  if (!CooldownRunning()) {
    PlayerTimers& timers = StateServices::Player().Timers;
    // The finished timer is removed before its id is overwritten; afterwards nothing here could
    // find it to remove it.
    if (timers.carnageCooldownTimerId != 0) timers.RemoveTimer(timers.carnageCooldownTimerId);
    const CarnageData& c = StateServices::Data().Carnage;
    // The cooldown starts together with the battle, so the battle's length is added to the rest: a
    // rest of 600 and a duration of 60 give a timer of 660 seconds. The cast makes the sum 64-bit
    // before the addition, so it cannot overflow an int.
    timers.carnageCooldownTimerId =
        timers.AddTimer(static_cast<int64_t>(c.cooldownSec) + c.duration)->tId;
    if (UIHooks::Get().StartCarnage) UIHooks::Get().StartCarnage();
  }
  Hide();
}

void UICarnagePanel::OnSkip() {
  PlayerData& player = StateServices::Player();
  const Price& price = StateServices::Data().Carnage.skipPrice;
  // With too little money the notice opens and the cooldown stays as it was.
  if (!player.EnoughMoney(price)) {
    if (Core::UI && Core::UI->notEnoughHardMoney) Core::UI->notEnoughHardMoney->Show();
    return;
  }
  player.SpendMoney(price, GameCategory::game_event, GameScreen::game, "skip_carnage_timer");
  PlayerTimers& timers = player.Timers;
  if (timers.carnageCooldownTimerId != 0) timers.RemoveTimer(timers.carnageCooldownTimerId);
  // Cleared after the removal, which still needs the id. Zero is what Cooldown reads as no
  // cooldown.
  timers.carnageCooldownTimerId = 0;
  // The timers were edited directly, so the player's change notification is raised here by hand.
  player.CallOnChanged();
  Refresh();
}

void UICarnagePanel::BuildView(Node& node, const WindowEntry& entry) {
  (void)entry;
  auto* w = node.GetComponent<UICarnagePanel>();
  Node* card = PopupFrame(&node, {900, 1020}, "carnage_title");
  PopupParts::PictureDisc(card, "emoji:⚔️", {0, 220}, 300, Color::Hex(0xffe3ea));
  PopupParts::Line(card, "Text", "carnage_panel_text", {0, 0}, {780, 150}, 38);

  Node* time = Ui(card, "Cooldown");
  Place(time, {0.5f, 0.5f}, {0, -140}, {640, 120});
  Panel(time, kCardAlt, 40, Color(60, 40, 120, 40), 12);
  Text* caption =
      KeyLabel(time, "Caption", "carnage_cooldown", 32, kMuted, TextAnchor::UpperCenter, true);
  Rt(&caption->GetNode())->Stretch(10, 0, 10, 8);
  FitOneLine(caption, 20);
  Text* left = Label(time, "Time", "", 46, kInk, TextAnchor::LowerCenter, true);
  Rt(&left->GetNode())->Stretch(10, 8, 10, 0);

  Button* start = PillButton(card, "Start", kPurple, kPurpleTop, {480, 130});
  Place(&start->GetNode(), {0.5f, 0}, {0, 60}, {480, 130});
  Icon(&start->GetNode(), "Video", "emoji:🎬", {0, 0.5f}, {24, 0}, {80, 80});
  Text* startLabel = KeyLabel(&start->GetNode(), "Label", "btn_start", 50, Color::White(),
                              TextAnchor::MiddleCenter, true);
  Rt(&startLabel->GetNode())->Stretch(100, 0, 30, 0);
  FitOneLine(startLabel, 26);

  Button* skip = PillButton(card, "Skip", kBlue, kBlueTop, {480, 130});
  // Same anchor, offset and size as Start: the two take turns in one spot.
  Place(&skip->GetNode(), {0.5f, 0}, {0, 60}, {480, 130});
  Text* skipLabel = KeyLabel(&skip->GetNode(), "Label", "btn_skip", 46, Color::White(),
                             TextAnchor::MiddleLeft, true);
  // The 200 kept free on the right is the price plate, 180 wide, plus its margin of 20.
  Rt(&skipLabel->GetNode())->Stretch(40, 0, 200, 0);
  FitOneLine(skipLabel, 24);
  Node* price = Ui(&skip->GetNode(), "Price");
  Place(price, {1, 0.5f}, {-20, 0}, {180, 90});
  Panel(price, Color(0, 0, 0, 60), 45, Color(0, 0, 0, 0));
  w->skipPriceIcon = Icon(price, "Icon", "emoji:💎", {0, 0.5f}, {6, 0}, {70, 70});
  Text* amount = Label(price, "Amount", "0", 42, Color::White(), TextAnchor::MiddleCenter, true);
  // The text begins where the icon ends: an offset of 6 plus a width of 70 is 76.
  Rt(&amount->GetNode())->Stretch(76, 0, 10, 0);
  FitOneLine(amount, 22);

  w->startBtn = start;
  w->skipBtn = skip;
  w->skipPriceField = amount;
  w->timeField = left;
  w->timeObject = time;
}
