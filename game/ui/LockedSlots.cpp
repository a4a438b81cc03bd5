/*
 * Draws dim padlock discs and keeps each one the opposite of its paired slot: the padlock shows
 * while the slot is hidden. Refresh runs in every LateUpdate, so code that opens a slot needs no
 * call here.
 */
#include "game/ui/LockedSlots.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIStyle.h"

using namespace UIStyle;

engine::Node* LockedSlots::BuildPadlock(engine::Node* row, const char* name) {
  engine::Node* slot = Ui(row, std::string(name) + "Locked");
  Rt(slot)->sizeDelta = {180, 220};
  engine::Node* disc = Ui(slot, "Disc");
  Place(disc, {0.5f, 1}, {0, -6}, {160, 160});
  auto* img = disc->AddComponent<engine::Image>();
  img->shape = engine::Image::Shape::Circle;
  img->color = engine::Color(255, 255, 255, 22);
  img->outlineWidth = 4;
  img->outlineColor = engine::Color(255, 255, 255, 40);
  img->raycastTarget = false;
  engine::Image* lock = Icon(disc, "Icon", "emoji:🔒", {0.5f, 0.5f}, {0, 0}, {70, 70});
  lock->color = engine::Color(255, 255, 255, 110);
  lock->raycastTarget = false;
  slot->SetActive(false);
  return slot;
}

void LockedSlots::Refresh() {
  for (auto& [slot, padlock] : slots) {
    if (!slot || !padlock) continue;
    // ActiveSelf reads the slot's own flag, so hiding the whole bar does not make an open slot
    // count as locked.
    const bool locked = !slot->ActiveSelf();
    // SetActive is called only on a change, as this runs every frame.
    if (padlock->ActiveSelf() != locked) padlock->SetActive(locked);
  }
}
