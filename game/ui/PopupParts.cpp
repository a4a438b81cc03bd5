/*
 * Builds small groups of nodes under a popup's card, all placed from its centre. Each function
 * returns the part a caller is likely to change later, the picture or the label, and not the node
 * that holds it.
 */
#include "game/ui/PopupParts.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIStyle.h"

using namespace engine;
using namespace UIStyle;

namespace PopupParts {

Image* PictureDisc(Node* card, const std::string& picture, Vec2 pos, float diameter, Color disc) {
  Node* d = Ui(card, "Disc");
  Place(d, {0.5f, 0.5f}, pos, {diameter, diameter});
  auto* img = d->AddComponent<Image>();
  img->shape = Image::Shape::Circle;
  img->color = disc;
  img->gradientTop = Color::White();
  // The disc is decoration, so it must not catch taps meant for what lies behind it.
  img->raycastTarget = false;
  // At a diameter of 100 the picture is a 66 square with a diagonal of about 93, so even its
  // corners stay inside the disc.
  return Icon(d, "Icon", picture, {0.5f, 0.5f}, {0, 0}, {diameter * 0.66f, diameter * 0.66f});
}

Text* Line(Node* card, std::string_view name, std::string_view key, Vec2 pos, Vec2 size,
           float fontSize) {
  Text* t = KeyLabel(card, name, key, fontSize, kInk, TextAnchor::MiddleCenter);
  Place(&t->GetNode(), {0.5f, 0.5f}, pos, size);
  return t;
}

Text* AmountPill(Node* card, std::string_view name, Vec2 pos, Vec2 size, Image*& icon) {
  Node* pill = Ui(card, name);
  Place(pill, {0.5f, 0.5f}, pos, size);
  // A corner radius of half the height makes the ends fully round.
  Panel(pill, kBar, size.y / 2, Color(0, 0, 0, 60), 16);
  icon = Icon(pill, "Icon", "emoji:💎", {0, 0.5f}, {8, 0}, {size.y, size.y});
  Text* t =
      Label(pill, "Amount", "0", size.y * 0.5f, Color::White(), TextAnchor::MiddleCenter, true);
  // The left inset clears the icon: a pill 60 high gives 68, the icon's width plus its offset of
  // 8.
  Rt(&t->GetNode())->Stretch(size.y + 8, 0, 24, 0);
  FitOneLine(t, size.y * 0.28f);
  return t;
}

}  // namespace PopupParts
