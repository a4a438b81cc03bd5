/*
 * Decides how a chest may be opened and leads on to the roulette window. A stored preference
 * chooses between the free button and the video button; both ways hide this window, show the
 * reward window and report how the chest was opened. Closing instead hides the flying chest and
 * schedules the next one. No reward is drawn or given here.
 */
#include "game/ui/UIChestOpen.h"

#include "engine/io/Preferences.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Core.h"
#include "game/state/StateServices.h"
#include "game/ui/ChestButton.h"
#include "game/ui/ChestItemUI.h"
#include "game/ui/UIAdsLoading.h"
#include "game/ui/UIChestReward.h"
#include "game/ui/UICore.h"
#include "game/ui/UIGame.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIStyle.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

namespace {

// The hook is optional, and without it the event is dropped. The text tells a free opening from
// one paid with a video.
void SendChestEvent(const std::string& how) {
  if (UIHooks::Get().SendChestEvent) UIHooks::Get().SendChestEvent(how);
}

}  // namespace

void UIChestOpen::Init() {
  if (wired_) return;
  wired_ = true;
  if (openBtn) openBtn->onClick.Add([this] { OnOpenFree(); });
  if (openAdsBtn) openAdsBtn->onClick.Add([this] { OnOpenAds(); });
  if (closeBtn) closeBtn->onClick.Add([this] { OnClose(); });
}

void UIChestOpen::Show() {
  // Wires the buttons here as well, so the window works even if nobody called Init before; the
  // flag makes a repeated call harmless.
  Init();
  // Already open: the spin, reward or draw in progress stays as it is.
  if (Active()) return;
  // Only the key's presence counts, not its value. It picks exactly one of the two buttons, which
  // lie on the same spot.
  const bool freeOpened = StateServices::Prefs().HasKey(kFreeOpenedKey);
  if (openBtn) openBtn->GetNode().SetActive(!freeOpened);
  if (openAdsBtn) {
    openAdsBtn->GetNode().SetActive(freeOpened);
    openAdsBtn->interactable = true;
  }
  UIBase::Show();
}

void UIChestOpen::OpenReward() {
  Hide();
  if (Core::UI && Core::UI->chestReward) Core::UI->chestReward->Show();
}

// The key is written when the free chest is opened, not when the window is shown, so a player who
// closes the window still has the free chest next time.
void UIChestOpen::OnOpenFree() {
  OpenReward();
  StateServices::Prefs().SetInt(kFreeOpenedKey, 1);
  SendChestEvent("free_chest");
}

void UIChestOpen::OnOpenAds() {
  if (Core::UI == nullptr || Core::UI->adsLoading == nullptr) return;
  // Hiding, opening the reward and sending the event all wait for the callback; until it runs this
  // window stays as it is.
  Core::UI->adsLoading->ShowAds(
      [this] {
        OpenReward();
        SendChestEvent("video_ads");
      },
      "chest_open", "chest_open");
}

void UIChestOpen::OnClose() {
  Hide();
  if (Core::UI && Core::UI->game && Core::UI->game->chestButton) {
    Core::UI->game->chestButton->SetActive(false);
    // The button is hidden first and then told to return after 30 minutes. Only closing does this
    // here; the opening paths leave the chest button to the reward window.
    Core::UI->game->chestButton->ShowAfterNMinutes(30);
  }
}

void UIChestOpen::BuildView(Node& node, const WindowEntry& entry) {
  auto* w = node.GetComponent<UIChestOpen>();
  // The entry's title wins; the default key is used when it is empty.
  Node* panel =
      PopupFrame(&node, {900, 1180}, entry.title.empty() ? "chest_title" : entry.title, false);
  // The close button says no to this chest (the next one comes later).
  Node* close = Ui(panel, "Close");
  Place(close, {1, 1}, {-24, -36}, {96, 96});
  auto* ci = close->AddComponent<Image>();
  ci->shape = Image::Shape::Circle;
  ci->color = kPink;
  ci->gradientTop = Color::Hex(0xff7d93);
  ci->outlineWidth = 5;
  ci->outlineColor = Color::White();
  w->closeBtn = close->AddComponent<Button>();
  Label(close, "X", "✕", 48, Color::White(), TextAnchor::MiddleCenter, true);

  Node* glow = Ui(panel, "Glow");
  Place(glow, {0.5f, 1}, {0, -200}, {380, 380});
  auto* g = glow->AddComponent<Image>();
  g->shape = Image::Shape::Circle;
  g->color = Color::Hex(0xfff0c2);
  g->gradientTop = Color::Hex(0xffd96b);
  g->raycastTarget = false;
  Icon(glow, "Chest", "emoji:🧰", {0.5f, 0.5f}, {0, 0}, {260, 260});
  Text* text = KeyLabel(panel, "Text", "chest_open_text", 40, kInk, TextAnchor::MiddleCenter);
  Place(&text->GetNode(), {0.5f, 1}, {0, -610}, {760, 100});

  // What a chest may hold, as ranges over the chest table.
  Node* ranges = Ui(panel, "Ranges");
  Place(ranges, {0.5f, 1}, {0, -700}, {800, 150});
  struct Kind {
    RewardType type;
    const char* icon;
  };
  // The order is the order on screen, from left to right. Each type goes to its cell's
  // ChestItemUI, and the icon is only the picture above it.
  const Kind kinds[] = {{RewardType::MoneyHard, "emoji:💎"},
                        {RewardType::MoneySoftBySoftSpeed, "emoji:💰"},
                        {RewardType::BoosterIncomeX4, "emoji:⚡"}};
  // Three cells 250 wide at a step of 270 have their centres at -270, 0 and 270. They reach from
  // -395 to 395, which fits the row's 800 and leaves gaps of 20.
  float x = -270;
  for (const Kind& k : kinds) {
    Node* cell = Ui(ranges, std::string("Range") + std::to_string(static_cast<int>(k.type)));
    Place(cell, {0.5f, 0.5f}, {x, 0}, {250, 150});
    Panel(cell, kCardAlt, 30, Color(0, 0, 0, 30), 10);
    Icon(cell, "Icon", k.icon, {0.5f, 1}, {0, -8}, {80, 80});
    Text* t = Label(cell, "Number", "", 34, kInk, TextAnchor::MiddleCenter, true);
    // The 90 at the top clears the icon, which is 80 high and starts 8 below the edge, so it ends
    // at 88.
    Rt(&t->GetNode())->Stretch(10, 8, 10, 90);
    FitOneLine(t, 20);
    auto* label = cell->AddComponent<ChestItemUI>();
    // The label is left empty above; the component gets the reward type and the text field it
    // belongs to.
    label->type = k.type;
    label->numberField = t;
    x += 270;
  }

  Button* open = PillButton(panel, "Open", kGreen, kGreenTop, {520, 140}, "btn_open", 54);
  Place(&open->GetNode(), {0.5f, 0}, {0, 70}, {520, 140});
  w->openBtn = open;
  Button* ads = PillButton(panel, "OpenAds", kPurple, kPurpleTop, {520, 140});
  // Placed exactly over the free button, since Show activates only one of them.
  Place(&ads->GetNode(), {0.5f, 0}, {0, 70}, {520, 140});
  Icon(&ads->GetNode(), "Video", "emoji:🎬", {0, 0.5f}, {26, 0}, {90, 90});
  Text* adsText = KeyLabel(&ads->GetNode(), "Label", "btn_open", 54, Color::White(),
                           TextAnchor::MiddleCenter, true);
  Rt(&adsText->GetNode())->Stretch(120, 0, 30, 0);
  adsText->outlineWidth = 2;
  adsText->outlineColor = Color(0, 0, 0, 60);
  FitOneLine(adsText, 30);
  w->openAdsBtn = ads;
}
