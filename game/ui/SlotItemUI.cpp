/*
 * Holds the two pictures of a reel cell and turns the reel's state into their position, size and
 * opacity. The reel changes y directly, and the new height reaches the screen at the next Apply.
 */
#include "game/ui/SlotItemUI.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIStyle.h"

using namespace engine;

void SlotItemUI::SetSymbol(SlotItem s, const std::string& picture) {
  symbol = s;
  // An empty picture changes the symbol alone; both images keep what they showed before.
  if (picture.empty()) return;
  if (item) item->SetPicture(picture);
  if (blurItem) blurItem->SetPicture(picture);
}

void SlotItemUI::Apply(float x, float size, bool spinning, float blur, float blurOffset) {
  auto* rt = GetNode().GetComponent<RectTransform>();
  rt->anchoredPosition = {x, y};
  rt->sizeDelta = {size, size};
  if (item) {
    // The sharp picture fades as blur grows but keeps at least 0.4 of its opacity: blur 0.3 gives
    // alpha 178, blur 0.9 gives 102. At rest it is fully opaque.
    item->color.a = static_cast<uint8_t>(255 * (spinning ? std::clamp(1 - blur, 0.4f, 1.0f) : 1));
  }
  if (blurItem) {
    blurItem->GetNode().SetActive(spinning);
    blurItem->color.a = static_cast<uint8_t>(255 * std::clamp(blur, 0.4f, 0.7f));
    blurItem->GetNode().GetComponent<RectTransform>()->anchoredPosition = {0, blurOffset};
  }
}

SlotItemUI* SlotItemUI::Create(Node* parent, const std::string& name) {
  Node* cell = UIStyle::Ui(parent, name);
  UIStyle::Place(cell, {0.5f, 0.5f}, {0, 0}, {150, 150});
  auto* ui = cell->AddComponent<SlotItemUI>();
  ui->blurItem = UIStyle::Icon(cell, "Blur", "emoji:🪙", {0.5f, 0.5f}, {0, 0}, {0, 0});
  UIStyle::Rt(&ui->blurItem->GetNode())->Stretch(14, 14, 14, 14);
  ui->item = UIStyle::Icon(cell, "Item", "emoji:🪙", {0.5f, 0.5f}, {0, 0}, {0, 0});
  UIStyle::Rt(&ui->item->GetNode())->Stretch(14, 14, 14, 14);
  return ui;
}
