// The look of the main screen: UIGame::BuildView composes the panels and wires the window's
// references to them.
#include <cmath>

#include "engine/render/AnimationClip.h"
#include "engine/scene/Node.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/ChestButton.h"
#include "game/ui/CoinsBoosterButton.h"
#include "game/ui/EpochsList.h"
#include "game/ui/GameEventVictoryParticles.h"
#include "game/ui/LockedSlots.h"
#include "game/ui/RightPanelManager.h"
#include "game/ui/StartCarnageButton.h"
#include "game/ui/UIBubbleProgress.h"
#include "game/ui/UIBuyCreatureButton.h"
#include "game/ui/UICoinIconView.h"
#include "game/ui/UIEventBubbleProgress.h"
#include "game/ui/UIGame.h"
#include "game/ui/UIStyle.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

namespace {

// One slot of the bottom panel: a round button with its caption.
Button* BigButton(Node* row, const char* name, const char* emoji, Color bottom, Color top,
                  const char* key, Node*& badge) {
  Node* slot = Ui(row, std::string(name) + "Slot");
  Rt(slot)->sizeDelta = {180, 220};
  Button* b = RoundButton(slot, name, emoji, bottom, top, 160, key);
  Place(&b->GetNode(), {0.5f, 1}, {0, -6}, {160, 160});
  badge = Badge(&b->GetNode(), "Attention");
  return b;
}

// A round button of the side columns, with an optional line of text under it.
Button* SideButton(Node* column, const char* name, const char* emoji, Color bottom, Color top,
                   Text** caption) {
  Node* slot = Ui(column, name);
  Rt(slot)->sizeDelta = {150, 170};
  Button* b = RoundButton(slot, "Button", emoji, bottom, top, 130);
  Place(&b->GetNode(), {0.5f, 1}, {0, 0}, {130, 130});
  if (caption) {
    Node* chip = Ui(slot, "Chip");
    Place(chip, {0.5f, 0}, {0, 0}, {160, 48});
    Panel(chip, kBar, 24, Color(0, 0, 0, 0))->raycastTarget = false;
    *caption = Label(chip, "Text", "", 28, Color::White(), TextAnchor::MiddleCenter, true);
    FitOneLine(*caption, 16);
  }
  // Clicks on the slot's disc; the slot itself is what shows and hides.
  return b;
}

}  // namespace

void UIGame::BuildView(Node& node, const WindowEntry& entry) {
  (void)entry;
  auto* w = node.GetComponent<UIGame>();

  // Bottom panel: the four big buttons in a row that closes up around locked ones.
  Node* bottom = Ui(&node, "BottomPanel");
  Rt(bottom)->anchorMin = {0, 0};
  Rt(bottom)->anchorMax = {1, 0};
  Rt(bottom)->pivot = {0.5f, 0};
  Rt(bottom)->sizeDelta = {-40, 250};
  Rt(bottom)->anchoredPosition = {0, 24};
  Panel(bottom, kBar, 60, Color(0, 0, 0, 90), 30);
  auto* row = bottom->AddComponent<HorizontalLayoutGroup>();
  row->childAlignment = TextAnchor::MiddleCenter;
  row->spacing = 14;
  row->padding = {20, 20, 10, 14};
  w->bottomPanel = bottom;
  // The bubble indicator opens the row: the bar is never empty, and nothing of it sits over the
  // board where bubbles land.
  Node* bubbleSlot = Ui(bottom, "BubbleSlot");
  Rt(bubbleSlot)->sizeDelta = {180, 220};
  w->creaturesBtn = BigButton(bottom, "CreaturesBtn", "🦕", kGreen, kGreenTop, "btn_creatures",
                              w->attentionCreatures);
  w->upgradesBtn = BigButton(bottom, "UpgradesBtn", "⬆️", kBlue, kBlueTop, "btn_upgrades",
                             w->attentionUpgrades);
  w->boostersBtn = BigButton(bottom, "BoostersBtn", "🚀", kOrange, kOrangeTop, "btn_boosters",
                             w->attentionBoosters);
  w->mapBtn = BigButton(bottom, "MapBtn", "🪐", kPurple, kPurpleTop, "btn_map", w->attentionMap);
  // Each button not yet open keeps its place as a padlock, right after its slot.
  auto* locked = bottom->AddComponent<LockedSlots>();
  for (Button* b : {w->creaturesBtn, w->upgradesBtn, w->boostersBtn, w->mapBtn}) {
    Node* slot = b->GetNode().Parent();
    Node* padlock = LockedSlots::BuildPadlock(bottom, slot->Name().c_str());
    padlock->SetSiblingIndex(slot->SiblingIndex() + 1);
    locked->slots.emplace_back(slot, padlock);
  }

  // The event planet's panel, shown on event planets instead of the bottom panel: a bubble
  // bought with the event's money, the event upgrades and the map.
  Node* eventPanel = Ui(&node, "BottomEventPanel");
  Rt(eventPanel)->anchorMin = {0, 0};
  Rt(eventPanel)->anchorMax = {1, 0};
  Rt(eventPanel)->pivot = {0.5f, 0};
  Rt(eventPanel)->sizeDelta = {-40, 250};
  Rt(eventPanel)->anchoredPosition = {0, 24};
  Panel(eventPanel, kBar, 60, Color(0, 0, 0, 90), 30);
  // Left to right: upgrades, the event's bubble button, buying a creature, the map.
  Button* buy = PillButton(eventPanel, "BuyCreatureSoft", kGreen, kGreenTop, {380, 130});
  Place(&buy->GetNode(), {0.5f, 0.5f}, {100, 0}, {380, 130});
  Icon(&buy->GetNode(), "Bubble", "emoji:📦", {0, 0.5f}, {18, 0}, {76, 76});
  Image* buyCoin = Icon(&buy->GetNode(), "Coin", "emoji:🟣", {1, 0.5f}, {-18, 0}, {64, 64});
  buyCoin->GetNode().AddComponent<UICoinIconView>()->image = buyCoin;
  Text* price =
      Label(&buy->GetNode(), "Price", "", 48, Color::White(), TextAnchor::MiddleCenter, true);
  Rt(&price->GetNode())->Stretch(100, 0, 90, 0);
  FitOneLine(price, 26);
  auto* buyComp = buy->GetNode().AddComponent<UIBuyCreatureButton>();
  buyComp->moneyType = MoneyType::EventSoft;
  buyComp->priceTextField = price;
  w->buyCreaturesBtnSoft = buyComp;
  w->eventUpgradeBtn = RoundButton(eventPanel, "EventUpgradeBtn", "⬆️", kBlue, kBlueTop, 150);
  Place(&w->eventUpgradeBtn->GetNode(), {0, 0.5f}, {40, 0}, {150, 150});
  w->eventMapBtn = RoundButton(eventPanel, "EventMapBtn", "🪐", kPurple, kPurpleTop, 150);
  Place(&w->eventMapBtn->GetNode(), {1, 0.5f}, {-60, 0}, {150, 150});
  w->bottomEventPanel = eventPanel;

  // The bubble indicator: a ring filling toward the next bubble, in the bar's first slot.
  Node* bubble = Ui(bubbleSlot, "BubbleProgress");
  Place(bubble, {0.5f, 1}, {0, -6}, {160, 160});
  auto* ring = bubble->AddComponent<Image>();
  ring->shape = Image::Shape::Circle;
  ring->color = Color(255, 255, 255, 70);
  ring->shadow = {Color(0, 0, 0, 80), {0, -6}, 18, 0};
  ring->raycastTarget = false;
  Node* fill = Ui(bubble, "Fill");
  Rt(fill)->Stretch();
  auto* pie = fill->AddComponent<Image>();
  pie->shape = Image::Shape::Circle;
  pie->color = kTeal;
  pie->gradientTop = kTealTop;
  pie->type = Image::Type::Filled;
  pie->fillMethod = FillMethod::Radial360;
  pie->fillOrigin = 2;
  pie->raycastTarget = false;
  Node* hole = Ui(bubble, "Hole");
  Rt(hole)->Stretch(16, 16, 16, 16);
  auto* holeImg = hole->AddComponent<Image>();
  holeImg->shape = Image::Shape::Circle;
  holeImg->color = Color::Hex(0x2a2668);
  holeImg->gradientTop = Color::Hex(0x4b4fb8);
  holeImg->raycastTarget = false;
  Icon(hole, "Icon", "emoji:🫧", {0.5f, 0.5f}, {0, 12}, {96, 96});
  Node* secondsChip = Ui(bubble, "Seconds");
  Place(secondsChip, {0.5f, 0}, {0, -52}, {120, 48});
  Panel(secondsChip, kCard, 25, Color(0, 0, 0, 70), 10)->raycastTarget = false;
  Text* seconds = Label(secondsChip, "Text", "", 32, kInk, TextAnchor::MiddleCenter, true);
  Node* full = Ui(bubble, "Full");
  Place(full, {0.5f, 0}, {0, -52}, {200, 48});
  Panel(full, kPink, 25, Color(0, 0, 0, 70), 10)->raycastTarget = false;
  Text* fullText =
      KeyLabel(full, "Text", "bubble_full", 28, Color::White(), TextAnchor::MiddleCenter, true);
  FitOneLine(fullText, 16);
  Node* bubbleBonus = Ui(bubble, "BubbleBonus");
  Place(bubbleBonus, {0.5f, 1}, {0, 34}, {170, 50});
  Panel(bubbleBonus, kOrange, 25, Color(0, 0, 0, 70), 10)->raycastTarget = false;
  Text* bubbleBonusTime =
      Label(bubbleBonus, "Text", "", 26, Color::White(), TextAnchor::MiddleCenter, true);
  auto* progress = bubble->AddComponent<UIBubbleProgress>();
  progress->bubbleProgressImage = pie;
  progress->bubbleProgressField = seconds;
  progress->fullField = full;
  progress->bubbleBonusObject = bubbleBonus;
  progress->bubbleBonusTimerField = bubbleBonusTime;
  bubbleBonus->SetActive(false);
  w->bubbleProgress = progress;

  // The event planet's bubble button: a ring filling toward the next charge around a button
  // that releases one, with the charges counted under it.
  // It sits in the event panel, so that nothing of it covers the board where bubbles land.
  Node* eventBubble = Ui(eventPanel, "EventBubbleProgress");
  Place(eventBubble, {0, 0.5f}, {210, 12}, {170, 170});
  auto* eventRing = eventBubble->AddComponent<Image>();
  eventRing->shape = Image::Shape::Circle;
  eventRing->color = Color(255, 255, 255, 70);
  eventRing->shadow = {Color(0, 0, 0, 80), {0, -6}, 18, 0};
  eventRing->raycastTarget = false;
  Node* eventFill = Ui(eventBubble, "Fill");
  Rt(eventFill)->Stretch();
  auto* eventPie = eventFill->AddComponent<Image>();
  eventPie->shape = Image::Shape::Circle;
  eventPie->color = kPink;
  eventPie->gradientTop = Color::Hex(0xff8aa0);
  eventPie->type = Image::Type::Filled;
  eventPie->fillMethod = FillMethod::Radial360;
  eventPie->fillOrigin = 2;
  eventPie->raycastTarget = false;
  w->eventBubbleButton = RoundButton(eventBubble, "Button", "🫧", kTeal, kTealTop, 156);
  Place(&w->eventBubbleButton->GetNode(), {0.5f, 0.5f}, {0, 0}, {140, 140});
  Node* eventSeconds = Ui(eventBubble, "Seconds");
  Place(eventSeconds, {0.5f, 1}, {0, 22}, {110, 44});
  Panel(eventSeconds, kCard, 22, Color(0, 0, 0, 70), 10)->raycastTarget = false;
  Text* eventSecondsText =
      Label(eventSeconds, "Text", "", 32, kInk, TextAnchor::MiddleCenter, true);
  Node* charges = Ui(eventBubble, "Charges");
  Place(charges, {0.5f, 0}, {0, -22}, {140, 44});
  Panel(charges, kBar, 22, Color(0, 0, 0, 70), 10)->raycastTarget = false;
  Text* chargesText =
      Label(charges, "Text", "0 / 0", 30, Color::White(), TextAnchor::MiddleCenter, true);
  FitOneLine(chargesText, 18);
  Node* eventAttention = Ui(eventBubble, "Attention");
  Place(eventAttention, {1, 0.5f}, {70, 0}, {100, 100});
  eventAttention->AddComponent<Image>()->SetPicture("emoji:👈");
  eventAttention->GetComponent<Image>()->raycastTarget = false;
  auto* eventProgress = eventBubble->AddComponent<UIEventBubbleProgress>();
  eventProgress->releaseBubbleBtn = w->eventBubbleButton;
  eventProgress->progressImage = eventPie;
  eventProgress->progressField = eventSecondsText;
  eventProgress->progressObject = eventSeconds;
  eventProgress->fullField = chargesText;
  eventProgress->attentionObject = eventAttention;
  w->eventBubbleProgress = eventBubble;
  w->eventBubble = eventProgress;

  // The burst over the screen when an event is won.
  Node* burst = Ui(&node, "EventVictoryParticles");
  Rt(burst)->Stretch();
  static const char* const kSparks[] = {"emoji:🎉", "emoji:✨", "emoji:⭐", "emoji:🎊",
                                        "emoji:✨", "emoji:🌟", "emoji:🎉", "emoji:✨"};
  for (int i = 0; i < 8; ++i) {
    Node* spark = Ui(burst, "Spark");
    Place(spark, {0.5f, 0.55f}, {0, 0}, {130, 130});
    auto* img = spark->AddComponent<Image>();
    img->SetPicture(kSparks[i]);
    img->raycastTarget = false;
    img->color = Color(255, 255, 255, 0);
    const float angle = static_cast<float>(i) * 0.785f;
    const Vec2 to{std::cos(angle) * 380, std::sin(angle) * 380};
    auto* anim = spark->AddComponent<Animator>();
    AnimationClip clip("Burst");
    clip.Position("", {{0, {0, 0}}, {1.2f, to}});
    clip.Scale("", {{0, {0.3f, 0.3f}}, {0.4f, {1.3f, 1.3f}}, {1.2f, {0.8f, 0.8f}}});
    clip.Alpha("", {{0, 1}, {0.9f, 1}, {1.5f, 0}});
    anim->AddClip(clip);
  }
  w->victoryParticles = burst->AddComponent<GameEventVictoryParticles>();
  w->eventVictoryParticles = burst;

  // The creatures-discount marker, over the bottom panel's right end.
  Node* discount = Ui(&node, "CreaturesBonus");
  Place(discount, {1, 0}, {-40, 300}, {250, 70});
  Panel(discount, kPink, 35, Color(0, 0, 0, 80), 14);
  Icon(discount, "Icon", "emoji:🏷️", {0, 0.5f}, {8, 0}, {60, 60});
  w->creaturesBonusTimerField =
      Label(discount, "Text", "", 32, Color::White(), TextAnchor::MiddleCenter, true);
  Rt(&w->creaturesBonusTimerField->GetNode())->Stretch(64, 0, 10, 0);
  w->creaturesBonusObject = discount;

  // Left column: the epoch strip (its buttons are built by EpochsList::Init).
  // It keeps to the narrow edge left of the board's lower half, from above the bottom bar to
  // under the coin-booster offer; with many epochs its buttons shrink to fit.
  Node* strip = Ui(&node, "EpochsList");
  Rt(strip)->anchorMin = {0, 0};
  Rt(strip)->anchorMax = {0, 1};
  Rt(strip)->pivot = {0, 0.5f};
  Rt(strip)->SetOffsets({6, 300}, {102, -430});
  auto* stripLayout = strip->AddComponent<VerticalLayoutGroup>();
  stripLayout->spacing = EpochsList::kItemSpacing;
  stripLayout->childAlignment = TextAnchor::MiddleCenter;
  auto* list = strip->AddComponent<EpochsList>();
  list->templateItem = [](Node& parent) {
    EpochListItem item;
    Node* n = Ui(&parent, "Epoch");
    Rt(n)->sizeDelta = {EpochsList::kItemSize, EpochsList::kItemSize};
    auto* img = n->AddComponent<Image>();
    img->shape = Image::Shape::Circle;
    img->color = kCard;
    img->outlineWidth = 5;
    img->outlineColor = kGold;
    img->shadow = {Color(0, 0, 0, 90), {0, -5}, 14, 0};
    item.btn = n->AddComponent<Button>();
    // A pressed-in look for the epoch on the board, which cannot be pressed again.
    item.btn->disabled = {Color(255, 236, 170), 1.08f};
    item.epochIconImage = Icon(n, "Icon", "emoji:🥚", {0.5f, 0.5f}, {0, 0}, {64, 64});
    Rt(&item.epochIconImage->GetNode())->anchorMin = {0.17f, 0.17f};
    Rt(&item.epochIconImage->GetNode())->anchorMax = {0.83f, 0.83f};
    Rt(&item.epochIconImage->GetNode())->SetOffsets({0, 0}, {0, 0});
    item.alertImage = Badge(n, "Full");
    Node* arrow = Ui(n, "Arrow");
    Place(arrow, {1, 0.5f}, {26, 0}, {40, 40});
    Label(arrow, "Mark", "◀", 34, kGold, TextAnchor::MiddleCenter, true);
    arrow->SetActive(false);
    item.arrowImage = arrow;
    item.node = n;
    return item;
  };
  w->epochsList = list;

  // Right column: the slot machine, the social gift and the battle, two by two in the upper right
  // corner under the collection button, where the board's narrow upper half leaves the screen's
  // edge free.
  Node* right = Ui(&node, "RightPanel");
  Rt(right)->anchorMin = {1, 1};
  Rt(right)->anchorMax = {1, 1};
  Rt(right)->pivot = {1, 1};
  Rt(right)->sizeDelta = {2 * 140 + 8, 2 * 170 + 10};
  Rt(right)->anchoredPosition = {-16, -310};
  auto* rightLayout = right->AddComponent<GridLayoutGroup>();
  rightLayout->cellSize = {140, 170};
  rightLayout->spacing = {8, 10};
  rightLayout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  rightLayout->constraintCount = 2;
  rightLayout->childAlignment = TextAnchor::UpperRight;
  Button* slots =
      SideButton(right, "Slots", "🎰", kPink, Color::Hex(0xff8aa0), &w->slotsNumberField);
  w->slotsBtn = slots;
  w->slotsAttention = Badge(&slots->GetNode(), "Attention");
  Button* socials = SideButton(right, "Socials", "🎁", kTeal, kTealTop, &w->socialsBtnTimer);
  w->socialsBtn = socials;
  Text* carnageTime = nullptr;
  Button* carnage =
      SideButton(right, "Carnage", "⚔️", kPink, Color::Hex(0xff8aa0), &carnageTime);
  w->carnageBtn = carnage;
  auto* startCarnage = carnage->GetNode().AddComponent<StartCarnageButton>();
  startCarnage->timeField = carnageTime;
  startCarnage->timeObject = carnageTime->GetNode().Parent();
  auto* manager = right->AddComponent<RightPanelManager>();
  for (Button* b : {slots, socials, carnage})
    manager->realElements.push_back(b->GetNode().Parent());
  w->rightPanel = right;
  // The optional buttons show and hide by slot.
  w->slotsBtn->GetNode().Parent()->SetName("SlotsSlot");
  w->socialsBtn->GetNode().Parent()->SetName("SocialsSlot");
  w->carnageBtn->GetNode().Parent()->SetName("CarnageSlot");

  // The chest that flies across the screen now and then.
  Node* flier = Ui(&node, "FlyingChest");
  Place(flier, {0.5f, 0.55f}, {-800, 0}, {210, 210});
  auto* hitArea = flier->AddComponent<Image>();
  hitArea->color = Color::Clear();
  w->chestBtn = flier->AddComponent<Button>();
  Node* chestLook = Ui(flier, "Look");
  Rt(chestLook)->Stretch();
  auto* halo = chestLook->AddComponent<Image>();
  halo->shape = Image::Shape::Circle;
  halo->color = Color(255, 226, 122, 150);
  halo->gradientTop = Color(255, 246, 200, 200);
  halo->shadow = {Color(255, 200, 60, 150), {0, 0}, 30, 6};
  halo->raycastTarget = false;
  Icon(chestLook, "Chest", "emoji:🧰", {0.5f, 0.5f}, {0, 0}, {150, 150});
  Icon(chestLook, "Wings", "emoji:✨", {0.5f, 0.5f}, {70, 62}, {70, 70});
  auto* bob = chestLook->AddComponent<Animator>();
  AnimationClip fly("Fly");
  fly.wrap = AnimationClip::Wrap::Loop;
  fly.Position("", {{0, {0, -14}}, {0.7f, {0, 14}}, {1.4f, {0, -14}}}, Ease::InOutQuad);
  fly.Rotation("Chest", {{0, -8}, {0.7f, 8}, {1.4f, -8}}, Ease::InOutQuad);
  bob->AddClip(fly);
  bob->Play("Fly");
  auto* flying = flier->AddComponent<ChestButton>();
  flying->button = w->chestBtn;
  w->chestButton = flying;

  // The coin-booster offer, under the money bar on the left.
  Node* booster = Ui(&node, "CoinsBooster");
  Place(booster, {0, 1}, {30, -250}, {160, 160});
  auto* hit = booster->AddComponent<Image>();
  hit->color = Color::Clear();
  booster->AddComponent<Button>();
  Node* look = Ui(booster, "Content");
  Rt(look)->Stretch();
  auto* disc = look->AddComponent<Image>();
  disc->shape = Image::Shape::Circle;
  disc->color = kGold;
  disc->gradientTop = kGoldTop;
  disc->outlineWidth = 6;
  disc->outlineColor = Color::White();
  disc->shadow = {Color(0, 0, 0, 90), {0, -6}, 18, 0};
  disc->raycastTarget = false;
  Icon(look, "Icon", "emoji:💰", {0.5f, 0.5f}, {0, 12}, {90, 90});
  Node* x2 = Ui(look, "X2");
  Place(x2, {0.5f, 0}, {0, -8}, {110, 50});
  Panel(x2, kPink, 25, Color(0, 0, 0, 60), 8);
  Label(x2, "Text", "x2", 34, Color::White(), TextAnchor::MiddleCenter, true);
  Node* x4 = Ui(look, "X4");
  Place(x4, {0.5f, 0}, {0, -8}, {110, 50});
  Panel(x4, kPurple, 25, Color(0, 0, 0, 60), 8);
  Label(x4, "Text", "x4", 34, Color::White(), TextAnchor::MiddleCenter, true);
  auto* coins = booster->AddComponent<CoinsBoosterButton>();
  coins->x2Part = x2;
  coins->x4Part = x4;
  coins->content = look;
  w->coinsBoosterButton = coins;
}
