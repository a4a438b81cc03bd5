/*
 * Shows a newly reached epoch together with its place in the chain of epochs. BuildView creates a
 * fixed set of creature pictures and chain slots, and Fill then only switches them on or off and
 * changes their pictures. Show stores the epoch's id, fills the view from the game data and opens
 * the window, so Fill depends on epochId being set. The lists of chain parts run in step, one
 * entry per slot.
 */
#include "game/ui/UINewEpoch.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/GameData.h"
#include "game/config/GameSettings.h"
#include "game/core/Core.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIText.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

namespace {
// Number of chain slots built; epochs past the twelfth in a chain are not drawn.
constexpr int kChain = 12;
}

// Needs okBtn from BuildView. The flag keeps a second call from adding the handler twice.
void UINewEpoch::Init() {
  if (wired_) return;
  wired_ = true;
  if (okBtn) okBtn->onClick.Add([this] { Hide(); });
}

// Nothing is queued here, unlike in the new-creature popup: a call while the window is open
// replaces its content with the new epoch.
void UINewEpoch::Show(int epoch) {
  epochId = epoch;
  Fill();
  UIBase::Show();
  UIHooks::Get().CallPlayUI(UISoundType::NewEpoch);
}

// Both early returns come before the first change, so with no data or an unknown epoch the view
// keeps what it had.
void UINewEpoch::Fill() {
  if (!StateServices::HasData()) return;
  const GameData& data = StateServices::Data();
  const EpochData* epoch = data.Epochs.FindById(epochId);
  if (epoch == nullptr) return;
  const GameSettings* settings = Core::GameSettings;
  auto picture = [settings](int id) -> std::string {
    if (settings)
      if (auto icon = settings->creaturesIcons.GetIcon(id)) return *icon;
    return "emoji:🥚";
  };
  // The sprite depends on the current planet as well as on the epoch. White leaves a found sprite
  // in its own colours; without one the frame becomes a plain purple panel.
  if (epochImage) {
    epochImage->sprite = UIHooks::Get().CallEpochSprite(
        epochId, StateServices::Player().PlanetsSave.currentPlanetId);
    epochImage->color = epochImage->sprite ? Color::White() : kPurple;
  }
  // Every picture is hidden first because the two layouts below use different slots; otherwise the
  // large creature of a single-creature epoch could stay on top of the next epoch's three.
  for (Image* slot : creaturesImages) slot->GetNode().SetActive(false);
  const auto& creatures = epoch->creatures;
  // Slot 3 is the large centred picture, kept for an epoch with one creature. Otherwise slots 0 to
  // 2 take the first creatures: two creatures fill slots 0 and 1, and five show only the first
  // three.
  if (creatures.size() == 1 && creaturesImages.size() > 3) {
    creaturesImages[3]->GetNode().SetActive(true);
    creaturesImages[3]->SetPicture(picture(creatures[0]));
  } else {
    for (size_t k = 0; k < 3 && k < creatures.size() && k < creaturesImages.size(); ++k) {
      creaturesImages[k]->GetNode().SetActive(true);
      creaturesImages[k]->SetPicture(picture(creatures[k]));
    }
  }
  if (epochNameField) epochNameField->SetText(UIText::Get(epoch->epochName));

  const std::vector<int> chain = data.Epochs.GetEpochsList(epochId);
  // Position of this epoch in its chain. For the chain 1, 2, 5, 7 and epoch 5 it is 2: slots 0 to
  // 2 are lit, slot 2 also gets the star and the glow, slot 3 stays plain and the rest are hidden.
  // If the epoch were not in the list, the position would equal the chain's length, and all the
  // epochs shown would be lit with none glowing.
  const size_t a =
      static_cast<size_t>(std::find(chain.begin(), chain.end(), epochId) - chain.begin());
  for (size_t q = 0; q < chainSlots.size(); ++q) {
    // A slot is hidden both past the end of the chain and when an id in the chain has no data. Its
    // parts can then be left alone, since they are children of the hidden slot.
    const EpochData* e = q < chain.size() ? data.Epochs.FindById(chain[q]) : nullptr;
    chainSlots[q]->SetActive(e != nullptr);
    if (e == nullptr) continue;
    // An epoch is pictured by its first creature; the check is needed because front() on an empty
    // list is undefined.
    if (!e->creatures.empty()) creatureIconsImages[q]->SetPicture(picture(e->creatures.front()));
    // A later epoch loses its icon, backing and tick-side marker, which leaves the plain disc and
    // the small grey dot.
    creatureIconsImages[q]->GetNode().SetActive(q <= a);
    markersSimple[q]->SetActive(q > a);
    markersActive[q]->SetActive(q == a);
    epochLights[q]->SetActive(q == a);
    // On for the current epoch as well, so its slot has both this green dot and the larger star.
    markersUnlocked[q]->SetActive(q <= a);
    epochBg[q]->SetActive(q <= a);
    epochImages[q]->SetActive(q <= a);
  }
}

// Fills the component's pointers and lists, so it has to run before Init and Fill can do their
// work. The component must already be on the node.
void UINewEpoch::BuildView(Node& node, const WindowEntry& entry) {
  (void)entry;
  auto* w = node.GetComponent<UINewEpoch>();
  Node* panel = PopupFrame(&node, {960, 1300}, "new_epoch_title", false);

  // The epoch's own picture, its first creatures standing on it.
  Node* picture = Ui(panel, "EpochImage");
  Place(picture, {0.5f, 1}, {0, -130}, {820, 520});
  auto* frame = picture->AddComponent<Image>();
  frame->shape = Image::Shape::RoundedRect;
  frame->cornerRadius = 40;
  frame->color = kPurple;
  frame->outlineWidth = 6;
  frame->outlineColor = Color::White();
  frame->raycastTarget = false;
  w->epochImage = frame;
  // The first three spots are for a group, with the middle one a little higher; the fourth is for
  // a creature shown alone, at 300 instead of 220.
  const Vec2 spots[4] = {{-250, -60}, {0, -20}, {250, -60}, {0, -40}};
  for (int k = 0; k < 4; ++k) {
    Image* c = Icon(picture, "Creature" + std::to_string(k), "emoji:🥚", {0.5f, 0.5f}, spots[k],
                    {k == 3 ? 300.0f : 220.0f, k == 3 ? 300.0f : 220.0f});
    c->raycastTarget = false;
    w->creaturesImages.push_back(c);
  }

  Text* name = Label(panel, "Name", "", 62, kInk, TextAnchor::MiddleCenter, true);
  Place(&name->GetNode(), {0.5f, 1}, {0, -690}, {860, 90});
  FitOneLine(name, 30);
  w->epochNameField = name;
  Text* text = KeyLabel(panel, "Text", "new_epoch_text", 36, kMuted);
  Place(&text->GetNode(), {0.5f, 1}, {0, -770}, {860, 60});
  FitOneLine(text, 20);

  // The chain of epochs: a small disc per epoch with a marker below.
  Node* chain = Ui(panel, "Chain");
  Place(chain, {0.5f, 1}, {0, -840}, {900, 150});
  auto* h = chain->AddComponent<HorizontalLayoutGroup>();
  h->spacing = 4;
  h->childAlignment = TextAnchor::MiddleCenter;
  for (int q = 0; q < kChain; ++q) {
    Node* slot = Ui(chain, "Epoch" + std::to_string(q));
    Rt(slot)->sizeDelta = {72, 140};
    // The glow is 96 wide behind a disc of 72, which leaves a rim of (96 - 72) / 2 = 12 on each
    // side.
    Node* light = Ui(slot, "Light");
    Place(light, {0.5f, 1}, {0, 12}, {96, 96});
    auto* l = light->AddComponent<Image>();
    l->shape = Image::Shape::Circle;
    l->color = kGold.WithAlpha(0.55f);
    l->raycastTarget = false;
    // Not stored in the component, as Fill has no need to switch it: it is the part that a slot
    // not yet reached still shows.
    Node* plain = Ui(slot, "Plain");
    Place(plain, {0.5f, 1}, {0, 0}, {72, 72});
    auto* p = plain->AddComponent<Image>();
    p->shape = Image::Shape::Circle;
    p->color = Color::Hex(0xe4dcf5);
    p->raycastTarget = false;
    Node* bg = Ui(slot, "Bg");
    Place(bg, {0.5f, 1}, {0, 0}, {72, 72});
    auto* b = bg->AddComponent<Image>();
    b->shape = Image::Shape::Circle;
    b->color = Color::White();
    b->outlineWidth = 4;
    b->outlineColor = kGold;
    b->raycastTarget = false;
    // This disc goes into epochImages; despite that name the list holds plain cream backings for
    // the icons, not pictures of epochs.
    Node* img = Ui(slot, "Reached");
    Place(img, {0.5f, 1}, {0, -6}, {60, 60});
    auto* r = img->AddComponent<Image>();
    r->shape = Image::Shape::Circle;
    r->color = Color::Hex(0xfff3d6);
    r->raycastTarget = false;
    Image* icon = Icon(slot, "Icon", "emoji:🥚", {0.5f, 1}, {0, -8}, {56, 56});
    icon->raycastTarget = false;
    Node* simple = Ui(slot, "Simple");
    Place(simple, {0.5f, 0}, {0, 26}, {18, 18});
    auto* s = simple->AddComponent<Image>();
    s->shape = Image::Shape::Circle;
    s->color = Color::Hex(0xcfc6e4);
    s->raycastTarget = false;
    Node* unlocked = Ui(slot, "Unlocked");
    Place(unlocked, {0.5f, 0}, {0, 20}, {30, 30});
    auto* u = unlocked->AddComponent<Image>();
    u->shape = Image::Shape::Circle;
    u->color = kGreen;
    u->raycastTarget = false;
    Node* active = Ui(slot, "Active");
    Place(active, {0.5f, 0}, {0, 6}, {60, 60});
    Icon(active, "Star", "emoji:⭐", {0.5f, 0.5f}, {0, 0}, {56, 56})->raycastTarget = false;
    // Fill checks its index only against chainSlots and uses it in the other seven lists, so a
    // part added to the slot needs its own push here on every pass.
    w->chainSlots.push_back(slot);
    w->creatureIconsImages.push_back(icon);
    w->markersSimple.push_back(simple);
    w->markersActive.push_back(active);
    w->markersUnlocked.push_back(unlocked);
    w->epochImages.push_back(img);
    w->epochBg.push_back(bg);
    w->epochLights.push_back(light);
  }

  Button* ok = PillButton(panel, "Ok", kGreen, kGreenTop, {380, 124}, "btn_ok", 50);
  Place(&ok->GetNode(), {0.5f, 0}, {0, 60}, {380, 124});
  w->okBtn = ok;
}
