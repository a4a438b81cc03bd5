/*
 * Decides when the rating popup may open, shows it and handles the answer. Trigger checks
 * MayTrigger, waits, and then passes Show to the window manager's queue; Show counts the showing
 * and clears the stars. A press on a star goes through SelectStar, which recolours the row and
 * stores the index that Ok later reads. The limits across runs live in the preferences, those
 * within a run in two flags.
 */
#include "game/ui/UIRateUs.h"

#include "engine/io/Log.h"
#include "engine/io/OpenUrl.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/GameSettings.h"
#include "game/core/Core.h"
#include "game/state/StateServices.h"
#include "game/ui/UICore.h"
#include "game/ui/UIStyle.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

namespace {

constexpr Color kStarOn = Color(255, 255, 255, 255);
// An alpha of 77 out of 255 is the 30 % of an unlit star.
constexpr Color kStarOff = Color(150, 146, 170, 77);

}  // namespace

void UIRateUs::Init() {
  if (wired_ || okBtn == nullptr) return;
  wired_ = true;
  // The index is captured by value, so each button keeps its own star number.
  for (size_t i = 0; i < starsBtn.size(); ++i)
    starsBtn[i]->onClick.Add([this, i] { SelectStar(static_cast<int>(i)); });
  okBtn->onClick.Add([this] { Ok(); });
}

bool UIRateUs::MayTrigger() const {
  const Preferences& prefs = StateServices::Prefs();
  // The count is raised in Show, so stored values 0 and 1 still pass and 2 blocks: two showings in
  // all.
  return !triggeredThisSession && !pending_ && prefs.GetInt(kShownKey, 0) <= 1 &&
         !prefs.HasKey(kRatedKey);
}

void UIRateUs::Trigger() {
  if (!MayTrigger()) return;
  // A second trigger during the wait would open it twice.
  pending_ = true;
  Core::WaitBefore(kDelay, [this] {
    pending_ = false;
    // Set when the wait ends, not when the window opens. It takes over from pending_ at once, so a
    // trigger that comes while the window is still queued is refused too.
    triggeredThisSession = true;
    // It waits for the discovery popups that came with the creature to be closed, and for a
    // moment when no tutorial is leading the player.
    if (Core::UI != nullptr)
      Core::UI->ShowOrder([this] { Show(); }, UICore::Wait::WindowsAndTutorials);
    else
      Show();
  });
}

void UIRateUs::Show() {
  UIBase::Show();
  // -1 is below every index, so all stars go dark. SelectStar also stores that -1, which is why
  // the rating is set to 0 after it and not before.
  SelectStar(-1);
  selectedRating = 0;
  Preferences& prefs = StateServices::Prefs();
  prefs.SetInt(kShownKey, prefs.GetInt(kShownKey, 0) + 1);
}

void UIRateUs::SelectStar(int k) {
  // The chosen star and those before it light up; the ones after it fade to 30 %.
  for (size_t i = 0; i < stars.size(); ++i)
    stars[i]->color = static_cast<int>(i) <= k ? kStarOn : kStarOff;
  // This is a zero-based index, not a number of stars: the fifth star stores 4.
  selectedRating = k;
}

void UIRateUs::Ok() {
  // Only index 4, the fifth star, passes. The fourth star gives 3 and just closes the window, as
  // does OK with no star chosen.
  if (selectedRating > 3) {
    const std::string page = Core::GameSettings ? Core::GameSettings->Links.store : std::string();
    if (page.empty() || !engine::OpenUrl(page))
      engine::Log::Warning("rate us: the store page could not be opened");
    // Stored after the attempt whatever its result, so MayTrigger refuses from then on.
    StateServices::Prefs().SetInt(kRatedKey, 1);
  }
  Hide();
}

void UIRateUs::BuildView(Node& node, const WindowEntry& entry) {
  auto* w = node.GetComponent<UIRateUs>();
  Node* panel = PopupFrame(&node, {880, 820}, entry.title.empty() ? "rateus_title" : entry.title);
  Text* text = KeyLabel(panel, "Text", "rateus_text", 42, kInk, TextAnchor::MiddleCenter);
  Place(&text->GetNode(), {0.5f, 1}, {0, -190}, {760, 130});
  Node* row = Ui(panel, "Stars");
  Place(row, {0.5f, 1}, {0, -350}, {800, 150});
  auto* layout = row->AddComponent<HorizontalLayoutGroup>();
  layout->spacing = 14;
  layout->childAlignment = TextAnchor::MiddleCenter;
  // Five stars of 140 with four gaps of 14 take 756 of the row's 800. Both vectors are filled in
  // the same pass, so one index means the same star in each.
  for (int i = 0; i < 5; ++i) {
    Node* star = Ui(row, "Star" + std::to_string(i + 1));
    Rt(star)->sizeDelta = {140, 140};
    auto* hit = star->AddComponent<Image>();
    // The clear image covers the whole 140 square, giving the button a larger area than the 126
    // glyph drawn in it.
    hit->color = Color::Clear();
    w->starsBtn.push_back(star->AddComponent<Button>());
    Image* glyph = Icon(star, "Glyph", "emoji:⭐", {0.5f, 0.5f}, {0, 0}, {126, 126});
    glyph->color = kStarOff;
    w->stars.push_back(glyph);
  }
  Button* ok = PillButton(panel, "Ok", kGreen, kGreenTop, {380, 124}, "btn_ok", 50);
  Place(&ok->GetNode(), {0.5f, 0}, {0, 60}, {380, 124});
  w->okBtn = ok;
}
