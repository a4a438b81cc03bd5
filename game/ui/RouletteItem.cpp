/*
 * Builds the cells that show chest rewards and fills them with a reward's picture and amount.
 * Create assembles card, glow, icon, label and animator and keeps the pointers that SetItem and
 * Light use later. SetItem can then be called again and again to reuse the cell for another
 * reward. The card colour comes from a static flag shared by every cell, so it follows the order
 * of SetItem calls and not a cell's place in the strip.
 */
#include "game/ui/RouletteItem.h"

#include "engine/render/AnimationClip.h"
#include "engine/scene/Node.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/GameSettings.h"
#include "game/config/Reward.h"
#include "game/core/Core.h"
#include "game/numbers/NUtils.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIText.h"

using namespace engine;
using namespace UIStyle;

std::string RouletteItem::NumberText(const ChestItem& item) {
  switch (item.type) {
    case RewardType::MoneyHard:
      return item.value.ToString();
    case RewardType::MoneySoftBySoftSpeed: {
      // The stored value is a multiple of the current income. A speed of zero counts as 1, so a
      // value of 50 is formatted as 50 and not as nothing; at a speed of 20 it is formatted as
      // 1000.
      BigInt speed = UIHooks::Get().CallMoneySoftSpeed();
      if (speed.IsZero()) speed = BigInt(1);
      return NUtils::FormatMoney(item.value * speed);
    }
    case RewardType::RandomCreatureFromCurrentEpoch:
      return UIText::Get("random_monster");
    case RewardType::BoosterIncomeX4:
    case RewardType::BoosterCreaturesDiscount:
      // valueInt holds seconds here, and whole minutes are shown: 1800 gives 30, and 90 gives 1.
      return UIText::FillArguments("{0} {1}",
                                   {std::to_string(item.valueInt / 60), UIText::Get("minutes")});
    case RewardType::Spins:
      return "+" + std::to_string(item.valueInt);
    default:
      return item.value.IsZero() ? std::string() : item.value.ToString();
  }
}

void RouletteItem::SetItem(const ChestItem* chestItem) {
  // Only the pointer is kept, so the reward must live as long as the cell may be asked for it.
  item = chestItem;
  if (lightAnimation) lightAnimation->Play("rouletteLightHide");
  alternate_ = !alternate_;
  if (background) {
    background->color = alternate_ ? Color::Hex(0xfdf8f1) : Color::Hex(0xf1e6ff);
    background->gradientTop = Color::White();
  }
  // Null still puts the light out and flips the colour, while the icon and text keep their last
  // contents.
  if (chestItem == nullptr) return;
  if (iconImage && Core::GameSettings)
    iconImage->SetPicture(
        Core::GameSettings->Icons.GetChestRewardIcon(chestItem->type).value_or("emoji:🎁"));
  if (numberField) numberField->SetText(NumberText(*chestItem));
}

void RouletteItem::SetX(float newX) {
  x = newX;
  GetNode().GetComponent<RectTransform>()->anchoredPosition.x = x;
}

void RouletteItem::Light() {
  if (lightAnimation) lightAnimation->Play("rouletteLight");
}

RouletteItem* RouletteItem::Create(Node* parent, const std::string& name, float width) {
  Node* cell = Ui(parent, name);
  Place(cell, {0.5f, 0.5f}, {0, 0}, {width - 24, 300});
  auto* r = cell->AddComponent<RouletteItem>();
  r->background = Panel(cell, kCard, 34, Color(0, 0, 0, 60), 14);
  r->background->outlineWidth = 4;
  r->background->outlineColor = Color::Hex(0xd9c8f5);
  Node* glow = Ui(cell, "Light");
  Rt(glow)->Stretch(-10, -10, -10, -10);
  auto* g = glow->AddComponent<Image>();
  g->shape = Image::Shape::RoundedRect;
  g->cornerRadius = 42;
  // Alpha starts at 0, so the glow stays unseen until the "rouletteLight" clip raises it. The
  // clips find this node by the name "Light", so the two must change together.
  g->color = Color(255, 200, 60, 0);
  g->shadow = {Color(255, 190, 40, 160), {0, 0}, 30, 6};
  // The glow reaches 10 units past the cell on each side and must not catch presses.
  g->raycastTarget = false;
  r->iconImage = Icon(cell, "Icon", "emoji:🎁", {0.5f, 0.5f}, {0, 40}, {160, 160});
  r->numberField = Label(cell, "Number", "", 44, kInk, TextAnchor::MiddleCenter, true);
  Rt(&r->numberField->GetNode())->Stretch(14, 20, 14, 200);
  FitOneLine(r->numberField, 22);
  r->lightAnimation = cell->AddComponent<Animator>();
  AnimationClip light("rouletteLight");
  light.Alpha("Light", {{0, 0}, {0.15f, 0.6f}});
  // The cell swells to 1.12 at 0.15 s, then settles at 1.05 by 0.35 s. The hide clip has a single
  // key at time 0, so it resets both alpha and scale without a fade.
  light.Scale("", {{0, {1, 1}}, {0.15f, {1.12f, 1.12f}}, {0.35f, {1.05f, 1.05f}}}, Ease::OutQuad);
  r->lightAnimation->AddClip(light);
  AnimationClip hide("rouletteLightHide");
  hide.Alpha("Light", {{0, 0}});
  hide.Scale("", {{0, {1, 1}}});
  r->lightAnimation->AddClip(hide);
  return r;
}
