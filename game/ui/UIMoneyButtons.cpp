/*
 * Runs the bar at the top of the screen: the two balances, the income per second, the booster
 * countdown, the merge chest and the event planet's progress. BuildView creates the nodes, and
 * Init connects them to presses, the player's events and the income notice. OnPlayerChanged
 * redraws the balances and stores the booster timers and flags, which Tick then reads to keep the
 * countdown moving. RefreshMergeChest decides whether the chest shows, and CreateParticles depends
 * on that, since a merge sparkles only while the chest is on.
 */
#include "game/ui/UIMoneyButtons.h"

#include "game/ui/EventProgressBar.h"

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/GameData.h"
#include "game/core/Core.h"
#include "game/numbers/NUtils.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"
#include "game/ui/Timer.h"
#include "game/ui/UICoinIconView.h"
#include "game/ui/UICollection.h"
#include "game/ui/UICore.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UITapChallenge.h"
#include "game/ui/UIText.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

void UIMoneyButtons::Init() {
  if (softBtn)
    softBtn->onClick.Add([] {
      // On an event planet the press does nothing, because the pill shows the event's own money
      // there; with no current planet the bank still opens.
      PlanetSave* planet = StateServices::Player().PlanetsSave.CurrentPlanet();
      if (planet != nullptr && planet->IsEvent()) return;
      if (Core::UI) Core::UI->SetState(UIState::BankSoft);
    });
  if (hardBtn)
    hardBtn->onClick.Add([] {
      if (Core::UI) Core::UI->SetState(UIState::BankHard);
    });
  if (collectionBtn)
    collectionBtn->onClick.Add([] {
      if (Core::UI && Core::UI->collection) Core::UI->collection->Show();
    });
  // The subscriptions belong to the first Init; the flag keeps a repeated call from registering
  // them again.
  if (!initialized_) {
    PlayerData& player = StateServices::Player();
    player.OnMergeBonus.Subscribe(this, [this] { onMergeBonus(); });
    player.OnChanged.Subscribe(this, [this] { OnPlayerChanged(); });
    player.OnCurrentPlanetChanged.Subscribe(this, [] {});
    UIHooks::Get().OnMoneySoftSpeedUpdated.Subscribe(this, [this] { OnIncomeSpeedChanged(); });
  }
  initialized_ = true;
  if (eventProgressBar) eventProgressBar->SetActive(false);
  RefreshMergeChest();
}

void UIMoneyButtons::Show() {
  UIBase::Show();
  // The income line and the chest are refreshed separately as well, because OnPlayerChanged
  // returns early while the player is not initialized and updates the income line only when no
  // speed hook is set.
  OnPlayerChanged();
  OnIncomeSpeedChanged();
  RefreshMergeChest();
}

void UIMoneyButtons::OnPlayerChanged() {
  PlayerData& player = StateServices::Player();
  // Until the player record is ready the bar keeps what it shows, and the stored timers and flags
  // stay as they were.
  if (!player.Initialized) return;
  PlanetSave* planet = player.PlanetsSave.CurrentPlanet();
  const bool eventPlanet = planet != nullptr && planet->IsEvent();
  if (softBalanceField)
    softBalanceField->SetText(
        NUtils::FormatMoney(eventPlanet ? planet->eventMoneySoft : player.MoneySoft));
  if (hardBalanceField) hardBalanceField->SetText(NUtils::FormatMoney(player.MoneyHard));
  // The plus sign disappears together with the press, in step with the event check in the click
  // handler.
  if (softBtnImage) softBtnImage->SetActive(!eventPlanet);
  if (softBtn) softBtn->interactable = !eventPlanet;
  if (eventProgressBar) eventProgressBar->SetActive(eventPlanet);
  if (eventPlanet && eventProgress) eventProgress->Refresh();
  // The timers are kept so that Tick can read the time left without looking them up again. Either
  // may be missing, which counts as not running.
  incomeBonusTimer = player.Timers.GetSharedTimerById(player.Timers.incomeBoosterTimerId);
  incomeX4BonusTimer = player.Timers.GetSharedTimerById(player.Timers.incomeX4BoosterTimerId);
  incomeX2Active = incomeBonusTimer && !incomeBonusTimer->IsFinished();
  incomeX4Active = incomeX4BonusTimer && !incomeX4BonusTimer->IsFinished();
  // One badge serves both boosters, so either is enough to show it; Tick chooses the label and the
  // time.
  if (incomeBonusObject) incomeBonusObject->SetActive(incomeX2Active || incomeX4Active);
  // The board's own income notice only exists with a board; without one the bar follows the
  // player record.
  if (!UIHooks::Get().MoneySoftSpeed) OnIncomeSpeedChanged();
  RefreshMergeChest();
}

void UIMoneyButtons::OnIncomeSpeedChanged() {
  if (softSpeedField)
    softSpeedField->SetText(UIText::Format(
        "income_per_second", {NUtils::FormatMoney(UIHooks::Get().CallMoneySoftSpeed())}));
}

void UIMoneyButtons::Tick() {
  // Each marker's countdown is read anew every frame, so one that ran out while the other
  // still runs switches over at once and the marker goes when both are done.
  const bool x4 = incomeX4BonusTimer && !incomeX4BonusTimer->IsFinished();
  const bool x2 = incomeBonusTimer && !incomeBonusTimer->IsFinished();
  // x4 comes first when both run: with 20 s of x4 and 90 s of x2 left the label reads "x4", and
  // then "x2" once the 20 s are over. The stored flag must agree too, so a newly started booster
  // gets its countdown only after OnPlayerChanged has seen it.
  if (x4 && incomeX4Active) {
    if (incomeBonusTimerField)
      incomeBonusTimerField->SetText(FormatBoosterCountdown(incomeX4BonusTimer->SecondsLeft()));
    if (incomeBonusLabel) incomeBonusLabel->SetText("x4");
  } else if (x2 && incomeX2Active) {
    if (incomeBonusTimerField)
      incomeBonusTimerField->SetText(FormatBoosterCountdown(incomeBonusTimer->SecondsLeft()));
    if (incomeBonusLabel) incomeBonusLabel->SetText("x2");
  } else if (incomeBonusObject) {
    // Reached when neither booster can be shown; it is OnPlayerChanged that switches the badge on
    // again.
    incomeBonusObject->SetActive(false);
  }
}

void UIMoneyButtons::onMergeBonus() {
  // The merge bonus has two outcomes. With the tap challenge enabled in the game data this opens
  // its window and pays no gem here; otherwise one gem is paid after a second's delay.
  if (StateServices::HasData() && StateServices::Data().TapChallenge.isActive) {
    if (Core::UI && Core::UI->tapChallenge) Core::UI->tapChallenge->Show();
    return;
  }
  UIHooks& hooks = UIHooks::Get();
  // The hook is only for show, taking the start and end points on screen. Without it or either end
  // point, the gem below is still paid.
  if (hooks.HardMoneyBonusShow && hardMoneyFromBonus && hardMoneyObject) {
    const Vec2 from = hardMoneyFromBonus->ScreenCenter();
    const Vec2 to = hardMoneyObject->ScreenCenter();
    hooks.HardMoneyBonusShow(from.x, from.y, to.x, to.y);
  }
  // The delayed call captures nothing, so it does not rely on this window still existing, and it
  // looks the player up when it runs.
  Core::WaitBefore(1.0f, [] {
    StateServices::Player().AddMoney(MoneyType::Hard, BigInt(1), GameCategory::empty,
                                     GameScreen::game, "merge_booster_reward");
  });
}

void UIMoneyButtons::CreateParticles(engine::Vec3 worldPosition) {
  // No chest, no sparkles: they belong to merges that count toward the bonus, so a hidden chest
  // ends the call before the camera is needed.
  if (!mergeParticle || !mergeBonusChest || !mergeBonusChest->ActiveSelf()) return;
  engine::Camera* cam = engine::Camera::Main();
  engine::Canvas* canvas = Rt(&GetNode())->GetCanvas();
  if (!cam || !canvas) return;
  const engine::Vec3 viewport = cam->WorldToViewportPoint(worldPosition);
  const engine::Vec2 size = canvas->Size();
  // The viewport point is a fraction of the screen, scaled here to canvas units. A point at (0.5,
  // 0.25) on a canvas of 1000 by 2000 puts the emitter at (500, 500), measured from the lower left
  // corner.
  Rt(&mergeParticle->GetNode())->anchoredPosition = {viewport.x * size.x, viewport.y * size.y};
  mergeParticle->Emit(10);
}

void UIMoneyButtons::RefreshMergeChest() {
  if (mergeBonusChest == nullptr) return;
  PlayerData& player = StateServices::Player();
  PlanetSave* planet = player.PlanetsSave.CurrentPlanet();
  // This test has to stay ahead of the lines below, which use the planet and the game data
  // directly.
  if (!player.Initialized || planet == nullptr || !StateServices::HasData()) {
    mergeBonusChest->SetActive(false);
    return;
  }
  UpgradeProgressData& progress = planet->GetUpgradeProgress(UpgradeType::TapChallengeMergeBonus);
  const int level = progress.RealUpgradeIndex();
  // At level 0 the bonus has not been bought, so there is no progress to show.
  if (level <= 0) {
    mergeBonusChest->SetActive(false);
    return;
  }
  const GameData& data = StateServices::Data();
  // The merges needed fall by 5 with each planet id, and id 1 leaves the upgrade's value
  // unchanged. A value of 50 on planet 3 becomes 50 - 15 + 5 = 40.
  const int total =
      data.UpgradeByType(UpgradeType::TapChallengeMergeBonus).TotalValue(progress.upgradeIndex) -
      5 * planet->planetId + 5;
  mergeBonusChest->SetActive(true);
  // 10 merges out of 40 fill a quarter; the casts keep that fraction, which whole-number division
  // would cut to 0. A total of 0 or less shows a full bar and avoids dividing by zero.
  if (mergeBonusFill)
    mergeBonusFill->fillAmount =
        total > 0 ? static_cast<float>(planet->GetMergeProgress()) / static_cast<float>(total) : 1;
}

void UIMoneyButtons::BuildView(Node& node, const WindowEntry& entry) {
  (void)entry;
  auto* w = node.GetComponent<UIMoneyButtons>();

  // A soft shade behind the bar so the numbers read over any epoch.
  Node* shade = Ui(&node, "Shade");
  Rt(shade)->anchorMin = {0, 1};
  Rt(shade)->anchorMax = {1, 1};
  Rt(shade)->pivot = {0.5f, 1};
  Rt(shade)->sizeDelta = {0, 250};
  auto* shadeImg = shade->AddComponent<Image>();
  shadeImg->color = Color(20, 16, 60, 0);
  shadeImg->gradientTop = Color(20, 16, 60, 150);
  // The shade lies across the full width at the top, so it must not catch presses meant for what
  // is under it.
  shadeImg->raycastTarget = false;

  // Coins.
  Text* soft = MoneyPill(&node, "Soft", "emoji:🪙", {0, 1}, {60, -44}, {430, 100});
  w->softBalanceField = soft;
  Node* softPill = soft->GetNode().Parent();
  // MoneyPill returns the label, and the pill is the label's parent. Its image has to catch
  // raycasts, or the Button added to it would get no presses.
  soft->GetNode().Parent()->GetComponent<Image>()->raycastTarget = true;
  w->softBtn = softPill->AddComponent<Button>();
  softPill->FindDescendant("Icon")->AddComponent<UICoinIconView>();
  Node* plus = Ui(softPill, "Plus");
  Place(plus, {1, 0.5f}, {10, 0}, {70, 70});
  auto* plusImg = plus->AddComponent<Image>();
  plusImg->shape = Image::Shape::Circle;
  plusImg->color = kGreen;
  plusImg->gradientTop = kGreenTop;
  plusImg->outlineWidth = 4;
  plusImg->outlineColor = Color::White();
  // Kept out of raycasts so that a tap on the plus reaches the pill's button.
  plusImg->raycastTarget = false;
  Label(plus, "Mark", "+", 54, Color::White(), TextAnchor::MiddleCenter, true);
  // Only the plus is stored here, so on an event planet OnPlayerChanged hides the sign while the
  // pill and its balance stay visible.
  w->softBtnImage = plus;

  // Gems.
  Text* hard = MoneyPill(&node, "Hard", "emoji:💎", {1, 1}, {-100, -44}, {360, 100});
  w->hardBalanceField = hard;
  Node* hardPill = hard->GetNode().Parent();
  hardPill->GetComponent<Image>()->raycastTarget = true;
  w->hardBtn = hardPill->AddComponent<Button>();
  Node* hardPlus = Ui(hardPill, "Plus");
  Place(hardPlus, {1, 0.5f}, {10, 0}, {70, 70});
  auto* hardPlusImg = hardPlus->AddComponent<Image>();
  hardPlusImg->shape = Image::Shape::Circle;
  hardPlusImg->color = kGreen;
  hardPlusImg->gradientTop = kGreenTop;
  hardPlusImg->outlineWidth = 4;
  hardPlusImg->outlineColor = Color::White();
  hardPlusImg->raycastTarget = false;
  Label(hardPlus, "Mark", "+", 54, Color::White(), TextAnchor::MiddleCenter, true);
  // A node without a picture; its screen centre marks where the gem's flight ends.
  Node* gemTarget = Ui(hardPill, "GemTarget");
  Place(gemTarget, {0, 0.5f}, {40, 0}, {10, 10});
  w->hardMoneyObject = Rt(gemTarget);

  // Income per second and the income booster's countdown, under the coins.
  Node* speed = Ui(&node, "Speed");
  Place(speed, {0, 1}, {90, -156}, {330, 56});
  Panel(speed, Color(20, 16, 60, 140), 28, Color(0, 0, 0, 0));
  Text* speedText = Label(speed, "Text", "", 34, kGoldTop, TextAnchor::MiddleCenter, true);
  FitOneLine(speedText, 20);
  w->softSpeedField = speedText;

  Node* bonus = Ui(&node, "IncomeBonus");
  Place(bonus, {0, 1}, {440, -156}, {250, 56});
  Panel(bonus, kOrange, 28, Color(0, 0, 0, 60), 10)->gradientTop = kOrangeTop;
  Icon(bonus, "Icon", "emoji:⚡", {0, 0.5f}, {4, 0}, {50, 50});
  Text* bonusLabel = Label(bonus, "Kind", "x2", 30, Color::White(), TextAnchor::MiddleLeft, true);
  Rt(&bonusLabel->GetNode())->Stretch(56, 0, 0, 0);
  Text* bonusTime = Label(bonus, "Time", "", 30, Color::White(), TextAnchor::MiddleRight, true);
  Rt(&bonusTime->GetNode())->Stretch(0, 0, 16, 0);
  w->incomeBonusObject = bonus;
  w->incomeBonusLabel = bonusLabel;
  w->incomeBonusTimerField = bonusTime;
  // Hidden until OnPlayerChanged finds a running booster.
  bonus->SetActive(false);

  // The collection, under the gems.
  Button* collection = RoundButton(&node, "CollectionBtn", "📖", kBlue, kBlueTop, 120);
  Place(&collection->GetNode(), {1, 1}, {-40, -170}, {120, 120});
  w->collectionBtn = collection;

  // The merge-bonus chest: a chest with the merges still to go, under the collection.
  Node* chest = Ui(&node, "MergeBonusChest");
  Place(chest, {1, 1}, {-180, -180}, {200, 90});
  Panel(chest, Color(20, 16, 60, 150), 45, Color(0, 0, 0, 0));
  Icon(chest, "Icon", "emoji:🎁", {0, 0.5f}, {0, 4}, {80, 80});
  Node* track = Ui(chest, "Track");
  Place(track, {1, 0.5f}, {-16, 0}, {100, 24});
  auto* trackImg = track->AddComponent<Image>();
  trackImg->shape = Image::Shape::RoundedRect;
  trackImg->cornerRadius = 12;
  trackImg->color = Color(255, 255, 255, 60);
  Node* trackFill = Ui(track, "Fill");
  Rt(trackFill)->Stretch();
  auto* fill = trackFill->AddComponent<Image>();
  fill->shape = Image::Shape::RoundedRect;
  fill->cornerRadius = 12;
  fill->color = kGold;
  fill->gradientTop = kGoldTop;
  // With this type fillAmount sets how much of the picture is drawn, so RefreshMergeChest can show
  // progress without resizing the node.
  fill->type = Image::Type::Filled;
  fill->fillAmount = 0;
  w->mergeBonusChest = chest;
  w->mergeBonusFill = fill;

  // The sparkles live over the whole screen, so a merge anywhere on the board can show them.
  Node* sparklesArea = Ui(&node, "MergeSparkles");
  Rt(sparklesArea)->Stretch();
  Node* sparkles = Ui(sparklesArea, "Particles");
  // Anchored to the lower left corner because CreateParticles gives the position as a distance
  // from there.
  Place(sparkles, {0, 0}, {0, 0}, {10, 10});
  auto* ps = sparkles->AddComponent<engine::ParticleSystem>();
  // The system emits nothing by itself; particles come from Emit(10) in CreateParticles, and the
  // limit of 40 leaves room for four such bursts at once.
  ps->playOnAwake = false;
  ps->looping = false;
  ps->emissionRate = 0;
  ps->maxParticles = 40;
  ps->lifetime = {0.45f, 0.8f};
  ps->speed = {260, 520};
  ps->size = {16, 30};
  ps->gravity = {0, -900};
  ps->drag = 1.5f;
  ps->shapeRadius = 20;
  ps->colorOverLife = {{0, kGoldTop}, {0.6f, kGold}, {1, kGold.WithAlpha(0)}};
  ps->sizeOverLife = {{0, 1}, {1, 0.4f}};
  // Its own seed: sparkles must not take numbers from the game's random source (replays).
  ps->seed = 0x5ca7;
  w->mergeParticle = ps;
  // The counterpart of GemTarget: its screen centre is where the gem's flight starts, over the
  // chest's icon.
  Node* from = Ui(chest, "GemFrom");
  Place(from, {0, 0.5f}, {40, 0}, {10, 10});
  w->hardMoneyFromBonus = Rt(from);

  // The event planet's merge progress toward the event's last creature, with a marker for
  // each creature of the event's epochs.
  Node* eventBar = Ui(&node, "EventProgressBar");
  Place(eventBar, {0.5f, 1}, {-20, -265}, {620, 44});
  auto* eventTrack = eventBar->AddComponent<Image>();
  eventTrack->shape = Image::Shape::RoundedRect;
  eventTrack->cornerRadius = 22;
  eventTrack->color = Color(20, 16, 60, 170);
  eventTrack->raycastTarget = false;
  Node* eventFill = Ui(eventBar, "Fill");
  // Fixed to the left edge at full height with no width, so the bar starts empty and any width it
  // is given extends it to the right.
  Rt(eventFill)->anchorMin = {0, 0};
  Rt(eventFill)->anchorMax = {0, 1};
  Rt(eventFill)->pivot = {0, 0.5f};
  Rt(eventFill)->sizeDelta = {0, 0};
  auto* eventFillImg = eventFill->AddComponent<Image>();
  eventFillImg->shape = Image::Shape::RoundedRect;
  eventFillImg->cornerRadius = 22;
  eventFillImg->color = kPink;
  eventFillImg->gradientTop = Color::Hex(0xff8aa0);
  eventFillImg->raycastTarget = false;
  Icon(eventBar, "Goal", "emoji:👑", {1, 0.5f}, {40, 0}, {70, 70});
  auto* progress = eventBar->AddComponent<EventProgressBar>();
  progress->progressImage = Rt(eventFill);
  // The four markers share a starting place at the left end and are handed to EventProgressBar in
  // the order they are made.
  for (int i = 0; i < 4; ++i) {
    Node* pointer = Ui(eventBar, "Pointer");
    Place(pointer, {0, 0.5f}, {0, 0}, {14, 58});
    auto* img = pointer->AddComponent<Image>();
    img->shape = Image::Shape::RoundedRect;
    img->cornerRadius = 7;
    img->color = Color(255, 255, 255, 200);
    img->raycastTarget = false;
    progress->pointers.push_back(pointer);
  }
  // Init switches this node off and OnPlayerChanged switches it on for an event planet. The fill,
  // the crown and the markers are its children, so they come and go with it.
  w->eventProgressBar = eventBar;
  w->progressContainer = eventBar;
  w->eventProgress = progress;
}
