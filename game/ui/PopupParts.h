#pragma once
// Pieces the event and battle popups share: the big picture on a soft disc, a wrapped line of
// text, and a pill with a currency picture and an amount.
#include <string>
#include <string_view>

#include "engine/scene/Math.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace PopupParts {

// A disc of `diameter` centred at `pos` (from the card's centre) with a picture on it.
engine::Image* PictureDisc(engine::Node* card, const std::string& picture, engine::Vec2 pos,
                           float diameter, engine::Color disc);
// A text in the card's ink, centred at `pos`, wrapped in `size`.
engine::Text* Line(engine::Node* card, std::string_view name, std::string_view key,
                   engine::Vec2 pos, engine::Vec2 size, float fontSize);
// A dark pill centred at `pos` with a picture on its left and a bold amount; returns the
// amount's label and sets `icon` to the picture.
engine::Text* AmountPill(engine::Node* card, std::string_view name, engine::Vec2 pos,
                         engine::Vec2 size, engine::Image*& icon);

}  // namespace PopupParts
