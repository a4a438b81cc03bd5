#pragma once
// UIBuilder: the small steps every screen is built from — a UI node, a rounded panel with its
// soft shadow, a label stretched over its parent, a picture, a glossy pill button with its
// caption, a label that shrinks to one line, a column of rows that scrolls, a band along the
// top of its parent. The game's window style (game/ui/UIStyle) and the engine's gallery scene
// compose their looks from these, so that a change to how a panel or a pill is drawn is made
// once. Colours, sizes and texts are the caller's; nothing here knows the game.
#include <string>
#include <string_view>

#include "engine/scene/Math.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {
class Node;
class RectTransform;
class Image;
class Text;
class Button;
class ScrollView;
}  // namespace engine

namespace engine::UIBuilder {

// The shadow under cards and panels: a soft violet-black.
inline constexpr Color kSoftShadow = Color(18, 14, 48, 110);

// A new UI node (with its RectTransform) under parent.
Node* Ui(Node* parent, std::string_view name);
RectTransform* Rt(Node* node);
// Places a node: anchor and pivot at `anchor`, offset `pos`, `size` (canvas units).
void Place(Node* node, Vec2 anchor, Vec2 pos, Vec2 size);
// Anchors a node to its parent's top edge, full width less `sizeDelta.x`, `sizeDelta.y` tall,
// its top `y` above the edge (negative: below).
void AlongTop(Node* node, Vec2 sizeDelta, float y = 0);

// A rounded panel with a soft shadow on the node.
Image* Panel(Node* node, Color color, float radius, Color shadow = kSoftShadow, float blur = 36);
// A label stretched over its parent (set its rect afterwards to move it).
Text* Label(Node* parent, std::string_view name, const std::string& text, float size, Color color,
            TextAnchor align = TextAnchor::MiddleCenter, bool bold = false);
// Makes a label shrink to fit its rect on one line (long words in some languages).
void FitOneLine(Text* text, float minSize);
// An emoji or PNG picture, aspect kept, that lets taps through.
Image* Icon(Node* parent, std::string_view name, const std::string& picture, Vec2 anchor, Vec2 pos,
            Vec2 size);

// A glossy pill button of `size`: a vertical gradient from `bottom` to `top`, fully rounded
// ends and a drop shadow. It has no caption; PillCaption gives it one.
Button* PillButton(Node* parent, std::string_view name, Color bottom, Color top, Vec2 size);
// The pill's caption: node "Label", white, bold, with a faint outline, over the whole pill.
Text* PillCaption(Node* pill, const std::string& text, float fontSize);

// Makes `scroll` a vertical scroll view whose content (the ScrollView's content node,
// "Content") stacks its rows full width, `spacing` apart inside `padding`, and grows with them.
ScrollView* VerticalScroll(Node* scroll, float spacing, Padding padding);

}  // namespace engine::UIBuilder
