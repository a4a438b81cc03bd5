/*
 * Builds the shared pieces of the interface, each as a small node tree under a given parent.
 * Captions given as a localization key go through Translated, which ties them to the text table,
 * while Label shows its text as it is. Larger pieces are made from smaller ones: PopupFrame calls
 * TitleRibbon, which calls KeyLabel. The functions keep no state of their own, but the node names
 * they set matter, since windows look up children such as Close by name.
 */
#include "game/ui/UIStyle.h"

#include "engine/render/AnimationClip.h"
#include "engine/scene/Node.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClickShield.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/services/localization/TranslateByKey.h"
#include "game/ui/CloseButton.h"
#include "game/ui/UIText.h"

using namespace engine;

namespace UIStyle {

namespace {

// Writes the localization's text for `key` on the label now and again when the label starts
// (a view built before the text table was read), in the player's language.
Text* Translated(Text* t, std::string_view key) {
  t->language = UIText::Locale();
  // The translator sits on the label's own node, so the raw pointer its callback holds belongs to
  // the same node as the callback.
  t->GetNode().AddComponent<TranslateByKey>(std::string(key),
                                            [t](const std::string& s) { t->SetText(s); });
  return t;
}

}  // namespace

Text* Label(Node* parent, std::string_view name, const std::string& text, float size, Color color,
            TextAnchor align, bool bold) {
  Text* t = UIBuilder::Label(parent, name, text, size, color, align, bold);
  t->language = UIText::Locale();
  return t;
}

Text* KeyLabel(Node* parent, std::string_view name, std::string_view key, float size, Color color,
               TextAnchor align, bool bold) {
  return Translated(UIBuilder::Label(parent, name, UIText::Get(key), size, color, align, bold),
                    key);
}

Button* PillButton(Node* parent, std::string_view name, Color bottom, Color top, Vec2 size,
                   std::string_view key, float fontSize) {
  Button* b = UIBuilder::PillButton(parent, name, bottom, top, size);
  // Without a key the button gets no caption and the caller adds its own, as the social buttons do
  // with their network names.
  if (!key.empty()) {
    Text* t = Translated(UIBuilder::PillCaption(&b->GetNode(), UIText::Get(key), fontSize), key);
    Rt(&t->GetNode())->Stretch(24, 0, 24, 0);
    FitOneLine(t, fontSize * 0.55f);
  }
  return b;
}

// Sets the size but not the position, which is left to the caller. `emoji` comes without the
// "emoji:" prefix, which is added here; the picture takes 56% of the diameter, so 56 in a button
// of 100.
Button* RoundButton(Node* parent, std::string_view name, const std::string& emoji, Color bottom,
                    Color top, float diameter, std::string_view captionKey) {
  Node* n = Ui(parent, name);
  Rt(n)->sizeDelta = {diameter, diameter};
  auto* img = n->AddComponent<Image>();
  img->shape = Image::Shape::Circle;
  img->color = bottom;
  img->gradientTop = top;
  img->outlineWidth = 6;
  img->outlineColor = Color(255, 255, 255, 220);
  img->shadow = {Color(0, 0, 0, 90), {0, -8}, 22, 0};
  auto* b = n->AddComponent<Button>();
  Icon(n, "Icon", "emoji:" + emoji, {0.5f, 0.5f}, {0, 4}, {diameter * 0.56f, diameter * 0.56f});
  if (!captionKey.empty()) {
    Node* cap = Ui(n, "Caption");
    Place(cap, {0.5f, 0}, {0, -46}, {diameter + 70, 50});
    Text* t = KeyLabel(cap, "Text", captionKey, 30, Color::White(), TextAnchor::MiddleCenter, true);
    t->outlineWidth = 3;
    t->outlineColor = Color(20, 14, 60, 220);
    FitOneLine(t, 18);
  }
  return b;
}

Node* Badge(Node* button, std::string_view name) {
  Node* n = Ui(button, name);
  Place(n, {0.88f, 0.88f}, {0, 0}, {52, 52});
  auto* img = n->AddComponent<Image>();
  img->shape = Image::Shape::Circle;
  img->color = kPink;
  img->outlineWidth = 4;
  img->outlineColor = Color::White();
  img->shadow = {Color(0, 0, 0, 80), {0, -3}, 8, 0};
  // Lets touches pass through the badge to the button it covers.
  img->raycastTarget = false;
  Label(n, "Mark", "!", 36, Color::White(), TextAnchor::MiddleCenter, true);
  auto* anim = n->AddComponent<Animator>();
  AnimationClip pulse("Pulse");
  pulse.wrap = AnimationClip::Wrap::Loop;
  pulse.Scale("", {{0, {1, 1}}, {0.45f, {1.18f, 1.18f}}, {0.9f, {1, 1}}}, Ease::InOutQuad);
  anim->AddClip(pulse);
  anim->Play("Pulse");
  n->SetActive(false);
  return n;
}

// An empty path fades the animator's own node; panelPath is relative to that node and names the
// part that grows. In PopupShow the fade ends at 0.15 s while the panel grows on to 0.32 s,
// overshooting full size because of OutBack.
void AddShowClips(Animator* anim, const std::string& panelPath) {
  AnimationClip simple("SimpleShow");
  simple.Alpha("", {{0, 0}, {0.2f, 1}});
  anim->AddClip(simple);
  AnimationClip insta("SimpleShowInsta");
  insta.Alpha("", {{0, 1}});
  anim->AddClip(insta);
  AnimationClip popup("PopupShow");
  popup.Alpha("", {{0, 0}, {0.15f, 1}});
  popup.Scale(panelPath, {{0, {0.82f, 0.82f}}, {0.32f, {1, 1}}}, Ease::OutBack);
  anim->AddClip(popup);
}

Text* TitleRibbon(Node* panel, std::string_view titleKey, float fontSize) {
  // A coloured ribbon across the top of the panel, with the title on it.
  Node* ribbon = Ui(panel, "Ribbon");
  AlongTop(ribbon, {0, 150});
  auto* rib = ribbon->AddComponent<Image>();
  rib->shape = Image::Shape::RoundedRect;
  rib->cornerRadius = 56;
  rib->color = kPurple;
  rib->gradientTop = kPurpleTop;
  rib->raycastTarget = false;
  Node* title = Ui(panel, "Title");
  // Being 270 narrower than the panel leaves 135 on each side of the centred title, more than the
  // 24 + 96 = 120 the close button takes.
  AlongTop(title, {-270, 150});  // clear of the close button in the corner
  Text* t =
      KeyLabel(title, "Text", titleKey, fontSize, Color::White(), TextAnchor::MiddleCenter, true);
  t->outlineWidth = 3;
  t->outlineColor = Color(40, 10, 90, 160);
  FitOneLine(t, 30);
  return t;
}

Node* PopupFrame(Node* window, Vec2 size, std::string_view titleKey, bool closeButton) {
  Node* backdrop = Ui(window, "Backdrop");
  Rt(backdrop)->Stretch();
  backdrop->AddComponent<ClickShield>()->color = kDim;

  Node* panel = Ui(window, "Panel");
  Place(panel, {0.5f, 0.5f}, {0, 0}, size);
  Panel(panel, kCard, 56, Color(0, 0, 0, 140), 60);

  TitleRibbon(panel, titleKey, 58);

  // A window that looks up the Close child of the returned panel, as UISocialReward does, needs
  // this branch to run.
  if (closeButton) {
    Node* close = Ui(panel, "Close");
    Place(close, {1, 1}, {-24, -36}, {96, 96});
    auto* img = close->AddComponent<Image>();
    img->shape = Image::Shape::Circle;
    img->color = kPink;
    img->gradientTop = Color::Hex(0xff7d93);
    img->outlineWidth = 5;
    img->outlineColor = Color::White();
    img->shadow = {Color(0, 0, 0, 90), {0, -5}, 12, 0};
    close->AddComponent<Button>();
    Label(close, "X", "✕", 48, Color::White(), TextAnchor::MiddleCenter, true);
    close->AddComponent<CloseButton>();
  }
  return panel;
}

Text* MoneyPill(Node* parent, std::string_view name, const std::string& picture, Vec2 anchor,
                Vec2 pos, Vec2 size) {
  Node* pill = Ui(parent, name);
  Place(pill, anchor, pos, size);
  Panel(pill, kBar, size.y / 2, Color(0, 0, 0, 60), 16);
  // The icon is 16 taller than the pill and starts 10 to its left. For a height of 80 it ends at
  // -10 + 96 = 86, exactly where the text begins with its left inset of size.y + 6, so change
  // these numbers together.
  Icon(pill, "Icon", picture, {0, 0.5f}, {-10, 0}, {size.y + 16, size.y + 16});
  Text* t =
      Label(pill, "Amount", "0", size.y * 0.56f, Color::White(), TextAnchor::MiddleCenter, true);
  Rt(&t->GetNode())->Stretch(size.y + 6, 0, 22, 0);
  FitOneLine(t, size.y * 0.3f);
  return t;
}

ScrollView* ScrollColumn(Node* panel, float bottomPadding) {
  Node* scroll = Ui(panel, "Scroll");
  // The inset of 170 at the top keeps the list below the 150 high title ribbon.
  Rt(scroll)->Stretch(24, 30, 24, 170);
  scroll->AddComponent<RectMask>()->padding = 0;
  // Invisible, but it gives touches something to land on between the entries, so a drag can begin
  // there.
  scroll->AddComponent<Image>()->color = Color::Clear();
  return UIBuilder::VerticalScroll(scroll, 18, {6, 6, 10, bottomPadding});
}

}  // namespace UIStyle
