/*
 * Builds, fills and closes the discovery popup. BuildView creates the nodes and stores pointers to
 * them in the component. Init then hooks the buttons and the hide event, and Show runs Fill before
 * the window appears. What follows a discovery is in Closed, which runs from the hide event: it
 * starts the gem's flight and schedules the payment, then acts on newEpochId and
 * socialsPopupRequest. This class only reads and clears those two fields, so they have to be set
 * before the popup closes.
 */
#include "game/ui/UINewCreature.h"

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
#include "game/ui/EpochsList.h"
#include "game/ui/UICore.h"
#include "game/ui/UIGame.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIMoneyButtons.h"
#include "game/ui/UINewEpoch.h"
#include "game/ui/UISocialReward.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIText.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

namespace {
// BuildView makes this many slots and Fill walks the slots, so a creature past the eighth in an
// epoch's line gets no disc.
constexpr int kSlots = 8;
}

// Must run after BuildView: a button that is still null is skipped, and wired_ then keeps a later
// call from hooking it. The flag is there because a second run would add the click handlers again.
void UINewCreature::Init() {
  if (wired_) return;
  wired_ = true;
  if (okBtn) okBtn->onClick.Add([this] { Hide(); });
  if (shareBtn) shareBtn->onClick.Add([this] { Share(); });
  // The follow-up hangs on the hide event and not on the OK button, so whatever raises that event
  // pays the gem and opens the next popups.
  onHide.Subscribe(this, [this] { Closed(); });
}

// While the popup is open the call is put off with its own copy of the id, so creatureId keeps
// naming the creature on screen until Closed has used it for the reward's tag.
void UINewCreature::Show(int creature) {
  if (Active()) {
    // One discovery at a time: the next one opens once this popup is closed.
    if (Core::UI) Core::UI->ShowOrder([this, creature] { Show(creature); });
    return;
  }
  creatureId = creature;
  Fill();
  // Share switches the button off, so each showing has to switch it on again; this is what limits
  // the reward to one gem per popup.
  if (shareBtn) shareBtn->interactable = true;
  UIBase::Show();
  UIHooks::Get().CallPlayUI(UISoundType::NewCreature);
}

// Works from creatureId, which Show sets first. Without loaded data it returns before touching the
// view.
void UINewCreature::Fill() {
  if (!StateServices::HasData()) return;
  const GameData& data = StateServices::Data();
  const CreatureData* creature = data.Creatures.Get(creatureId);
  const GameSettings* settings = Core::GameSettings;
  // The egg stands in both when there are no settings and when the settings have no icon for the
  // id.
  auto picture = [settings](int id) -> std::string {
    if (settings)
      if (auto icon = settings->creaturesIcons.GetIcon(id)) return *icon;
    return "emoji:🥚";
  };
  if (creatureIconImage) creatureIconImage->SetPicture(picture(creatureId));
  const std::string name = creature ? UIText::Get(creature->creatureName) : "";
  // A final form uses the single name field and hides the epoch's line; other creatures use the
  // normal field. An id missing from the data counts as not final and gets an empty name.
  const bool final = creature && creature->IsFinalForm;
  if (creatureNameField) {
    creatureNameField->GetNode().SetActive(!final);
    creatureNameField->SetText(name);
  }
  if (creatureNameSingleField) {
    creatureNameSingleField->GetNode().SetActive(final);
    creatureNameSingleField->SetText(name);
  }
  if (epochProgress) epochProgress->SetActive(!final);

  // A creature that belongs to no epoch gets an empty line, which hides all the slots. The empty
  // vector is a named local so that the reference can bind to either list without a copy and stay
  // valid to the end of the method.
  const EpochData* epoch = data.Epochs.FindByCreatureId(creatureId);
  const std::vector<int> none;
  const std::vector<int>& line = epoch ? epoch->creatures : none;
  const size_t c =
      static_cast<size_t>(std::find(line.begin(), line.end(), creatureId) - line.begin());
  for (size_t p = 0; p < slots.size(); ++p) {
    const bool used = p < line.size();
    slots[p]->SetActive(used);
    if (!used) continue;
    creatureIconsImages[p]->SetPicture(picture(line[p]));
    creatureIconsImages[p]->color = p > c ? Color(0, 0, 0, 255) : Color::White();
    markersNew[p]->SetActive(p == c);
    // The plain dot is on for the ticked slots too, where the larger tick shares its place; only
    // the new creature's slot goes without it.
    markersSimple[p]->SetActive(p != c);
    markersUnlocked[p]->SetActive(p < c);
  }
}

// The button's own interactable flag records that the gem was paid. It goes off before the money
// is added, so a repeated call stops at the first check.
void UINewCreature::Share() {
  if (!shareBtn || !shareBtn->interactable) return;
  shareBtn->interactable = false;
  StateServices::Player().AddMoney(MoneyType::Hard, BigInt(1));
}

// Runs on every hide event. The two request fields are reset before they are acted on, so closing
// the popup for a later creature doesn't repeat them.
void UINewCreature::Closed() {
  UIHooks& hooks = UIHooks::Get();
  UIMoneyButtons* bar = Core::UI ? Core::UI->moneyButtons : nullptr;
  // The flight is only for show: if the hook or either end point is missing it is skipped, and the
  // gem below is still paid.
  if (hooks.HardMoneyBonusShow && hardMoneyObject && bar && bar->hardMoneyObject) {
    const Vec2 from = hardMoneyObject->ScreenCenter();
    const Vec2 to = bar->hardMoneyObject->ScreenCenter();
    hooks.HardMoneyBonusShow(from.x, from.y, to.x, to.y);
  }
  // Copied because a queued discovery may change creatureId before the second is over; the delayed
  // call then still carries the id of the creature that earned the gem.
  const int id = creatureId;
  Core::WaitBefore(1.0f, [id] {
    StateServices::Player().AddMoney(MoneyType::Hard, BigInt(1), GameCategory::empty,
                                     GameScreen::game, "new_creature_" + std::to_string(id));
  });
  // Zero means that no epoch was opened.
  if (newEpochId != 0) {
    const int epoch = newEpochId;
    newEpochId = 0;
    // Due in a moment: the tutorials wait for it rather than begin a step it would cover.
    if (Core::UI)
      Core::UI->ShowAfter(0.25f, [epoch] {
        // Checked again because this runs later. The board is switched first, through the epochs
        // list or, without one, through the hook, and the epoch's popup opens after that.
        if (!Core::UI) return;
        if (Core::UI->game && Core::UI->game->epochsList)
          Core::UI->game->epochsList->OpenEpoch(epoch);
        else
          UIHooks::Get().CallSelectEpoch(epoch, true);
        if (Core::UI->newEpoch) Core::UI->newEpoch->Show(epoch);
      });
  }
  // This offer is requested at once, while the epoch's popup above is still waiting out its
  // quarter of a second.
  if (socialsPopupRequest) {
    socialsPopupRequest = false;
    if (Core::UI && Core::UI->socialReward) Core::UI->socialReward->ShowAutomaticForm();
  }
}

// The component must already be on the node, since the result of GetComponent is used without a
// check.
void UINewCreature::BuildView(Node& node, const WindowEntry& entry) {
  (void)entry;
  auto* w = node.GetComponent<UINewCreature>();
  Node* panel = PopupFrame(&node, {940, 1320}, "new_creature_title", false);

  // The creature on a glowing disc.
  Node* glow = Ui(panel, "Glow");
  Place(glow, {0.5f, 1}, {0, -130}, {460, 460});
  auto* g = glow->AddComponent<Image>();
  g->shape = Image::Shape::Circle;
  g->color = Color::Hex(0xffe9a8);
  g->gradientTop = Color::Hex(0xfffdf5);
  g->outlineWidth = 8;
  g->outlineColor = kGold;
  g->raycastTarget = false;
  w->creatureIconImage = Icon(glow, "Icon", "emoji:🥚", {0.5f, 0.5f}, {0, 0}, {330, 330});

  Text* name = Label(panel, "Name", "", 60, kInk, TextAnchor::MiddleCenter, true);
  Place(&name->GetNode(), {0.5f, 1}, {0, -620}, {860, 90});
  FitOneLine(name, 30);
  w->creatureNameField = name;
  // Larger and lower than the normal name, as it takes the room of the epoch's line that Fill
  // hides for a final form.
  Text* single = Label(panel, "NameSingle", "", 72, kPurple, TextAnchor::MiddleCenter, true);
  Place(&single->GetNode(), {0.5f, 1}, {0, -680}, {860, 140});
  FitOneLine(single, 36);
  w->creatureNameSingleField = single;

  // The epoch's line: a small disc per creature with its marker below.
  Node* progress = Ui(panel, "EpochProgress");
  Place(progress, {0.5f, 1}, {0, -730}, {880, 180});
  // Eight slots of 100 with seven gaps of 10 take 870 of the 880 width, so another slot would need
  // smaller sizes.
  auto* h = progress->AddComponent<HorizontalLayoutGroup>();
  h->spacing = 10;
  h->childAlignment = TextAnchor::MiddleCenter;
  w->epochProgress = progress;
  for (int p = 0; p < kSlots; ++p) {
    Node* slot = Ui(progress, "Slot" + std::to_string(p));
    Rt(slot)->sizeDelta = {100, 170};
    Node* disc = Ui(slot, "Disc");
    Place(disc, {0.5f, 1}, {0, 0}, {100, 100});
    auto* d = disc->AddComponent<Image>();
    d->shape = Image::Shape::Circle;
    d->color = kCardAlt;
    d->outlineWidth = 4;
    d->outlineColor = Color::Hex(0xd9ccf5);
    d->raycastTarget = false;
    Image* icon = Icon(disc, "Icon", "emoji:🥚", {0.5f, 0.5f}, {0, 0}, {74, 74});
    icon->raycastTarget = false;
    Node* simple = Ui(slot, "Simple");
    Place(simple, {0.5f, 0}, {0, 16}, {22, 22});
    auto* s = simple->AddComponent<Image>();
    s->shape = Image::Shape::Circle;
    s->color = Color::Hex(0xcfc6e4);
    s->raycastTarget = false;
    Node* unlocked = Ui(slot, "Unlocked");
    Place(unlocked, {0.5f, 0}, {0, 4}, {46, 46});
    Icon(unlocked, "Check", "emoji:✅", {0.5f, 0.5f}, {0, 0}, {46, 46})->raycastTarget = false;
    Node* fresh = Ui(slot, "New");
    Place(fresh, {0.5f, 0}, {0, 0}, {100, 50});
    Panel(fresh, kPink, 25, Color(0, 0, 0, 0), 0)->raycastTarget = false;
    FitOneLine(
        KeyLabel(fresh, "Text", "new_marker", 26, Color::White(), TextAnchor::MiddleCenter, true),
        14);
    // Fill uses one index for all five lists but checks it only against slots, so each pass must
    // add one entry to every list.
    w->slots.push_back(slot);
    w->creatureIconsImages.push_back(icon);
    w->markersSimple.push_back(simple);
    w->markersUnlocked.push_back(unlocked);
    w->markersNew.push_back(fresh);
  }

  Text* shareText = KeyLabel(panel, "ShareText", "new_creature_share_reward", 34, kMuted);
  Place(&shareText->GetNode(), {0.5f, 0}, {0, 330}, {820, 60});
  FitOneLine(shareText, 20);
  Button* share = PillButton(panel, "Share", kPurple, kPurpleTop, {360, 110}, "btn_share", 42);
  Place(&share->GetNode(), {0.5f, 0}, {0, 210}, {360, 110});
  Icon(&share->GetNode(), "Icon", "emoji:📣", {0, 0.5f}, {14, 0}, {60, 60});
  w->shareBtn = share;
  Button* ok = PillButton(panel, "Ok", kGreen, kGreenTop, {380, 124}, "btn_ok", 50);
  Place(&ok->GetNode(), {0.5f, 0}, {0, 60}, {380, 124});
  w->okBtn = ok;
  // A bare node without a picture; Closed takes its screen centre as the start of the gem's
  // flight.
  Node* gem = Ui(panel, "HardMoneyFrom");
  Place(gem, {0.5f, 0}, {0, 120}, {10, 10});
  w->hardMoneyObject = Rt(gem);
}
