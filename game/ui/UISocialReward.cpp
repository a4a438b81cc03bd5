/*
 * Turns the window's scene data into a popup with one button per listed network, and runs that
 * popup. BuildView makes the frame and calls BuildButtons, which parses each item and throws on a
 * malformed one; Init then wires the buttons to close the window. Show resets the timer, sizes the
 * panel to the buttons offered in the current language and opens the window, after which Update
 * passes the frame time to Tick, which reveals a hidden close button.
 */
#include "game/ui/UISocialReward.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/SocialButton.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIText.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

namespace {

struct Look {
  const char* label;
  const char* emoji;
  Color bottom, top;
};

// Gives a plain blue look for None, or for a network added to the enum without a case here.
// BuildButtons rejects None before it asks.
Look LookOf(SocialButton::SocialNetworkType t) {
  using T = SocialButton::SocialNetworkType;
  switch (t) {
    case T::VK:
      return {"VK", "emoji:💬", Color::Hex(0x2787f5), Color::Hex(0x5aa7ff)};
    case T::FB:
      return {"Facebook", "emoji:👍", Color::Hex(0x1877f2), Color::Hex(0x4f9bff)};
    case T::Instagram:
      return {"Instagram", "emoji:📸", Color::Hex(0xd6249f), Color::Hex(0xfd5949)};
    case T::Line:
      return {"LINE", "emoji:💚", Color::Hex(0x06c755), Color::Hex(0x4fe08a)};
    case T::Naver:
      return {"NAVER", "emoji:🟩", Color::Hex(0x03c75a), Color::Hex(0x47dd8a)};
    case T::None:
      break;
  }
  return {"", "emoji:🌐", kBlue, kBlueTop};
}

}  // namespace

std::vector<SocialButton*> UISocialReward::BuildButtons(Node* parent, const WindowEntry& entry,
                                                        float width) {
  std::vector<SocialButton*> out;
  for (const std::string& item : entry.items) {
    std::istringstream in(item);
    std::string name, langs;
    // The starting values make an incomplete item fail the check below. For "VK" alone bonus stays
    // -1; for "VK ten Russian" the failed read sets bonus to 0 but also stops the stream, so langs
    // stays empty and the item is still refused. Reading ends at a space, so languages must be
    // joined by commas alone.
    int bonus = -1;
    in >> name >> bonus >> langs;
    const auto network = SocialButton::NetworkNamed(name);
    if (network == SocialButton::SocialNetworkType::None || bonus < 0 || langs.empty())
      throw std::runtime_error("Scenes/Preload: " + entry.className + " lists \"" + item +
                               "\"; a social button is \"NETWORK BONUS LANGUAGES\"");
    const Look look = LookOf(network);
    Button* b = PillButton(parent, name, look.bottom, look.top, {width, 124});
    Rt(&b->GetNode())->sizeDelta = {width, 124};
    Icon(&b->GetNode(), "Icon", look.emoji, {0, 0.5f}, {26, 0}, {84, 84});
    Text* label = Label(&b->GetNode(), "Label", look.label, 48, Color::White(),
                        TextAnchor::MiddleCenter, true);
    label->outlineWidth = 2;
    label->outlineColor = Color(0, 0, 0, 70);
    Node* gem = Ui(&b->GetNode(), "Bonus");
    Place(gem, {1, 0.5f}, {-20, 0}, {150, 80});
    Panel(gem, Color(0, 0, 0, 70), 40, Color::Clear(), 0);
    Icon(gem, "Gem", "emoji:💎", {0, 0.5f}, {6, 0}, {64, 64});
    Label(gem, "Amount", "+" + std::to_string(bonus), 36, Color::White(), TextAnchor::MiddleRight,
          true)
        ->GetNode()
        .GetComponent<RectTransform>()
        ->Stretch(60, 0, 14, 0);
    // A bonus of 0 is valid: the button stays and just its gem tag is hidden.
    gem->SetActive(bonus > 0);
    auto* social = b->GetNode().AddComponent<SocialButton>();
    social->network = network;
    social->hardMoneyBonus = bonus;
    std::string lang;
    std::istringstream list(langs);
    while (std::getline(list, lang, ','))
      if (!lang.empty()) social->langs.push_back(lang);
    out.push_back(social);
  }
  return out;
}

void UISocialReward::Init() {
  if (rewardField)
    rewardField->SetText(UIText::Format("social_reward", {std::to_string(kRewardInText)}));
  // The text is refreshed by each call, but the subscriptions are made once; a second set would
  // run Hide twice for one click.
  if (wired_) return;
  wired_ = true;
  for (SocialButton* b : buttons) b->onClicked.Subscribe(this, [this] { Hide(); });
}

void UISocialReward::Show(bool withCloseBtn) {
  if (closeBtn) closeBtn->SetActive(withCloseBtn);
  closeBtnTimer = 0;
  if (rewardField)
    rewardField->SetText(UIText::Format("social_reward", {std::to_string(kRewardInText)}));
  int shown = 0;
  for (SocialButton* b : buttons)
    if (b->ShownInCurrentLanguage()) ++shown;
  // A row is a 124 high button plus 20 of spacing. Two shown buttons give 600 + 288 = 888, and
  // none still reserves one row, 744.
  if (panel) Rt(panel)->sizeDelta.y = 600 + 144.0f * static_cast<float>(std::max(shown, 1));
  UIBase::Show();
}

void UISocialReward::Tick(float deltaTime) {
  closeBtnTimer += deltaTime;
  // The comparison is strict: with steps of 0.5 s the fourth tick reaches exactly 2.0 and does
  // nothing, and the fifth reveals the button.
  if (closeBtnTimer > kCloseButtonDelay && closeBtn && !closeBtn->ActiveSelf())
    closeBtn->SetActive(true);
}

void UISocialReward::Update() {
  Tick(engine::Time::DeltaTime());
}

void UISocialReward::BuildView(Node& node, const WindowEntry& entry) {
  auto* w = node.GetComponent<UISocialReward>();
  const float rows = static_cast<float>(std::max<size_t>(entry.items.size(), 1));
  Node* panel = PopupFrame(&node, {860, 620 + 144 * rows},
                           entry.title.empty() ? "social_reward_title" : entry.title);
  w->closeBtn = panel->Find("Close");
  w->panel = panel;
  Node* disc = Ui(panel, "Disc");
  Place(disc, {0.5f, 1}, {0, -160}, {220, 220});
  auto* d = disc->AddComponent<Image>();
  d->shape = Image::Shape::Circle;
  d->color = Color::Hex(0xe3ecff);
  d->raycastTarget = false;
  Icon(disc, "Icon", "emoji:💎", {0.5f, 0.5f}, {0, 0}, {150, 150});
  w->rewardField = Label(panel, "Text", "", 42, kInk, TextAnchor::MiddleCenter);
  Place(&w->rewardField->GetNode(), {0.5f, 1}, {0, -400}, {740, 120});
  Node* list = Ui(panel, "Buttons");
  // The insets take 540 + 50 = 590 of the height. Once Show has sized the panel, n buttons have 10
  // + 144n left and need 144n - 20.
  Rt(list)->Stretch(70, 50, 70, 540);
  auto* layout = list->AddComponent<VerticalLayoutGroup>();
  layout->spacing = 20;
  layout->childAlignment = TextAnchor::UpperCenter;
  w->buttons = BuildButtons(list, entry, 720);
}
