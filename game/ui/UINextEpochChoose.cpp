/*
 * Lets the player pick one of several next epochs and hands the pick's index to a callback. Show
 * stores the callback and sets up the buttons, Choose records a pick and enables OK, and OnOk
 * closes the window before it runs the callback. Hide is the way out without a pick and throws the
 * callback away. The index means the same thing throughout: the position in the list given to
 * Show, which is also the button's position.
 */
#include "game/ui/UINextEpochChoose.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/GameData.h"
#include "game/config/GameSettings.h"
#include "game/core/Core.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIText.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

// Each handler keeps its own copy of the button's index. The buttons must exist by now, because
// wired_ blocks a second pass.
void UINextEpochChoose::Init() {
  if (wired_) return;
  wired_ = true;
  for (size_t i = 0; i < epochBtns.size(); ++i)
    if (epochBtns[i].btn) epochBtns[i].btn->onClick.Add([this, i] { Choose(static_cast<int>(i)); });
  if (okBtn) okBtn->onClick.Add([this] { OnOk(); });
}

// Resets the last choice, then sets up the buttons in two passes. Buttons are hidden in place and
// not moved together: if 4, 7 and 9 are offered and 7 is locked, buttons 0 and 2 show, and picking
// 9 gives index 2.
void UINextEpochChoose::Show(std::function<void(int index)> callback,
                             const std::vector<int>& epochs) {
  selection = -1;
  somethingChosen = false;
  onEpochSelected = std::move(callback);
  // Epochs beyond the number of buttons are not offered; Choose uses this count as its limit.
  offered_ = std::min(epochs.size(), epochBtns.size());
  const GameData* data = StateServices::HasData() ? &StateServices::Data() : nullptr;
  const PlayerData& player = StateServices::Player();
  bool anyOpen = false;
  std::vector<bool> open(offered_, false);
  // This pass has to finish first, as whether a locked epoch is shown depends on whether any of
  // the offered ones is open.
  for (size_t i = 0; i < offered_; ++i) {
    open[i] = !player.IsEpochLocked(epochs[i]);
    anyOpen = anyOpen || open[i];
  }
  for (size_t i = 0; i < epochBtns.size(); ++i) {
    EpochButton& b = epochBtns[i];
    if (i >= offered_) {
      if (b.btn) b.btn->GetNode().SetActive(false);
      continue;
    }
    const EpochData* epoch = data ? data->Epochs.FindById(epochs[i]) : nullptr;
    if (b.nameField) b.nameField->SetText(epoch ? UIText::Get(epoch->epochName) : "");
    if (b.img && epoch && !epoch->creatures.empty() && Core::GameSettings)
      if (auto icon = Core::GameSettings->creaturesIcons.GetIcon(epoch->creatures.front()))
        b.img->SetPicture(*icon);
    if (b.chosenImg) b.chosenImg->SetActive(false);
    // With every offered epoch locked they are all shown, so the player is not left with a window
    // that has nothing to pick.
    if (b.btn) b.btn->GetNode().SetActive(open[i] || !anyOpen);
  }
  if (okBtn) okBtn->interactable = false;
  UIBase::Show();
}

// May be called again before OK: the last pick wins and the ring moves to it. An index outside the
// offer changes nothing.
void UINextEpochChoose::Choose(int index) {
  if (index < 0 || static_cast<size_t>(index) >= offered_) return;
  selection = index;
  somethingChosen = true;
  for (size_t i = 0; i < epochBtns.size(); ++i)
    if (epochBtns[i].chosenImg) epochBtns[i].chosenImg->SetActive(static_cast<int>(i) == index);
  if (okBtn) okBtn->interactable = true;
}

// The callback and the index are taken into locals before the window closes, so the callback runs
// with the window already hidden and may call Show again without its new state being overwritten.
// The Active check stops a second press, since somethingChosen stays true until the next Show.
void UINextEpochChoose::OnOk() {
  if (!somethingChosen || !Active()) return;
  std::function<void(int)> callback = std::move(onEpochSelected);
  onEpochSelected = nullptr;
  const int chosen = selection;
  UIBase::Hide();
  if (callback) callback(chosen);
}

// OnOk calls the base version directly, so this override serves only the closings without a
// confirmed pick.
void UINextEpochChoose::Hide() {
  // Closed without OK: the waiting merge is dropped.
  onEpochSelected = nullptr;
  UIBase::Hide();
}

// The component must already be on the node. The number of cells made here sets the largest offer
// Show can display.
void UINextEpochChoose::BuildView(Node& node, const WindowEntry& entry) {
  (void)entry;
  auto* w = node.GetComponent<UINextEpochChoose>();
  Node* panel = PopupFrame(&node, {1000, 1060}, "next_epoch_title");
  Text* text = KeyLabel(panel, "Text", "next_epoch_text", 38, kMuted, TextAnchor::MiddleCenter);
  Place(&text->GetNode(), {0.5f, 1}, {0, -150}, {880, 110});
  text->wrap = true;

  Node* row = Ui(panel, "Epochs");
  Place(row, {0.5f, 0.5f}, {0, 10}, {930, 480});
  // The cells keep their own size because the group controls neither width nor height. Three of
  // 290 with two gaps of 24 take 918 of the 930 width.
  auto* h = row->AddComponent<HorizontalLayoutGroup>();
  h->spacing = 24;
  h->childAlignment = TextAnchor::MiddleCenter;
  h->childControlWidth = false;
  h->childControlHeight = false;
  for (int i = 0; i < 3; ++i) {
    Node* cell = Ui(row, "Epoch" + std::to_string(i));
    Rt(cell)->sizeDelta = {290, 460};
    Panel(cell, kCardAlt, 40, Color(60, 40, 120, 60), 16);
    Button* b = cell->AddComponent<Button>();
    // The ring has a clear fill, so only its green outline and the tick mark the picked cell.
    Node* chosen = Ui(cell, "Chosen");
    Rt(chosen)->Stretch(-8, -8, -8, -8);
    auto* ring = chosen->AddComponent<Image>();
    ring->shape = Image::Shape::RoundedRect;
    ring->cornerRadius = 46;
    ring->color = Color::Clear();
    ring->outlineWidth = 10;
    ring->outlineColor = kGreen;
    ring->raycastTarget = false;
    Icon(chosen, "Check", "emoji:✅", {1, 1}, {-6, -6}, {80, 80})->raycastTarget = false;
    Node* disc = Ui(cell, "Disc");
    Place(disc, {0.5f, 1}, {0, -30}, {230, 230});
    auto* d = disc->AddComponent<Image>();
    d->shape = Image::Shape::Circle;
    d->color = Color::White();
    d->gradientTop = Color::Hex(0xfff3d6);
    d->outlineWidth = 5;
    d->outlineColor = kGold;
    d->raycastTarget = false;
    Image* img = Icon(disc, "Icon", "emoji:🥚", {0.5f, 0.5f}, {0, 0}, {160, 160});
    img->raycastTarget = false;
    Text* name = Label(cell, "Name", "", 36, kInk, TextAnchor::MiddleCenter, true);
    Place(&name->GetNode(), {0.5f, 0}, {0, 40}, {260, 150});
    name->wrap = true;
    // The values follow the field order of EpochButton: button, picture, name, chosen mark.
    // Reordering that struct means changing this line too.
    w->epochBtns.push_back({b, img, name, chosen});
    chosen->SetActive(false);
  }

  Button* ok = PillButton(panel, "Ok", kGreen, kGreenTop, {380, 124}, "btn_ok", 50);
  Place(&ok->GetNode(), {0.5f, 0}, {0, 60}, {380, 124});
  w->okBtn = ok;
}
