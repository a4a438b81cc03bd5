/*
 * Offers to evolve a creature for a video and carries the offer through to the reward. Show asks
 * OfferFor whether an offer is allowed, fills in both creatures and starts the pause before the
 * next offer. OnEvolve closes the window and starts the video, and Rewarded evolves the creature
 * if its view still shows it. The pause lives in the preferences, so it outlasts the window, and
 * the board takes part through the ViewShows and EvolveView callbacks.
 */
#include "game/ui/UIAdsEvolve.h"

#include <charconv>

#include "engine/io/Preferences.h"
#include "engine/scene/Node.h"
#include "engine/time/DeviceClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/GameData.h"
#include "game/config/GameSettings.h"
#include "game/core/Core.h"
#include "game/services/remote/RemoteSettingsManager.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"
#include "game/ui/UIAdsLoading.h"
#include "game/ui/UICore.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIText.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

namespace {

// Lets each failed check leave OfferFor in one statement; the reason is written only when the
// caller passed a string for it.
std::optional<int> Stop(std::string* why, const char* reason) {
  if (why) *why = reason;
  return std::nullopt;
}

// The merge-bonus upgrade of the current planet: its total value, or nothing while it has no
// level.
std::optional<int> MergeBonusValue(PlanetSave& planet) {
  const GameData& data = StateServices::Data();
  const UpgradeProgressData& progress =
      planet.GetUpgradeProgress(UpgradeType::TapChallengeMergeBonus);
  const int level = progress.RealUpgradeIndex();
  // Returning nothing here makes OfferFor skip the merge progress check altogether.
  if (level <= 0) return std::nullopt;
  const UpgradeData* upgrade = data.Upgrades.Find(UpgradeType::TapChallengeMergeBonus);
  // The level is always that of TapChallengeMergeBonus; only the table of values may come from
  // MergeBonus, when the first has no entry.
  if (!upgrade) upgrade = data.Upgrades.Find(UpgradeType::MergeBonus);
  if (!upgrade) return std::nullopt;
  return upgrade->TotalValue(level);
}

// Whatever cannot be found is left alone, so an unknown icon or creature keeps the picture or name
// set before.
void SetCreature(Image* image, Text* name, int creatureId) {
  if (image && Core::GameSettings)
    if (auto icon = Core::GameSettings->creaturesIcons.GetIcon(creatureId))
      image->SetPicture(*icon);
  if (name && StateServices::HasData())
    if (const CreatureData* c = StateServices::Data().Creatures.Get(creatureId))
      name->SetText(UIText::Get(c->creatureName));
}

}  // namespace

int64_t UIAdsEvolve::NextEvolveBonusAvailable() {
  const std::string text = StateServices::Prefs().GetString(kNextOfferKey, "0");
  int64_t ticks = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ticks);
  // A damaged value holds nothing back.
  if (ec != std::errc() || end != text.data() + text.size()) return 0;
  return ticks;
}

// Stored as decimal text, the form NextEvolveBonusAvailable reads back. The pause is 6,000,000,000
// ticks, at ten million a second.
void UIAdsEvolve::HoldNextOffer() {
  StateServices::Prefs().SetString(kNextOfferKey,
                                   std::to_string(DeviceClock::UtcNowTicks() + kOfferPauseTicks));
}

// Has no side effects on the offer: the pause starts in Show, so asking does not use up a chance.
// The first failed check decides the reason.
std::optional<int> UIAdsEvolve::OfferFor(int creatureId, std::string* why) {
  if (!StateServices::HasData()) return Stop(why, "no content");
  PlayerData& player = StateServices::Player();
  PlanetSave* planet = player.PlanetsSave.CurrentPlanet();
  if (!planet || planet->IsEvent()) return Stop(why, "event planet");
  if (std::optional<int> value = MergeBonusValue(*planet)) {
    const int progress = planet->GetMergeProgress();
    // With a bonus value of 10, progress 0 and 9 stop the offer, and 1 to 8 let it through.
    if (progress == 0 || progress == *value - 1) return Stop(why, "merge bonus stage");
  }
  // An offer is allowed again from the exact tick the pause ends.
  if (NextEvolveBonusAvailable() > DeviceClock::UtcNowTicks()) return Stop(why, "too soon");
  const GameData& data = StateServices::Data();
  const CreatureData* creature = data.Creatures.Get(creatureId);
  if (!creature ||
      creature->creatureRank < RemoteSettingsManager::RemoteConfigs().adsEvolveBonusCreatureId)
    return Stop(why, "rank");
  const std::vector<int>& collection = planet->collection;
  // Walks from the newest discovery to the oldest, so fromEnd is the number of discoveries made
  // after this creature.
  for (size_t fromEnd = 0; fromEnd < collection.size(); ++fromEnd) {
    const size_t index = collection.size() - 1 - fromEnd;
    if (collection[index] != creatureId) continue;
    // In a collection of 8, the creature at index 4 has fromEnd 3 and passes; index 6 has 1 and is
    // too recent, index 0 has 7 and is too old. The lower limit also guarantees that index + 1
    // below exists.
    if (fromEnd < 2 || fromEnd > 6) return Stop(why, "discovery");
    const int next = collection[index + 1];
    if (!data.Creatures.Get(next)) return Stop(why, "next creature");
    return next;
  }
  return Stop(why, "discovery");
}

void UIAdsEvolve::Init() {
  // The flag keeps a second Init from adding the handler again, which would run OnEvolve twice for
  // one tap.
  if (!wired_ && evolveButton) {
    wired_ = true;
    evolveButton->onClick.Add([this] { OnEvolve(); });
  }
}

void UIAdsEvolve::Show(int creatureId, CreatureView* view) {
  // An open offer keeps its creature; a merge that happens meanwhile cannot replace it.
  if (Active()) return;
  std::optional<int> next = OfferFor(creatureId);
  if (!next) return;
  requestedCreatureId = creatureId;
  requestedCreatureView = view;
  nextCreatureId = *next;
  SetCreature(creatureImage, creatureName, creatureId);
  SetCreature(nextCreatureImage, nextCreatureName, *next);
  // The pause starts on opening, so closing the window without watching still costs the wait.
  HoldNextOffer();
  if (evolveButton) evolveButton->interactable = true;
  UIBase::Show();
}

void UIAdsEvolve::OnEvolve() {
  // Without the video window nothing happens and the offer stays open.
  if (!Core::UI || !Core::UI->adsLoading) return;
  // The ids and the view are copied into the callback, so the reward applies to this offer even if
  // the window's fields change before the video ends.
  const int id = requestedCreatureId, next = nextCreatureId;
  CreatureView* view = requestedCreatureView;
  Hide();
  Core::UI->adsLoading->ShowAds([this, id, next, view] { Rewarded(id, next, view); },
                                "monster_evolve", "monster_evolve");
}

// The view pointer may be out of date by now, so it is only handed to ViewShows until that
// confirms it. If the callback is not set or says no, nothing evolves and the pause is not
// renewed.
void UIAdsEvolve::Rewarded(int creatureId, int nextId, CreatureView* view) {
  // The creature may have been merged or moved away while the video played.
  if (!view || !ViewShows || !ViewShows(view, creatureId)) return;
  // Restarts the pause, so the ten minutes count from the reward and not from the opening.
  HoldNextOffer();
  if (EvolveView) EvolveView(view, nextId);
}

void UIAdsEvolve::BuildView(Node& node, const WindowEntry& entry) {
  auto* w = node.GetComponent<UIAdsEvolve>();
  // An entry without a title falls back to the window's own text key.
  Node* panel =
      PopupFrame(&node, {900, 980}, entry.title.empty() ? "ads_evolve_title" : entry.title);
  Node* row = Ui(panel, "Creatures");
  Place(row, {0.5f, 0.5f}, {0, 130}, {820, 380});
  // Both creatures get the same disc; only the name and the horizontal place differ. The discs
  // ignore taps.
  auto disc = [&](const char* name, float x) {
    Node* d = Ui(row, name);
    Place(d, {0.5f, 0.5f}, {x, 30}, {280, 280});
    auto* image = d->AddComponent<Image>();
    image->shape = Image::Shape::Circle;
    image->color = Color::Hex(0xf3ebff);
    image->outlineWidth = 6;
    image->outlineColor = kGold;
    image->raycastTarget = false;
    return d;
  };
  Node* from = disc("From", -230);
  Node* to = disc("To", 230);
  // The question marks are placeholders that SetCreature replaces when an icon is found.
  w->creatureImage = Icon(from, "Icon", "emoji:❓", {0.5f, 0.5f}, {0, 0}, {210, 210});
  w->nextCreatureImage = Icon(to, "Icon", "emoji:❓", {0.5f, 0.5f}, {0, 0}, {210, 210});
  Icon(row, "Arrow", "emoji:➡️", {0.5f, 0.5f}, {0, 30}, {120, 120});
  // The names start empty and sit at the same -230 and 230 as the discs, so each stays centred
  // under its creature.
  w->creatureName = Label(row, "FromName", "", 34, kInk, TextAnchor::MiddleCenter, true);
  Place(&w->creatureName->GetNode(), {0.5f, 0.5f}, {-230, -165}, {360, 60});
  FitOneLine(w->creatureName, 20);
  w->nextCreatureName = Label(row, "ToName", "", 34, kInk, TextAnchor::MiddleCenter, true);
  Place(&w->nextCreatureName->GetNode(), {0.5f, 0.5f}, {230, -165}, {360, 60});
  FitOneLine(w->nextCreatureName, 20);
  Text* text = KeyLabel(panel, "Text", "ads_evolve_text", 38, kMuted, TextAnchor::MiddleCenter);
  Place(&text->GetNode(), {0.5f, 0.5f}, {0, -170}, {780, 130});
  Button* evolve = PillButton(panel, "Evolve", kPurple, kPurpleTop, {520, 140}, "btn_watch_ad", 44);
  Place(&evolve->GetNode(), {0.5f, 0}, {0, 60}, {520, 140});
  Icon(&evolve->GetNode(), "Video", "emoji:🎬", {0, 0.5f}, {24, 0}, {80, 80});
  // Init wires the tap to this field and does nothing while it is null, so the view has to be
  // built first.
  w->evolveButton = evolve;
}
