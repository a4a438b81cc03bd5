// The look of an upgrade row: the upgrade's picture on a disc, its name and what it does, the
// values now and next, and on the right either the buy button, the running step's timer with its
// two skip buttons, what the next step still needs, or the "max" mark.
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UpgradeItem.h"

using namespace engine;
using namespace UIStyle;

namespace {

// The switch has no default label, so a compiler can warn about a kind that is not listed; such a
// kind gets the arrow returned after it.
const char* Picture(UpgradeType type) {
  switch (type) {
    case UpgradeType::BubbleTime:
    case UpgradeType::EventBubbleTime:
      return "emoji:⏱️";
    case UpgradeType::MoneyBox:
      return "emoji:🐷";
    case UpgradeType::Magnet:
      return "emoji:🧲";
    case UpgradeType::MergeBonus:
    case UpgradeType::TapChallengeMergeBonus:
      return "emoji:💎";
    case UpgradeType::BubbleCreature:
      return "emoji:🥚";
    case UpgradeType::PlayerDamage:
      return "emoji:⚔️";
    case UpgradeType::EventBubbleMaxCharge:
      return "emoji:🔋";
    case UpgradeType::EnemiesLevel:
      return "emoji:👾";
  }
  return "emoji:⬆️";
}

// Starts empty, since UpgradeItem writes the text through the path of the node. The dark outline
// sets the white letters off from the coloured buttons.
Text* OutlinedLabel(Node* parent, std::string_view name, float size) {
  Text* t = Label(parent, name, "", size, Color::White(), TextAnchor::MiddleCenter, true);
  t->outlineWidth = 2;
  t->outlineColor = Color(0, 0, 0, 60);
  return t;
}

// A buy button: the currency's picture and the price in "Text".
Button* BuyButton(Node* parent, const char* name, const char* picture, Color bottom, Color top,
                  Vec2 size) {
  Button* b = PillButton(parent, name, bottom, top, size);
  // A provisional spot in the centre: Build places the button again in the row's right column.
  Place(&b->GetNode(), {0.5f, 0.5f}, {0, 0}, size);
  Icon(&b->GetNode(), "Icon", picture, {0, 0.5f}, {12, 0}, {size.y * 0.7f, size.y * 0.7f});
  Text* price = OutlinedLabel(&b->GetNode(), "Text", 45);
  // The left inset follows the icon's size. At a height of 116 the icon is 81.2 wide and starts at
  // 12, so it ends at 93.2, and the price begins at 95.2.
  Rt(&price->GetNode())->Stretch(size.y * 0.7f + 14, 0, 18, 0);
  FitOneLine(price, 22);
  return b;
}

}  // namespace

// Creates the nodes under the names FindParts looks up. Value, price and condition texts start
// empty and no part is switched off here: Init and UpdateUI must run before the row shows anything
// meaningful.
UpgradeItem* UpgradeItem::Build(Node& parent, UpgradeType type) {
  Node* row = Ui(&parent, "Upgrade-" + EnumName(type));
  auto* le = row->AddComponent<LayoutElement>();
  // The insets and offsets below are worked out for this height; changing it means checking them
  // again.
  le->preferredHeight = 300;
  Panel(row, kCardAlt, 40, Color(60, 40, 120, 50), 16);

  Node* disc = Ui(row, "Disc");
  Place(disc, {0, 0.5f}, {24, 0}, {180, 180});
  auto* d = disc->AddComponent<Image>();
  d->shape = Image::Shape::Circle;
  d->color = Color::White();
  d->gradientTop = Color::Hex(0xe8e0ff);
  d->outlineWidth = 5;
  d->outlineColor = kPurpleTop;
  // Decoration only, so it must not catch presses.
  d->raycastTarget = false;
  Icon(disc, "Icon", Picture(type), {0.5f, 0.5f}, {0, 0}, {120, 120});

  Text* name =
      KeyLabel(row, "Name", "upgrade_" + EnumName(type), 42, kInk, TextAnchor::UpperLeft, true);
  // The text column starts at 228: the disc ends at 24 + 180 = 204, and 24 more are left as a gap.
  Rt(&name->GetNode())->Stretch(228, 0, 24, 22);
  FitOneLine(name, 24);
  Text* desc = KeyLabel(row, "Description", "upgrade_" + EnumName(type) + "_desc", 28, kMuted,
                        TextAnchor::UpperLeft);
  // At a row height of 300 this leaves a band from 110 to 220 above the bottom edge, with the
  // values below it. The right inset of 380 clears the column there, which takes 340 + 24 = 364.
  Rt(&desc->GetNode())->Stretch(228, 110, 380, 80);
  desc->bestFit = true;
  desc->minSize = 18;
  desc->maxSize = 28;
  Text* values =
      Label(row, "Text-values", "", 40, Color::Hex(0xd08a00), TextAnchor::MiddleLeft, true);
  Rt(&values->GetNode())->Stretch(228, 22, 380, 200);
  FitOneLine(values, 22);

  // The right column (340 x 170 in the bottom right corner) holds one of: a buy button, the
  // timer with the skip buttons, the conditions, the max mark. The parts sit right under the row,
  // where the row looks for them.
  const Vec2 corner{-24, 22};
  const Vec2 column{340, 170};
  const Vec2 buy{320, 116};
  // Centres the button in the column: x is -24 - (340 - 320) / 2 = -34 and y is 22 + (170 - 116) /
  // 2 = 49.
  const Vec2 buyAt{corner.x - (column.x - buy.x) / 2, corner.y + (column.y - buy.y) / 2};
  // Both buy buttons lie on the same spot, which works because UpdateUI shows at most one of them.
  Place(&BuyButton(row, "Button-purchase soft", "emoji:🪙", kGreen, kGreenTop, buy)->GetNode(),
        {1, 0}, buyAt, buy);
  Place(&BuyButton(row, "Button-purchase hard", "emoji:💎", kBlue, kBlueTop, buy)->GetNode(), {1, 0},
        buyAt, buy);

  Node* timer = Ui(row, "Timer");
  Place(timer, {1, 0}, corner, column);
  Node* clock = Ui(timer, "Clock");
  Place(clock, {0.5f, 1}, {0, 0}, {340, 66});
  Panel(clock, kBar, 33, Color(0, 0, 0, 40), 10);
  Icon(clock, "Icon", "emoji:⏳", {0, 0.5f}, {10, 0}, {48, 48});
  // A child of the timer and not of the clock bar, because the row looks for "Timer/Text".
  Text* left = Label(timer, "Text", "", 34, Color::White(), TextAnchor::MiddleCenter, true);
  // Shifted right by 26 to clear the hourglass: the icon ends at 58 and the text runs from 66 to
  // 326.
  Place(&left->GetNode(), {0.5f, 1}, {26, 0}, {260, 66});
  FitOneLine(left, 20);
  // The two skip buttons fill the column's width: 196 + 134 = 330 of 340, leaving 10 between them.
  // Their 92 and the clock's 66 make 158 of its 170 in height.
  const Vec2 skipAds{196, 92};
  const Vec2 skip{134, 92};
  Button* ads = PillButton(timer, "Button-purchase soft", kPurple, kPurpleTop, skipAds);
  Place(&ads->GetNode(), {0, 0}, {0, 0}, skipAds);
  Icon(&ads->GetNode(), "Icon", "emoji:🎬", {0, 0.5f}, {8, 0}, {50, 50});
  Text* adsText = OutlinedLabel(&ads->GetNode(), "Text", 34);
  Rt(&adsText->GetNode())->Stretch(58, 0, 10, 0);
  FitOneLine(adsText, 18);
  Button* gems = PillButton(timer, "Button-purchase hard", kBlue, kBlueTop, skip);
  Place(&gems->GetNode(), {1, 0}, {0, 0}, skip);
  Icon(&gems->GetNode(), "Icon", "emoji:💎", {0, 0.5f}, {8, 0}, {50, 50});
  Text* gemsText = OutlinedLabel(&gems->GetNode(), "Text", 45);
  Rt(&gemsText->GetNode())->Stretch(56, 0, 10, 0);
  FitOneLine(gemsText, 20);

  Node* bad = Ui(row, "BadConditions");
  Place(bad, {1, 0}, corner, column);
  Panel(bad, Color::Hex(0xfbe3e8), 30, Color(0, 0, 0, 0), 0);
  Icon(bad, "Lock", "emoji:🔒", {0, 0.5f}, {12, 0}, {60, 60});
  Node* layout = Ui(bad, "Layout");
  Rt(layout)->Stretch(80, 8, 12, 8);
  auto* v = layout->AddComponent<VerticalLayoutGroup>();
  v->spacing = 4;
  v->childControlWidth = true;
  v->childControlHeight = true;
  v->childForceExpandWidth = true;
  v->childForceExpandHeight = true;
  // FindParts relies on these names: UpdateUI writes the missing creature into Text-1 and the
  // missing level into Text-2. With both shown, each gets (154 - 4) / 2 = 75 of the height, and
  // longer texts shrink down to 16.
  for (const char* lineName : {"Text-1", "Text-2"}) {
    Text* line =
        Label(layout, lineName, "", 28, Color::Hex(0xc0304f), TextAnchor::MiddleLeft, true);
    line->bestFit = true;
    line->minSize = 16;
    line->maxSize = 28;
  }

  const Vec2 maxSize{240, 96};
  Node* max = Ui(row, "Max");
  // Centred in the column like the buy buttons, here at x = -74 and y = 59.
  Place(max, {1, 0}, {corner.x - (column.x - maxSize.x) / 2, corner.y + (column.y - maxSize.y) / 2},
        maxSize);
  Panel(max, kGold, 48, Color(0, 0, 0, 50), 12)->gradientTop = kGoldTop;
  Text* maxText =
      KeyLabel(max, "Text", "upgrade_max", 44, Color::White(), TextAnchor::MiddleCenter, true);
  maxText->outlineWidth = 3;
  maxText->outlineColor = Color(150, 90, 0, 160);
  FitOneLine(maxText, 22);

  Node* attention = Badge(row, "Attention");
  Place(attention, {0, 1}, {170, -20}, {52, 52});

  // Added last, so that the parts exist when the component looks for them. The kind is set only
  // afterwards, so Awake must not depend on upgradeType; Init is the one that reads it.
  auto* item = row->AddComponent<UpgradeItem>();
  item->upgradeType = type;
  return item;
}
