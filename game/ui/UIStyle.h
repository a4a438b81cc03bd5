#pragma once
// The look every window shares: the palette, rounded panels with soft shadows, labels in the
// current language, glossy pill buttons, emoji icons, badges, and the three show clips of the
// window framework ("SimpleShow", "SimpleShowInsta", "PopupShow"). Window builders compose their
// views from these so that all screens read as one game. The steps that know nothing of the game
// (a node, a panel, a picture, a pill, a one-line fit) are the engine's UIBuilder, named here too.
#include <string>
#include <string_view>

#include "engine/scene/Math.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UIBuilder.h"

namespace engine {
class Node;
class RectTransform;
class Image;
class Text;
class Button;
class Animator;
class ScrollView;
}  // namespace engine

namespace UIStyle {

// Palette: a deep violet night behind warm cream cards, candy-coloured buttons.
inline constexpr engine::Color kInk = engine::Color::Hex(0x2d2a45);
inline constexpr engine::Color kMuted = engine::Color::Hex(0x7c7892);
inline constexpr engine::Color kCard = engine::Color::Hex(0xfdf8f1);
inline constexpr engine::Color kCardAlt = engine::Color::Hex(0xf3ebff);
inline constexpr engine::Color kBar = engine::Color(24, 20, 64, 215);
inline constexpr engine::Color kShadow = engine::UIBuilder::kSoftShadow;
inline constexpr engine::Color kDim = engine::Color(10, 8, 30, 160);
inline constexpr engine::Color kGreen = engine::Color::Hex(0x34c773);
inline constexpr engine::Color kGreenTop = engine::Color::Hex(0x6fe39d);
inline constexpr engine::Color kOrange = engine::Color::Hex(0xff8a3d);
inline constexpr engine::Color kOrangeTop = engine::Color::Hex(0xffb36b);
inline constexpr engine::Color kBlue = engine::Color::Hex(0x4d7cff);
inline constexpr engine::Color kBlueTop = engine::Color::Hex(0x82a6ff);
inline constexpr engine::Color kPurple = engine::Color::Hex(0x8d5cf6);
inline constexpr engine::Color kPurpleTop = engine::Color::Hex(0xb38cff);
inline constexpr engine::Color kPink = engine::Color::Hex(0xff4d6d);
inline constexpr engine::Color kGold = engine::Color::Hex(0xffc83d);
inline constexpr engine::Color kGoldTop = engine::Color::Hex(0xffe27a);
inline constexpr engine::Color kTeal = engine::Color::Hex(0x22b8cf);
inline constexpr engine::Color kTealTop = engine::Color::Hex(0x66dcec);

using engine::UIBuilder::AlongTop;
using engine::UIBuilder::FitOneLine;
using engine::UIBuilder::Icon;
using engine::UIBuilder::Panel;
using engine::UIBuilder::Place;
using engine::UIBuilder::Rt;
using engine::UIBuilder::Ui;

// A label stretched over its parent (set its rect afterwards to move it), in the player's
// language.
engine::Text* Label(engine::Node* parent, std::string_view name, const std::string& text,
                    float size, engine::Color color,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter, bool bold = false);
// A label whose text is the localization's text for `key`, written when it starts.
engine::Text* KeyLabel(engine::Node* parent, std::string_view name, std::string_view key,
                       float size, engine::Color color,
                       engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                       bool bold = false);
// A glossy pill button with a gradient and a shadow; its label (if any) is node "Label".
engine::Button* PillButton(engine::Node* parent, std::string_view name, engine::Color bottom,
                           engine::Color top, engine::Vec2 size, std::string_view key = {},
                           float fontSize = 44);
// A round icon button for the main screen: a coloured disc with an emoji and a caption below.
engine::Button* RoundButton(engine::Node* parent, std::string_view name, const std::string& emoji,
                            engine::Color bottom, engine::Color top, float diameter,
                            std::string_view captionKey = {});
// The red "!" badge in the top right corner of a button; hidden until shown.
engine::Node* Badge(engine::Node* button, std::string_view name);
// Adds the framework's three show clips to a window's animator; panelPath is the child that
// pops (empty: the whole window).
void AddShowClips(engine::Animator* anim, const std::string& panelPath);
// The purple ribbon across the top of a panel with the window's title (a text key) on it.
engine::Text* TitleRibbon(engine::Node* panel, std::string_view titleKey, float fontSize);
// The scrolling column of a popup's rows under its title: a vertical scroll view filling the
// panel, whose content (the ScrollView's content node) stacks its rows full width and grows
// with them. bottomPadding is the room left under the last row.
engine::ScrollView* ScrollColumn(engine::Node* panel, float bottomPadding = 20);
// A popup's frame on a window node: a dimmed backdrop that swallows taps, a cream card of
// `size` centred, its title (localized key) and a round close button (with CloseButton) in the
// card's corner. Returns the card ("Panel"); the title is "Panel/Title".
engine::Node* PopupFrame(engine::Node* window, engine::Vec2 size, std::string_view titleKey,
                         bool closeButton = true);
// A coin or gem amount: icon then bold number, in a dark pill.
engine::Text* MoneyPill(engine::Node* parent, std::string_view name, const std::string& picture,
                        engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size);

}  // namespace UIStyle
