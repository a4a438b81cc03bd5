/*
 * Gives automation scripts words that put the running game into a wanted situation and words that
 * test what it shows. RegisterUIScriptCommands hands them to engine::ScriptDriver by name, as
 * commands that change something or as checks that compare; each gets the words after its name and
 * returns nothing on success or a text saying what is wrong. They work on shared live objects: the
 * window manager in Core::UI, the player's save in StateServices, the board in GameManager and the
 * calls of UIHooks. Handlers that go through a window first ask NeedUI, since scripts may run
 * before the manager exists. The one thing kept between calls is the table of money marks, so
 * money-mark has to run before money-spent.
 */
#include "game/ui/UIScriptCommands.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "engine/automation/ScriptDriver.h"
#include "engine/platform/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/time/DeviceClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/board/BoardContext.h"
#include "game/board/BubbleView.h"
#include "game/board/CreatureView.h"
#include "game/board/EpochsView.h"
#include "game/board/GameManager.h"
#include "game/board/KillableView.h"
#include "game/config/GameData.h"
#include "game/config/UpgradeType.h"
#include "game/core/Core.h"
#include "game/state/BoosterShop.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"
#include "game/ui/BuyCreatureTutorial.h"
#include "game/ui/ChestButton.h"
#include "game/ui/CreaturesBankItem.h"
#include "game/ui/TutorialHighlight.h"
#include "game/ui/TutorialMarker.h"
#include "game/ui/TutorialPanel.h"
#include "game/ui/UIAdsEvolve.h"
#include "game/ui/UIAdsLoading.h"
#include "game/ui/UICore.h"
#include "game/ui/UICreatures.h"
#include "game/ui/UIGame.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UINoSpace.h"
#include "game/ui/UISlots.h"
#include "game/ui/UIStyle.h"

namespace {

using Args = engine::ScriptDriver::Args;
using Result = std::optional<std::string>;

// The names are matched exactly, capitals included. A state added to UIState must also be listed
// here, or both the command and the check called ui-state answer "unknown UI state" for it.
const std::pair<const char*, UIState> kStates[] = {
    {"Loading", UIState::Loading},   {"Game", UIState::Game},
    {"BankSoft", UIState::BankSoft}, {"BankHard", UIState::BankHard},
    {"Boosters", UIState::Boosters}, {"Map", UIState::Map}};

std::optional<UIState> StateNamed(const std::string& name) {
  for (auto& [n, s] : kStates)
    if (name == n) return s;
  return std::nullopt;
}

// A value here means failure, so callers write "if (auto e = NeedUI()) return e;" and may follow
// Core::UI after that line.
Result NeedUI() {
  if (Core::UI == nullptr) return "there is no window manager yet";
  return std::nullopt;
}

// Soft, Hard, Spins or EventSoft (the current event planet's money).
std::optional<MoneyType> MoneyNamed(const std::string& name) {
  return EnumFromName<MoneyType>(name);
}

// The whole text has to be a number. "12" gives 12, while "12x" gives nothing because stoi stops
// after 2 of the 3 characters; empty text, plain words and numbers too large for an int make stoi
// throw, which ends in nothing as well.
std::optional<int> IntNamed(const std::string& text) {
  try {
    size_t used = 0;
    const int v = std::stoi(text, &used);
    if (used == text.size()) return v;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

// Brings the four kinds of money to one type, so that the money checks can compare and print them
// alike. Spins are a plain count in the save and are wrapped for this.
BigInt Amount(MoneyType type) {
  PlayerData& p = StateServices::Player();
  PlanetSave* planet = p.PlanetsSave.CurrentPlanet();
  switch (type) {
    case MoneyType::Soft:
      return p.MoneySoft;
    case MoneyType::Hard:
      return p.MoneyHard;
    case MoneyType::Spins:
      return BigInt(p.SpinsNumber);
    case MoneyType::EventSoft:
      // Event money belongs to a planet, not to the player, so it changes with the current planet;
      // with no current planet the answer is a default BigInt.
      return planet ? planet->eventMoneySoft : BigInt();
  }
  return BigInt();
}

// Marks live in a function's static, so they last from one script line to the next until the
// program ends. Marking the same type again replaces its earlier amount.
std::map<int, BigInt>& MarkedMoney() {
  static std::map<int, BigInt> marks;
  return marks;
}

// The screen point of the first drawn view of a list.
template <class View>
std::optional<engine::Vec2> FirstShownOnScreen(const std::vector<View*>& views) {
  // Without a camera the answer is empty, just as when no view is drawn; callers that want to tell
  // the two apart test the camera first.
  engine::Camera* camera = GameManager::Camera();
  if (!camera) return std::nullopt;
  for (View* v : views)
    if (v && v->GetNode().ActiveInHierarchy()) {
      // The point is that of the node's position, not the middle of its picture, so the tolerances
      // of the callers are measured from there.
      engine::Vec3 s = camera->WorldToScreenPoint(v->GetNode().Position());
      return engine::Vec2{s.x, s.y};
    }
  return std::nullopt;
}

// Where the tutorial's hand points, against what it should point at: the first bubble or
// monster drawn (the fingertip bobs within half a world unit below it), or the line between two
// creatures of one kind (the glide).
Result CheckTutorialHand(const std::string& what) {
  if (auto e = NeedUI()) return e;
  TutorialPanel* panel = Core::UI->tutorial;
  if (!panel || !panel->handObject || !panel->handGroup) return "there is no tutorial panel";
  // Both conditions count: a hand that is fading stays active in the scene, and it is taken as
  // hidden once its alpha is at 0.5 or lower.
  bool shown = panel->handObject->ActiveInHierarchy() && panel->handGroup->alpha > 0.5f;
  // Answered before the board and camera are fetched, so "hidden" can also be checked where there
  // is no board.
  if (what == "hidden") return shown ? Result("the hand is shown") : std::nullopt;
  if (!shown) return "the hand is hidden";
  EpochsView* view = GameManager::gameView;
  engine::Camera* camera = GameManager::Camera();
  if (!view || !camera) return "there is no board";
  // The tolerances below are in world units and are turned into pixels with this, so they hold for
  // any screen size and zoom.
  const float unit = camera->PixelsPerUnit();
  const engine::Vec2 f = panel->FingerScreenPoint();
  auto near = [&](std::optional<engine::Vec2> target) -> Result {
    if (!target) return "nothing of that kind is drawn";
    float dx = f.x - target->x, dy = f.y - target->y;
    // Sideways the tip may be off by a tenth of a unit, and in height from slightly above the
    // target to a little over half a unit below. At 100 pixels per unit that is 10 pixels to
    // either side, 5 above and 55 below, which leaves room for the bobbing.
    if (std::abs(dx) > 0.1f * unit || dy < -0.05f * unit || dy > 0.55f * unit)
      return "the fingertip is at " + std::to_string(f.x) + "," + std::to_string(f.y) +
             ", not at " + std::to_string(target->x) + "," + std::to_string(target->y);
    return std::nullopt;
  };
  if (what == "bubble") return near(FirstShownOnScreen(view->bubbleViews));
  if (what == "killable") return near(FirstShownOnScreen(view->killableCreatureViews));
  if (what == "glide") {
    std::vector<engine::Vec2> points;
    for (CreatureView* v : view->creatureViews)
      if (v && v->GetNode().ActiveInHierarchy()) {
        engine::Vec3 s = camera->WorldToScreenPoint(v->GetNode().Position());
        points.push_back({s.x, s.y});
      }
    // A line needs two ends, so a board with one drawn creature fails here with its own message
    // rather than as a misplaced finger.
    if (points.size() < 2) return "fewer than two creatures are drawn";
    for (size_t i = 0; i < points.size(); ++i)
      for (size_t j = i + 1; j < points.size(); ++j) {
        engine::Vec2 a = points[i], b = points[j];
        float lx = b.x - a.x, ly = b.y - a.y;
        float len2 = lx * lx + ly * ly;
        // The finger's projection on the line from a to b, as a share of its length. With a at
        // 0,0, b at 100,0 and the finger at 30,10 it is 3000 / 10000 = 0.3, so the nearest point
        // is 30,0. Two creatures on the same spot have length 0; t is then 0, which avoids
        // dividing by zero and measures to that spot.
        float t = len2 > 0 ? ((f.x - a.x) * lx + (f.y - a.y) * ly) / len2 : 0;
        // Keeps the nearest point between the two creatures: a finger past one end is measured to
        // that end, not to the endless line through both.
        t = std::clamp(t, 0.0f, 1.0f);
        float px = a.x + lx * t - f.x, py = a.y + ly * t - f.y;
        // Squares are compared, so no root is needed. At 100 pixels per unit the limit is 20
        // pixels, or 400 squared; the finger 10 pixels off the line gives 100 and passes. One
        // fitting pair is enough.
        if (px * px + py * py <= 0.2f * unit * 0.2f * unit) return std::nullopt;
      }
    return "the fingertip is on no line between two creatures";
  }
  // An unknown or missing word ends here and gets the list of accepted words as its error.
  return "tutorial-hand bubble|glide|killable|hidden";
}

// Where the shop hint's markers are, against where they should be: the finger of the shop
// marker on the top of the main screen's creature-shop button (and the shop's own pointer on),
// the finger of the tap marker on the selected epoch's highest creature, or neither shown.
Result CheckBuyHint(const std::string& what) {
  if (auto e = NeedUI()) return e;
  BuyCreatureTutorial* hint = Core::UI->buyCreatureTutorial;
  if (!hint || !hint->buyTutorialMarker || !hint->tapTutorialMarker) return "there is no shop hint";
  // Brings the layout up to the present screen size first, because the finger points and the
  // button's rectangle read below come from it.
  engine::UISystem::Layout(
      {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())});
  const bool shop = hint->buyTutorialMarker->ActiveInHierarchy();
  const bool tap = hint->tapTutorialMarker->ActiveInHierarchy();
  bool rowPointer = false;
  if (UICreatures* creatures = Core::UI->creatures) {
    auto row = creatures->itemsByCreature.find(BuyCreatureTutorial::kFirstCreatureId);
    // ActiveSelf looks at the pointer's own switch and not at its parents, so it counts as on even
    // while the creature shop around it is closed. The two markers are judged by ActiveInHierarchy
    // instead, as they must really be showing.
    rowPointer = row != creatures->itemsByCreature.end() && row->second->buyTutorialHand &&
                 row->second->buyTutorialHand->ActiveSelf();
  }
  // The fingertip is the local origin of the finger's rectangle, so the finger's pivot has to sit
  // on its tip. A marker without a TutorialMarker or without a finger gives a default point
  // instead of a crash.
  auto tipOf = [](engine::Node* marker) {
    auto* m = marker->GetComponent<TutorialMarker>();
    engine::RectTransform* finger = m && m->finger ? UIStyle::Rt(m->finger) : nullptr;
    return finger ? finger->LocalToScreen().Apply({0, 0}) : engine::Vec2{};
  };
  auto at = [](engine::Vec2 p) {
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
  };
  if (what == "hidden") {
    // All three pointers must be off; the first one still on is named, so the script's log tells
    // which part of the hint stayed behind.
    if (shop) return "the shop marker is shown";
    if (tap) return "the tap marker is shown";
    if (rowPointer) return "the creature shop's pointer is shown";
    return std::nullopt;
  }
  if (what == "shop") {
    if (!shop) return "the shop marker is hidden";
    if (tap) return "the tap marker is shown too";
    if (!rowPointer) return "the creature shop's pointer is hidden";
    UIGame* game = Core::UI->game;
    if (!game || !game->creaturesBtn) return "there is no creature-shop button";
    engine::RectF button = UIStyle::Rt(&game->creaturesBtn->GetNode())->ScreenRect();
    engine::Vec2 tip = tipOf(hint->buyTutorialMarker);
    bool over = tip.x > button.x && tip.x < button.x + button.w;
    // Screen y grows downwards here, so button.y is the top edge. For a button at y 1000 with
    // height 100 the tip must lie between 960 and 1015: it may hover above the button but reach
    // only a little into it.
    bool onTop = tip.y > button.y - 0.4f * button.h && tip.y < button.y + 0.15f * button.h;
    if (!over || !onTop)
      return "the fingertip is at " + at(tip) + ", the shop button's top middle at " +
             at({button.x + button.w / 2, button.y});
    return std::nullopt;
  }
  if (what == "tap") {
    if (!tap) return "the tap marker is hidden";
    if (shop) return "the shop marker is shown too";
    EpochsView* view = GameManager::gameView;
    engine::Camera* camera = GameManager::Camera();
    // The board is asked for its highest creature at the moment of the check, so the marker has to
    // have followed any merge that made a higher one.
    CreatureView* top = view ? view->GetTopActiveCreature() : nullptr;
    if (!top || !camera) return "no creature is drawn";
    engine::Vec3 s = camera->WorldToScreenPoint(top->GetNode().Position());
    const float unit = camera->PixelsPerUnit();
    engine::Vec2 tip = tipOf(hint->tapTutorialMarker);
    float dx = tip.x - s.x, dy = tip.y - s.y;
    // At 100 pixels per unit the tip may be 10 pixels to either side, 5 above and 50 below the
    // creature's position.
    if (std::abs(dx) > 0.1f * unit || dy < -0.05f * unit || dy > 0.5f * unit)
      return "the fingertip is at " + at(tip) + ", the highest creature at " + at({s.x, s.y});
    return std::nullopt;
  }
  return "buy-hint shop|tap|hidden";
}

// A map tutorial's highlight on a node: "off" (none), "lit" (its marker shows, and the target
// and the marker's hand lie on the screen, the hand touching the target) or "raised" (lit and
// above the dim overlay).
Result CheckHighlight(const Args& a) {
  if (a.size() < 2 || (a[1] != "off" && a[1] != "lit" && a[1] != "raised"))
    return "tutorial-highlight PATH off|lit|raised";
  engine::Engine* engine = engine::Engine::Current();
  // With no engine running the node stays null, and the answer is the same as for a wrong path.
  engine::Node* node = engine ? engine->Scenes().Find(a[0]) : nullptr;
  if (!node) return "no node at '" + a[0] + "'";
  // The HighlightRecord component on the node is what marks it as highlighted; "off" asks only for
  // its absence and does not look at the marker.
  auto* record = node->GetComponent<HighlightRecord>();
  if (a[1] == "off") return record ? Result("'" + a[0] + "' is highlighted") : std::nullopt;
  if (!record) return "'" + a[0] + "' is not highlighted";
  auto* canvas = node->GetComponent<engine::Canvas>();
  // Raised means a canvas of its own that overrides sorting at exactly the order kAboveOverlay.
  // "lit" skips this test, so a raised node passes as "lit" too.
  if (a[1] == "raised" && !(canvas && canvas->overrideSorting &&
                            canvas->sortingOrder == TutorialHighlight::kAboveOverlay))
    return "'" + a[0] + "' is not raised above the overlay";
  if (!node->ActiveInHierarchy()) return "'" + a[0] + "' is not on screen";
  if (!record->marker || !record->marker->ActiveInHierarchy()) return "its marker is hidden";
  engine::Node* hand = record->marker->Find("Hand");
  auto* handRt = hand ? hand->GetComponent<engine::RectTransform>() : nullptr;
  // The target's rectangle is taken from the marker's parent, so the place the marker hangs on is
  // measured, which need not be the node that was named.
  auto* targetRt = record->marker->Parent()
                       ? record->marker->Parent()->GetComponent<engine::RectTransform>()
                       : nullptr;
  if (!handRt || !targetRt) return "its marker has no hand";
  const float w = static_cast<float>(engine::Screen::Width());
  const float h = static_cast<float>(engine::Screen::Height());
  // The rectangles compared from here on are read after this layout, so that they all belong to
  // the same screen size.
  engine::UISystem::Layout({w, h});
  auto inside = [&](engine::RectF r) {
    // One pixel of slack on each side keeps rounded edges of a full-width target from counting as
    // off the screen.
    return r.x >= -1 && r.y >= -1 && r.x + r.w <= w + 1 && r.y + r.h <= h + 1;
  };
  auto describe = [](engine::RectF r) {
    return std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) +
           " " + std::to_string(static_cast<int>(r.w)) + "x" +
           std::to_string(static_cast<int>(r.h));
  };
  const engine::RectF t = targetRt->ScreenRect(), p = handRt->ScreenRect();
  if (!inside(t)) return "the target lies off the screen at " + describe(t);
  // Nor scrolled out of a list's or the map's view.
  for (engine::Node* n = node->Parent(); n; n = n->Parent()) {
    // Climbs through the parents and stops at those that clip their contents with a RectMask;
    // ancestors without one cannot hide the target by scrolling.
    auto* area =
        n->GetComponent<engine::RectMask>() ? n->GetComponent<engine::RectTransform>() : nullptr;
    if (!area) continue;
    const engine::RectF v = area->ScreenRect();
    // Only the middle of the target must be in view. A target 100 pixels wide at x 960 has its
    // middle at 1010 and fails in a view that ends at 1000; at x 940 the middle is 990 and it
    // passes, though cut at the edge.
    const float cx = t.x + t.w / 2, cy = t.y + t.h / 2;
    if (cx < v.x || cy < v.y || cx > v.x + v.w || cy > v.y + v.h)
      return "the target at " + describe(t) + " is scrolled out of the view at " + describe(v);
  }
  if (!inside(p)) return "the hand lies off the screen at " + describe(p);
  // The hand stands beside the target: it bobs, but the gap stays under half the hand.
  const float gapX = std::max({0.0f, t.x - (p.x + p.w), p.x - (t.x + t.w)});
  // A gap is zero when the two overlap along that axis, whichever of them comes first.
  const float gapY = std::max({0.0f, t.y - (p.y + p.h), p.y - (t.y + t.h)});
  // The limits depend on the hand's size. A hand 50 wide reaching to x 150 and a target starting
  // at 170 leave a gap of 20, within the limit of 25; a target starting at 180 would fail. Both
  // axes have to fit.
  if (gapX > p.w / 2 || gapY > p.h / 2)
    return "the hand at " + describe(p) + " does not touch the target at " + describe(t);
  return std::nullopt;
}

}  // namespace

// The handlers capture nothing and fetch the windows, the save and the board when they run. They
// can therefore be registered before any of these exist, and they follow the current ones after a
// scene is loaded again.
void RegisterUIScriptCommands() {
  // buy-hint shop|tap|hidden: what the shop hint of a young planet points at.
  engine::ScriptDriver::RegisterCheck(
      "buy-hint", [](const Args& a) { return CheckBuyHint(a.empty() ? "" : a[0]); });
  // Passed as it is, since it tests the number of its words itself; the one-word checks get an
  // empty text for a missing word and answer with their usage.
  engine::ScriptDriver::RegisterCheck("tutorial-highlight", CheckHighlight);
  // missions-tutorial-done: the tutorial mission was collected long ago (no more first-mission
  // tutorial over the map).
  engine::ScriptDriver::RegisterCommand("missions-tutorial-done", [](const Args&) -> Result {
    PlayerData& player = StateServices::Player();
    player.Missions.tutorialMissionComplete = 1;
    // The field is written directly, so the change has to be announced by hand. The other commands
    // that write into the save this way end with the same call.
    player.CallOnChanged();
    return std::nullopt;
  });
  // tutor-save FLAG 0|1: a flag of the saved tutorial record (isEventTutorShown,
  // isEventMapTutorShow, isDropPodTutorShow), as a player who met that tutorial long ago has it.
  engine::ScriptDriver::RegisterCommand("tutor-save", [](const Args& a) -> Result {
    if (a.size() < 2 || (a[1] != "0" && a[1] != "1"))
      return "tutor-save isEventTutorShown|isEventMapTutorShow|isDropPodTutorShow 0|1";
    PlayerData& player = StateServices::Player();
    TutorSave& t = player.PlanetsSave.TutorSave;
    // Turns the name into the address of the saved flag, so that one assignment serves all three.
    // A new flag needs a line here and in the usage text; an unknown name leaves null and is
    // refused before the write.
    bool* flag = a[0] == "isEventTutorShown"     ? &t.isEventTutorShown
                 : a[0] == "isEventMapTutorShow" ? &t.isEventMapTutorShow
                 : a[0] == "isDropPodTutorShow"  ? &t.isDropPodTutorShow
                                                 : nullptr;
    if (!flag) return "no tutorial flag " + a[0];
    *flag = a[1] == "1";
    player.CallOnChanged();
    return std::nullopt;
  });
  // tutorial-state MIN [MAX]: the board tutorial's state lies in MIN..MAX (MAX = MIN).
  engine::ScriptDriver::RegisterCheck("tutorial-state", [](const Args& a) -> Result {
    auto lo = a.size() > 0 ? IntNamed(a[0]) : std::nullopt;
    // A missing MAX takes the value of MIN, so "3" accepts state 3 alone and "3 5" accepts 3 to 5,
    // ends included. A MAX that is no number is refused rather than replaced by MIN.
    auto hi = a.size() > 1 ? IntNamed(a[1]) : lo;
    if (!lo || !hi) return "tutorial-state MIN [MAX]";
    int s = board::TutorialState();
    if (s < *lo || s > *hi) return "the tutorial state is " + std::to_string(s);
    return std::nullopt;
  });
  // tutorial-done: the preferences say the tutorial is over, as a returning player's do (and
  // its bubble timer last ran now).
  engine::ScriptDriver::RegisterCommand("tutorial-done", [](const Args&) -> Result {
    board::SetTutorialState(Tutorial::None);
    GameManager::SetTimeOfLastBubbleSpawn(engine::DeviceClock::LocalNowTicks());
    // The first step may already have shown its hand.
    if (Core::UI && Core::UI->tutorial) {
      Core::UI->tutorial->SetHandActive(false);
      Core::UI->tutorial->SetCreatureActive(false);
      Core::UI->tutorial->HideTutorialText();
    }
    return std::nullopt;
  });
  // tutorial-hand bubble|glide|killable|hidden: what the tutorial's hand points at.
  engine::ScriptDriver::RegisterCheck(
      "tutorial-hand", [](const Args& a) { return CheckTutorialHand(a.empty() ? "" : a[0]); });
  // tutorial-text shown|hidden: the event tutorial's line.
  engine::ScriptDriver::RegisterCheck("tutorial-text", [](const Args& a) -> Result {
    if (auto e = NeedUI()) return e;
    TutorialPanel* panel = Core::UI->tutorial;
    if (!panel || !panel->eventTutorText) return "there is no tutorial panel";
    bool shown = panel->eventTutorText->ActiveInHierarchy();
    // Any word other than "shown", or no word at all, asks for the text to be hidden.
    bool want = !a.empty() && a[0] == "shown";
    if (shown != want) return shown ? "the text is shown" : "the text is hidden";
    return std::nullopt;
  });
  using engine::ScriptDriver;
  ScriptDriver::RegisterCommand("ui-show", [](const Args& a) -> Result {
    if (auto e = NeedUI()) return e;
    if (a.size() < 1) return "ui-show needs a window";
    // Windows are looked up by the name the window manager knows them under; an unknown name is an
    // error and not a silent success.
    UIBase* w = Core::UI->WindowByField(a[0]);
    if (w == nullptr) return "no window " + a[0];
    // Windows that need something to open with are picked out by type before the plain Show at the
    // end. UINoSpace takes a number, 1 when none is given; UIAdsEvolve without a creature id falls
    // through to the plain Show.
    if (auto* ns = dynamic_cast<UINoSpace*>(w)) {
      ns->Show(a.size() > 1 ? std::stoi(a[1]) : 1);
    } else if (auto* ads = dynamic_cast<UIAdsLoading*>(w)) {
      ads->ShowAds("script", "script");
    } else if (auto* evolve = dynamic_cast<UIAdsEvolve*>(w); evolve && a.size() > 1) {
      // The offer for a creature, with its checks; no board view is asked to evolve.
      evolve->Show(std::stoi(a[1]), nullptr);
      // The window may decline the offer for this creature and stay closed, so its state is read
      // after the call to report that.
      if (!evolve->Active()) return "no evolve offer for creature " + a[1];
    } else {
      w->Show();
    }
    return std::nullopt;
  });
  ScriptDriver::RegisterCommand("ui-hide", [](const Args& a) -> Result {
    if (auto e = NeedUI()) return e;
    if (a.size() < 1) return "ui-hide needs a window";
    UIBase* w = Core::UI->WindowByField(a[0]);
    if (w == nullptr) return "no window " + a[0];
    w->Hide();
    return std::nullopt;
  });
  ScriptDriver::RegisterCommand("ui-state", [](const Args& a) -> Result {
    if (auto e = NeedUI()) return e;
    auto s = a.size() > 0 ? StateNamed(a[0]) : std::nullopt;
    if (!s) return "unknown UI state";
    Core::UI->SetState(*s);
    return std::nullopt;
  });
  ScriptDriver::RegisterCommand("give", [](const Args& a) -> Result {
    // The type is looked up only when both words are there, so a missing amount ends in the usage
    // text and a[1] below is sure to exist.
    auto type = a.size() > 1 ? MoneyNamed(a[0]) : std::nullopt;
    if (!type) return "give TYPE AMOUNT with TYPE Soft, Hard, Spins or EventSoft";
    BigInt amount;
    // Amounts are read as BigInt because the game's money can outgrow the built-in integers.
    if (!BigInt::TryParse(a[1], amount)) return "give: bad amount " + a[1];
    StateServices::Player().AddMoney(*type, amount);
    return std::nullopt;
  });
  ScriptDriver::RegisterCommand("add-creature", [](const Args& a) -> Result {
    if (a.size() < 1) return "add-creature needs an id";
    const int id = std::stoi(a[0]);
    const int count = a.size() > 1 ? std::stoi(a[1]) : 1;
    // Each round asks the hook for one creature at a random place; a count of zero or less adds
    // none.
    for (int i = 0; i < count; ++i) UIHooks::Get().CallAddCreatureRandomPosition(id, true);
    return std::nullopt;
  });
  // A player who found the first N creatures of the table long ago: they are in the global
  // collection and the current planet's, without the new-creature windows of a discovery now.
  ScriptDriver::RegisterCommand("discover", [](const Args& a) -> Result {
    if (a.empty() || !StateServices::HasData()) return "discover N";
    // Text that is not a number reads as 0, which discovers nothing.
    const int n = std::atoi(a[0].c_str());
    PlayerData& player = StateServices::Player();
    PlanetSave* planet = player.PlanetsSave.CurrentPlanet();
    // Counts the creatures passed over in table order, known ones included, so N means the first N
    // of the table and not N new ones. With the first two already known, "discover 3" adds just
    // the third, and running it again adds nothing.
    int added = 0;
    for (const EpochData& epoch : StateServices::Data().Epochs.epochs) {
      // Creatures of event epochs are neither added nor counted.
      if (epoch.isEvent) continue;
      for (int id : epoch.creatures) {
        // Leaves only the inner loop; the epochs that follow stop here at their first creature,
        // because the count no longer changes.
        if (added >= n) break;
        auto& global = player.PlanetsSave.collection;
        if (std::find(global.begin(), global.end(), id) == global.end()) global.push_back(id);
        // The planet's collection is tested apart from the global one, since a creature known from
        // another planet may be new here. Without a current planet only the global one grows.
        if (planet && std::find(planet->collection.begin(), planet->collection.end(), id) ==
                          planet->collection.end())
          planet->collection.push_back(id);
        ++added;
      }
    }
    player.CallOnChanged();
    return std::nullopt;
  });
  ScriptDriver::RegisterCommand("fill-epoch", [](const Args& a) -> Result {
    if (a.size() < 1 || !StateServices::HasData()) return "fill-epoch needs an epoch id";
    const EpochData* epoch = StateServices::Data().Epochs.FindById(std::stoi(a[0]));
    if (epoch == nullptr || epoch->creatures.empty()) return "no epoch " + a[0];
    // Asks for as many creatures as a board may hold, all of the epoch's first kind, without
    // counting those already on it.
    for (int i = 0; i < UIHooks::MAX_CREATURES; ++i)
      UIHooks::Get().CallAddCreatureRandomPosition(epoch->creatures.front(), true);
    return std::nullopt;
  });
  ScriptDriver::RegisterCommand("set-upgrade", [](const Args& a) -> Result {
    if (a.size() < 2) return "set-upgrade TYPE INDEX";
    std::optional<UpgradeType> type;
    const auto& names = EnumNames<UpgradeType>::Names;
    // A name's place in the list is cast to the enum, so the names must stand in the order of
    // values that run from 0 without gaps.
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == a[0]) type = static_cast<UpgradeType>(i);
    if (!type) return "set-upgrade: unknown upgrade " + a[0];
    PlanetSave* planet = StateServices::Player().PlanetsSave.CurrentPlanet();
    if (planet == nullptr) return "no current planet";
    UpgradeProgressData& progress = planet->GetUpgradeProgress(*type);
    progress.upgradeIndex = std::stoi(a[1]);
    // The timer id is reset along with the index, so that the new index does not keep a timer
    // belonging to the old one.
    progress.timerId = 0;
    StateServices::Player().CallOnChanged();
    return std::nullopt;
  });
  ScriptDriver::RegisterCheck("data-file-missing", [](const Args& a) -> Result {
    if (a.empty()) return "data-file-missing NAME";
    if (Core::Folder().Exists(a[0])) return "the data folder still holds " + a[0];
    return std::nullopt;
  });
  ScriptDriver::RegisterCheck("data-file-lacks", [](const Args& a) -> Result {
    if (a.size() < 2) return "data-file-lacks NAME TEXT";
    engine::ReadResult r = Core::Folder().Read(a[0]);
    // A file that cannot be read, a missing one included, passes: it does not hold the text.
    // Scripts that need the file to be there have to test that in another way.
    if (r.ok && r.content.find(a[1]) != std::string::npos) return a[0] + " still holds " + a[1];
    return std::nullopt;
  });
  ScriptDriver::RegisterCheck("window-open", [](const Args& a) -> Result {
    if (auto e = NeedUI()) return e;
    UIBase* w = a.size() > 0 ? Core::UI->WindowByField(a[0]) : nullptr;
    if (w == nullptr) return "no window";
    if (!w->Active()) return "the window " + a[0] + " is closed";
    return std::nullopt;
  });
  ScriptDriver::RegisterCheck("window-closed", [](const Args& a) -> Result {
    if (auto e = NeedUI()) return e;
    // An unknown name fails here as it does in window-open, so a misspelled window cannot pass as
    // closed.
    UIBase* w = a.size() > 0 ? Core::UI->WindowByField(a[0]) : nullptr;
    if (w == nullptr) return "no window";
    if (w->Active()) return "the window " + a[0] + " is open";
    return std::nullopt;
  });
  // The check for the command of the same name: one sets the state, this one compares it, and both
  // read the same table of names.
  ScriptDriver::RegisterCheck("ui-state", [](const Args& a) -> Result {
    if (auto e = NeedUI()) return e;
    auto s = a.size() > 0 ? StateNamed(a[0]) : std::nullopt;
    if (!s) return "unknown UI state";
    if (Core::UI->state() != *s) return "the UI state is not " + a[0];
    return std::nullopt;
  });
  ScriptDriver::RegisterCheck("money", [](const Args& a) -> Result {
    auto type = a.size() > 1 ? MoneyNamed(a[0]) : std::nullopt;
    if (!type) return "money TYPE MIN with TYPE Soft, Hard, Spins or EventSoft";
    BigInt min;
    if (!BigInt::TryParse(a[1], min)) return "money: bad amount";
    const BigInt have = Amount(*type);
    // MIN itself passes; this check suits money that keeps growing while the script runs, where an
    // exact amount would be missed.
    if (have < min) return a[0] + " money is " + have.ToString() + ", below " + a[1];
    return std::nullopt;
  });
  // The exact amount: "money-is Spins 0".
  ScriptDriver::RegisterCheck("money-is", [](const Args& a) -> Result {
    auto type = a.size() > 1 ? MoneyNamed(a[0]) : std::nullopt;
    if (!type) return "money-is TYPE AMOUNT";
    BigInt want;
    if (!BigInt::TryParse(a[1], want)) return "money-is: bad amount";
    const BigInt have = Amount(*type);
    if (have != want) return a[0] + " money is " + have.ToString() + ", not " + a[1];
    return std::nullopt;
  });
  // Remembers an amount, for "money-spent" to compare with later.
  ScriptDriver::RegisterCommand("money-mark", [](const Args& a) -> Result {
    auto type = a.size() > 0 ? MoneyNamed(a[0]) : std::nullopt;
    if (!type) return "money-mark TYPE";
    // Stores a copy of the amount, not a link to the save, so later spending leaves the mark as it
    // was.
    MarkedMoney()[static_cast<int>(*type)] = Amount(*type);
    return std::nullopt;
  });
  ScriptDriver::RegisterCheck("money-spent", [](const Args& a) -> Result {
    auto type = a.size() > 1 ? MoneyNamed(a[0]) : std::nullopt;
    BigInt want;
    // The order of the two tests matters: a type is found only when two words were given, so a[1]
    // is not touched when it is missing.
    if (!type || !BigInt::TryParse(a[1], want)) return "money-spent TYPE AMOUNT";
    // The mark less the present amount: marked at 500 and now at 420, 80 were spent. Money earned
    // in between lowers the result, which can go below zero.
    const BigInt spent = MarkedMoney()[static_cast<int>(*type)] - Amount(*type);
    if (spent != want)
      return a[0] + " spent since the mark is " + spent.ToString() + ", not " + a[1];
    return std::nullopt;
  });
  // "slots-combo Spin": the slot machine's next spin is a combo of that symbol (screenshots,
  // bug reports).
  ScriptDriver::RegisterCommand("slots-combo", [](const Args& a) -> Result {
    std::optional<SlotItem> item = a.empty() ? std::nullopt : EnumFromName<SlotItem>(a[0]);
    if (!item) return "slots-combo needs a symbol (MoneySoft1, Spin, Creature1...)";
    // The choice is a static of UISlots, so it can be set before the slots window is there.
    UISlots::forcedCombo = item;
    return std::nullopt;
  });
  ScriptDriver::RegisterCheck("chest-flying", [](const Args&) -> Result {
    if (auto e = NeedUI()) return e;
    // Without a main screen there is no chest to look at, and the check fails as if none were
    // flying.
    ChestButton* chest = Core::UI->game ? Core::UI->game->chestButton : nullptr;
    if (chest == nullptr || !chest->active) return "no chest is flying";
    return std::nullopt;
  });
  ScriptDriver::RegisterCheck("slots-idle", [](const Args&) -> Result {
    if (auto e = NeedUI()) return e;
    // A missing slots window gives the same answer as turning reels, so a script waiting on this
    // check keeps seeing it fail until the window exists.
    if (Core::UI->slots == nullptr || !Core::UI->slots->finished) return "the reels are turning";
    return std::nullopt;
  });
  // The planets and events: which planet is on the board, which are the player's, which
  // events were won, and the event money of the planet on the board.
  ScriptDriver::RegisterCheck("current-planet", [](const Args& a) -> Result {
    if (a.empty()) return "current-planet ID";
    const int id = std::atoi(a[0].c_str());
    const int current = StateServices::Player().PlanetsSave.currentPlanetId;
    if (current != id) return "the current planet is " + std::to_string(current);
    return std::nullopt;
  });
  ScriptDriver::RegisterCheck("planet-owned", [](const Args& a) -> Result {
    if (a.empty()) return "planet-owned ID [no]";
    const bool owned = StateServices::Player().PlanetsSave.HasPlanet(std::atoi(a[0].c_str()));
    // Only the exact word "no" turns the question round; "planet-owned 2" wants the planet owned
    // and "planet-owned 2 no" wants it not owned.
    const bool want = a.size() < 2 || a[1] != "no";
    if (owned != want) return "planet " + a[0] + (owned ? " is owned" : " is not owned");
    return std::nullopt;
  });
  ScriptDriver::RegisterCheck("event-completed", [](const Args& a) -> Result {
    if (a.empty()) return "event-completed ID [no]";
    const auto& done = StateServices::Player().PlanetsSave.completedEvents;
    const bool completed =
        std::find(done.begin(), done.end(), std::atoi(a[0].c_str())) != done.end();
    // The same rule as in planet-owned: "no" as the second word asks that the event is not yet
    // won.
    const bool want = a.size() < 2 || a[1] != "no";
    if (completed != want)
      return "event " + a[0] + (completed ? " is completed" : " is not completed");
    return std::nullopt;
  });
  ScriptDriver::RegisterCheck("event-money", [](const Args& a) -> Result {
    BigInt min;
    if (a.empty() || !BigInt::TryParse(a[0], min)) return "event-money MIN";
    PlanetSave* planet = StateServices::Player().PlanetsSave.CurrentPlanet();
    // Unlike "money EventSoft", which reads the current planet whatever its kind, this one first
    // insists that it is an event planet.
    if (planet == nullptr || !planet->IsEvent()) return "the board is not on an event planet";
    if (planet->eventMoneySoft < min)
      return "the event money is " + planet->eventMoneySoft.ToString() + ", below " + a[0];
    return std::nullopt;
  });
  ScriptDriver::RegisterCheck("creatures-on-planet", [](const Args& a) -> Result {
    PlanetSave* planet = StateServices::Player().PlanetsSave.CurrentPlanet();
    if (planet == nullptr) return "no current planet";
    // Without a number, one creature is enough.
    const size_t min = a.size() > 0 ? static_cast<size_t>(std::stoi(a[0])) : 1;
    if (planet->creatures.size() < min)
      return "the planet holds " + std::to_string(planet->creatures.size()) + " creatures";
    return std::nullopt;
  });
  ScriptDriver::RegisterCommand("planet", [](const Args& a) -> Result {
    auto id = a.empty() ? std::nullopt : IntNamed(a[0]);
    // The id is checked against the planets table before the save is touched, so the script cannot
    // give the player a planet the game has no data for.
    if (!id || !StateServices::HasData() || !StateServices::Data().Planets.FindPlanet(*id))
      return "planet ID with a planet of the planets table";
    PlanetsSave& planets = StateServices::Player().PlanetsSave;
    // The planet is added before it is made current, so that the current id names a planet the
    // player has.
    planets.AddPlanet(*id);
    planets.SetCurrentPlanet(*id);
    return std::nullopt;
  });
  ScriptDriver::RegisterCommand("booster", [](const Args& a) -> Result {
    auto type = a.size() > 1 ? EnumFromName<BoosterType>(a[0]) : std::nullopt;
    auto seconds = a.size() > 1 ? IntNamed(a[1]) : std::nullopt;
    // Zero and negative times are refused along with unreadable ones, so Grant gets at least one
    // second.
    if (!type || !seconds || *seconds <= 0) return "booster TYPE SECONDS";
    BoosterShop::Grant(*type, *seconds);
    return std::nullopt;
  });
  ScriptDriver::RegisterCheck("upgrade-level", [](const Args& a) -> Result {
    auto type = a.size() > 1 ? EnumFromName<UpgradeType>(a[0]) : std::nullopt;
    auto level = a.size() > 1 ? IntNamed(a[1]) : std::nullopt;
    // BOUGHT falls back to LEVEL when it is left out, but a BOUGHT that is no number is refused.
    auto bought = a.size() > 2 ? IntNamed(a[2]) : level;
    if (!type || !level || !bought) return "upgrade-level TYPE LEVEL [BOUGHT]";
    PlanetSave* planet = StateServices::Player().PlanetsSave.CurrentPlanet();
    if (planet == nullptr) return "no current planet";
    const UpgradeProgressData& p = planet->GetUpgradeProgress(*type);
    // The level in effect and the steps bought are separate values and both must match. "3 4"
    // passes at level 3 with 4 steps bought; "3" alone asks for 3 in both.
    if (p.RealUpgradeIndex() != *level || p.upgradeIndex != *bought)
      return a[0] + " is at level " + std::to_string(p.RealUpgradeIndex()) + " with " +
             std::to_string(p.upgradeIndex) + " steps bought";
    return std::nullopt;
  });
  ScriptDriver::RegisterCheck("income", [](const Args& a) -> Result {
    BigInt expected;
    if (a.empty() || !BigInt::TryParse(a[0], expected)) return "income PER_SECOND";
    // The income is asked from the game through the hook at this moment and must match exactly, so
    // anything that changes it has to be settled before the check.
    const BigInt income = UIHooks::Get().CallMoneySoftSpeed();
    if (income != expected) return "the income is " + income.ToString() + " per second";
    return std::nullopt;
  });
  // A completed merge bonus, as the planet raises it after enough merges.
  ScriptDriver::RegisterCommand("merge-bonus", [](const Args&) -> Result {
    StateServices::Player().CallOnMergeBonus();
    return std::nullopt;
  });
  ScriptDriver::RegisterCheck("money-exact", [](const Args& a) -> Result {
    auto type = a.size() > 1 ? MoneyNamed(a[0]) : std::nullopt;
    BigInt expected;
    // As in money-spent, the type is tested first because it is found only when the amount was
    // given too.
    if (!type || !BigInt::TryParse(a[1], expected)) return "money-exact TYPE AMOUNT";
    const BigInt have = Amount(*type);
    if (have != expected) return a[0] + " money is " + have.ToString() + ", not " + a[1];
    return std::nullopt;
  });
  ScriptDriver::RegisterCheck("tap-challenges", [](const Args& a) -> Result {
    // With fewer than three words none is read, so the usage text comes back instead of a
    // comparison of part of the counts.
    auto won = a.size() > 2 ? IntNamed(a[0]) : std::nullopt;
    auto lost = a.size() > 2 ? IntNamed(a[1]) : std::nullopt;
    auto started = a.size() > 2 ? IntNamed(a[2]) : std::nullopt;
    if (!won || !lost || !started) return "tap-challenges WON LOST STARTED";
    const TapChallengeSave& t = StateServices::Player().TapChallengeSave;
    if (t.challengesWinedCount != *won || t.challengesLostCount != *lost ||
        t.challengesStarted != *started)
      return "tap challenges won " + std::to_string(t.challengesWinedCount) + ", lost " +
             std::to_string(t.challengesLostCount) + ", started " +
             std::to_string(t.challengesStarted);
    return std::nullopt;
  });
  // The epochs the current planet has reached, in the order it reached them.
  ScriptDriver::RegisterCheck("planet-epochs", [](const Args& a) -> Result {
    PlanetSave* planet = StateServices::Player().PlanetsSave.CurrentPlanet();
    if (planet == nullptr) return "no current planet";
    // Both lists are joined with single spaces and compared as text, so the order and the number
    // of epochs count: "1 2" does not match "2 1". Without words the check passes only for a
    // planet that has no epochs.
    std::string have, want;
    for (int e : planet->epochs) have += (have.empty() ? "" : " ") + std::to_string(e);
    for (const std::string& e : a) want += (want.empty() ? "" : " ") + e;
    if (have != want) return "the planet's epochs are " + have;
    return std::nullopt;
  });
}
