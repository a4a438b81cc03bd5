// The look of the creature shop: a tall card with a scrolling list of rows.
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/ui/CreaturesBankItem.h"
#include "game/ui/RewardedAdsBtn.h"
#include "game/ui/TutorialMarker.h"
#include "game/ui/UICreatures.h"
#include "game/ui/UIStyle.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

namespace {

// A price button: the currency's picture and the amount.
Button* PriceButton(Node* parent, const char* name, const char* picture, Color bottom, Color top,
                    Vec2 pos, Text*& price) {
  Button* b = PillButton(parent, name, bottom, top, {230, 92});
  Place(&b->GetNode(), {1, 0.5f}, pos, {230, 92});
  Icon(&b->GetNode(), "Icon", picture, {0, 0.5f}, {10, 0}, {64, 64});
  price = Label(&b->GetNode(), "Price", "", 30, Color::White(), TextAnchor::MiddleCenter, true);
  // The inset keeps the amount clear of the currency icon, which starts at 10 and is 64 wide.
  Rt(&price->GetNode())->Stretch(70, 0, 14, 0);
  price->outlineWidth = 2;
  price->outlineColor = Color(0, 0, 0, 60);
  return b;
}

CreaturesBankItem* BuildRow(Node& parent) {
  Node* row = Ui(&parent, "Row");
  auto* le = row->AddComponent<LayoutElement>();
  // The row states its own height for the list's layout. The two price buttons need 204 of these
  // 250: each is 92 high and their centres lie 56 above and below the middle.
  le->preferredHeight = 250;
  Panel(row, kCardAlt, 40, Color(60, 40, 120, 50), 16);

  Node* disc = Ui(row, "Disc");
  Place(disc, {0, 0.5f}, {24, 0}, {190, 190});
  auto* d = disc->AddComponent<Image>();
  d->shape = Image::Shape::Circle;
  d->color = Color::White();
  d->gradientTop = Color::Hex(0xfff3d6);
  d->outlineWidth = 5;
  d->outlineColor = kGold;
  // The disc is decoration, so it must not take pointer hits.
  d->raycastTarget = false;
  Image* icon = Icon(disc, "Icon", "emoji:🥚", {0.5f, 0.5f}, {0, 0}, {130, 130});

  Text* name = Label(row, "Name", "", 42, kInk, TextAnchor::UpperLeft, true);
  // The three texts share one column. The disc ends at 24 + 190 = 214, so 236 leaves a gap of 22.
  // On the right the price buttons take 24 + 230 = 254, so 280 leaves 26.
  Rt(&name->GetNode())->Stretch(236, 0, 280, 30);
  FitOneLine(name, 24);
  Text* speed = Label(row, "Speed", "", 34, Color::Hex(0xd08a00), TextAnchor::MiddleLeft, true);
  Rt(&speed->GetNode())->Stretch(236, 0, 280, 0);
  FitOneLine(speed, 20);
  Text* bought = Label(row, "Bought", "", 30, kMuted, TextAnchor::LowerLeft);
  Rt(&bought->GetNode())->Stretch(236, 34, 280, 0);
  FitOneLine(bought, 18);

  // The component has to exist before the price buttons are made, because PriceButton writes each
  // amount label straight into its fields through the reference parameter.
  auto* item = row->AddComponent<CreaturesBankItem>();
  item->softBtn =
      PriceButton(row, "Soft", "emoji:🪙", kGreen, kGreenTop, {-24, 56}, item->softPriceField);
  item->hardBtn =
      PriceButton(row, "Hard", "emoji:💎", kBlue, kBlueTop, {-24, -56}, item->hardPriceField);
  // The ad offer sits on the picture: a free creature for a short video.
  Button* ads = PillButton(row, "Ads", kPurple, kPurpleTop, {200, 64}, "btn_free", 30);
  Place(&ads->GetNode(), {0, 0}, {20, 12}, {200, 64});
  Icon(&ads->GetNode(), "Icon", "emoji:🎬", {0, 0.5f}, {10, 0}, {48, 48});
  // Starts the caption at 60, just past the icon, which covers 10 to 58.
  Rt(ads->GetNode().FindDescendant("Label"))->Stretch(60, 0, 12, 0);
  RewardedAdsBtn::Attach(*ads);
  item->adsBtn = ads;
  item->nameField = name;
  item->softSpeedField = speed;
  item->purchasesNumberField = bought;
  item->iconImage = icon;
  // The shop hint's pointer: a finger from the left on the coins button.
  TutorialMarker* hand = TutorialMarker::Build(item->softBtn->GetNode(), "BuyTutorialHand",
                                               TutorialMarker::From::Left, {250, 112}, 125, 96);
  // The hand hangs under the coins button, so it is built after softBtn is set.
  // UICreatures::SetActiveBuyTutorial later switches this node on and off.
  item->buyTutorialHand = &hand->GetNode();
  return item;
}

}  // namespace

void UICreatures::BuildView(Node& node, const WindowEntry& entry) {
  (void)entry;
  // The window component must already be on the node, since its fields are filled in below.
  auto* w = node.GetComponent<UICreatures>();
  Node* panel = PopupFrame(&node, {1010, 1500}, "creatures_title");

  ScrollView* sv = ScrollColumn(panel);
  Node* content = &sv->content->GetNode();
  w->itemParent = content;
  // Only the recipe is stored here. The rows are made when UICreatures::Init calls it for each
  // creature, so the view has to be built before Init.
  w->itemTemplate = [](Node& parent) { return BuildRow(parent); };
}
