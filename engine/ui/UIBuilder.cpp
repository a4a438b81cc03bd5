/*
 * Assembles common UI pieces by adding child nodes, attaching components and filling in their
 * fields. The larger helpers are layered on the smaller ones: a pill is a panel with a button on
 * it, and its caption is a stretched label. Nothing is kept between calls, and the returned
 * component can be adjusted further by the caller.
 */
#include "engine/ui/UIBuilder.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace engine::UIBuilder {

Node* Ui(Node* parent, std::string_view name) {
  Node* n = parent->CreateChild(std::string(name));
  n->AddComponent<RectTransform>();
  return n;
}

// Place and AlongTop use the result without a check, so they need a node that has a RectTransform,
// such as one made by Ui.
RectTransform* Rt(Node* node) {
  return node->GetComponent<RectTransform>();
}

void Place(Node* node, Vec2 anchor, Vec2 pos, Vec2 size) {
  Rt(node)->Place(anchor, pos, size);
}

void AlongTop(Node* node, Vec2 sizeDelta, float y) {
  RectTransform* rt = Rt(node);
  // With both anchors at y = 1 the height is sizeDelta.y alone, and the top pivot makes a taller
  // node grow downwards.
  rt->anchorMin = {0, 1};
  rt->anchorMax = {1, 1};
  rt->pivot = {0.5f, 1};
  rt->sizeDelta = sizeDelta;
  rt->anchoredPosition = {0, y};
}

Image* Panel(Node* node, Color color, float radius, Color shadow, float blur) {
  auto* img = node->AddComponent<Image>();
  img->color = color;
  img->shape = Image::Shape::RoundedRect;
  img->cornerRadius = radius;
  img->shadow.color = shadow;
  img->shadow.blur = blur;
  img->shadow.offset = {0, -10};
  return img;
}

Text* Label(Node* parent, std::string_view name, const std::string& text, float size, Color color,
            TextAnchor align, bool bold) {
  Node* n = Ui(parent, name);
  Rt(n)->Stretch();
  auto* t = n->AddComponent<Text>();
  t->SetText(text);
  t->fontSize = size;
  t->color = color;
  t->alignment = align;
  t->bold = bold;
  return t;
}

void FitOneLine(Text* text, float minSize) {
  text->wrap = false;
  text->bestFit = true;
  // The current fontSize becomes the upper limit, so set fontSize before this call; a later change
  // to it does not move the limit.
  text->maxSize = text->fontSize;
  text->minSize = minSize;
}

Image* Icon(Node* parent, std::string_view name, const std::string& picture, Vec2 anchor, Vec2 pos,
            Vec2 size) {
  Node* n = Ui(parent, name);
  Place(n, anchor, pos, size);
  auto* img = n->AddComponent<Image>();
  img->SetPicture(picture);
  img->preserveAspect = true;
  img->raycastTarget = false;
  return img;
}

Button* PillButton(Node* parent, std::string_view name, Color bottom, Color top, Vec2 size) {
  Node* n = Ui(parent, name);
  Rt(n)->sizeDelta = size;
  // Half the height as the radius turns the ends into semicircles: a pill 100 tall gets a radius
  // of 50.
  auto* img = Panel(n, bottom, size.y / 2, Color(0, 0, 0, 70), 18);
  img->gradientTop = top;
  img->shadow.offset = {0, -8};
  return n->AddComponent<Button>();
}

Text* PillCaption(Node* pill, const std::string& text, float fontSize) {
  Text* t = Label(pill, "Label", text, fontSize, Color::White(), TextAnchor::MiddleCenter, true);
  t->outlineWidth = 2;
  t->outlineColor = Color(0, 0, 0, 60);
  return t;
}

ScrollView* VerticalScroll(Node* scroll, float spacing, Padding padding) {
  auto* sv = scroll->AddComponent<ScrollView>();
  sv->horizontal = false;
  Node* content = Ui(scroll, "Content");
  // The content starts with no height of its own; the fitter added below supplies it from the
  // rows.
  AlongTop(content, {0, 0});
  auto* v = content->AddComponent<VerticalLayoutGroup>();
  v->spacing = spacing;
  v->padding = padding;
  v->childControlWidth = true;
  v->childControlHeight = true;
  v->childForceExpandWidth = true;
  content->AddComponent<ContentSizeFitter>()->verticalFit =
      ContentSizeFitter::FitMode::PreferredSize;
  sv->content = Rt(content);
  return sv;
}

}  // namespace engine::UIBuilder
