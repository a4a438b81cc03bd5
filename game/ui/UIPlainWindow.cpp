/*
 * Builds a placeholder window from its WindowEntry alone, with no state and no handlers of its
 * own. The entry's fullScreen flag picks the frame, either a stretched page with its own ribbon
 * and round close button or the shared popup frame, and both branches leave the result in card.
 * The body below is then built once on that card.
 */
#include "game/ui/UIPlainWindow.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/CloseButton.h"
#include "game/ui/UIStyle.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

void UIPlainWindow::BuildView(Node& node, const WindowEntry& entry) {
  Node* card = nullptr;
  if (entry.fullScreen) {
    auto* bg = node.AddComponent<Image>();
    bg->color = Color::Hex(0x1b2340);
    bg->gradientTop = Color::Hex(0x4b4fb8);
    // Full-screen pages leave the money bar visible above them.
    card = Ui(&node, "Panel");
    Rt(card)->Stretch(40, 60, 40, 260);
    Panel(card, kCard, 56, Color(0, 0, 0, 120), 50);
    TitleRibbon(card, entry.title, 62);
    Node* close = Ui(card, "Close");
    Place(close, {1, 1}, {-24, -36}, {96, 96});
    auto* img = close->AddComponent<Image>();
    img->shape = Image::Shape::Circle;
    img->color = kPink;
    img->gradientTop = Color::Hex(0xff7d93);
    img->outlineWidth = 5;
    img->outlineColor = Color::White();
    close->AddComponent<Button>();
    Label(close, "X", "✕", 48, Color::White(), TextAnchor::MiddleCenter, true);
    // No click handler is attached in this class, so closing is left to the CloseButton component,
    // which sits on the same node as the Button. The OK button below works the same way.
    close->AddComponent<CloseButton>();
  } else {
    card = PopupFrame(&node, {860, 860}, entry.title);
  }

  // The body: the feature's picture on a soft disc, a short line, and an OK that closes.
  Node* disc = Ui(card, "Disc");
  Place(disc, {0.5f, 0.5f}, {0, 90}, {330, 330});
  auto* d = disc->AddComponent<Image>();
  d->shape = Image::Shape::Circle;
  d->color = kCardAlt;
  // The disc is decoration, so it must not take taps.
  d->raycastTarget = false;
  // An entry without an icon leaves the disc plain.
  if (!entry.icon.empty()) Icon(disc, "Icon", entry.icon, {0.5f, 0.5f}, {0, 0}, {220, 220});
  Text* soon = KeyLabel(card, "Soon", "window_coming_soon", 40, kMuted, TextAnchor::MiddleCenter);
  Place(&soon->GetNode(), {0.5f, 0.5f}, {0, -150}, {720, 110});
  Button* ok = PillButton(card, "Ok", kGreen, kGreenTop, {360, 120}, "btn_ok", 48);
  Place(&ok->GetNode(), {0.5f, 0}, {0, 60}, {360, 120});
  ok->GetNode().AddComponent<CloseButton>();
}
