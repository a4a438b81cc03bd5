/*
 * Turns the board model's events into pooled views and, frame by frame, keeps their visibility,
 * depth, fade and slide in step with the selected epoch. Init subscribes to the model and the
 * battle mode; an added entity goes through its spawn method into a list of its kind and, battle
 * enemies aside, into allEntities, and the matching remove method takes it out of both. From those
 * lists updateCreaturesVisibility decides what is active, SortEntities sets draw order and z, and
 * UpdateEntityColors sets alpha and x. SelectEpoch starts a transition by setting backgroundAlpha
 * and backgroundOffset, which Update then moves towards 1 and 0 for background and entities alike.
 * Unbind has to run before the model or context is replaced or the view goes away, so Init and
 * OnDestroy both call it.
 */
#include "game/board/EpochsView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/BoardArt.h"
#include "game/board/BoardContext.h"
#include "game/board/BoardEffects.h"
#include "game/board/BoardHooks.h"
#include "game/board/BubbleView.h"
#include "game/board/CarnageMode.h"
#include "game/board/CreatureController.h"
#include "game/board/CreatureView.h"
#include "game/board/EpochController.h"
#include "game/board/EpochsController.h"
#include "game/board/HealthBar.h"
#include "game/board/KillableCreatureController.h"
#include "game/board/KillableView.h"
#include "game/config/GameData.h"
#include "game/config/GameSettings.h"
#include "game/core/Core.h"
#include "game/numbers/StringsCache.h"
#include "game/state/PlanetSave.h"
#include "game/state/StateHooks.h"

using engine::Vec3;

namespace {

// The event tutorial shows its own creatures instead of the board's.
bool InTutorialHide() {
  // The range includes both ends and relies on the numeric order of the tutorial states, so a
  // state placed between the two hides the board as well.
  int state = board::TutorialState();
  return state >= Tutorial::EventStart && state <= Tutorial::EventLastHidden;
}

// Removes the first match and does nothing when there is none. The match is by raw address, so a
// view is found in allEntities only while its EntityView part starts at the same address as the
// view itself.
template <class T>
void EraseOne(std::vector<T*>& list, const void* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

// Takes alpha from 0 to 1. The shadow is scaled from its own full value, kShadowAlpha, so it stays
// fainter or stronger than the sprite in the same proportion throughout a fade.
void SetEntityAlpha(EntityView* e, float alpha) {
  if (engine::SpriteRenderer* sr = e->sr()) sr->color.a = static_cast<uint8_t>(alpha * 255);
  engine::Node& node = e->GetNode();
  if (engine::Node* shadow = node.Find("Shadow"))
    if (auto* s = shadow->GetComponent<engine::SpriteRenderer>())
      s->color.a = static_cast<uint8_t>(alpha * board::kShadowAlpha);
  if (auto* kv = dynamic_cast<KillableView*>(e))
    if (kv->healthBar) kv->healthBar->SetAlpha(alpha);
}

}  // namespace

void EpochsView::Awake() {
  for (size_t i = 0; i < GetNode().ChildCount(); ++i) {
    engine::Node* child = GetNode().Child(i);
    // rfind with position 0 is a prefix test, so names such as "Background" and "Background2" both
    // match. Child order becomes the order in which updateEpochBackground cycles through them.
    if (child->Name().rfind("Background", 0) == 0)
      if (auto* sr = child->GetComponent<engine::SpriteRenderer>()) epochBackgrounds.push_back(sr);
  }
}

void EpochsView::Init(EpochsController* controller, const BoardViewContext& context) {
  // Has to come before context_ and epochsController are overwritten, because it unsubscribes from
  // the ones stored there. Without it a second Init would leave the old model calling this view.
  Unbind();
  context_ = context;
  context_.model = controller;
  // Entity views are given a pointer to this copy of the context, so their requests to the host
  // arrive at this view.
  context_.host = this;
  epochsController = controller;
  // A null controller is accepted: nothing is subscribed, yet the lists are still reset and the
  // background is still chosen.
  if (controller) {
    controller->onCreatureAdded.Subscribe(
        this, [this](std::shared_ptr<CreatureController> creature, Vec3 position, bool inBox,
                     bool fromMerge) { OnCreatureAdded(creature, position, inBox, fromMerge); });
    controller->onKillableCreatureAdded.Subscribe(
        this, [this](std::shared_ptr<KillableCreatureController> creature) {
          SpawnKillableCreature(creature);
        });
    controller->onBubbleAdded.Subscribe(this, [this](int) { SpawnBubble(); });
    controller->randomPlace = [this] { return context_.RandomPointInView(); };
  }
  creatureViews.clear();
  bubbleViews.clear();
  killableCreatureViews.clear();
  allEntities.clear();
  carnageCreatures.clear();
  if (::CarnageMode* carnage = context_.carnage) {
    // The battle mode gets the address of the list, not a copy, so enemies added or removed here
    // show up there at once. Unbind takes the address back.
    carnage->carnageModeCreatures = &carnageCreatures;
    carnage->OnCarnageStoped.Subscribe(this, [this](BigInt reward) { OnCarnageStoped(reward); });
    carnage->OnCarnageFinished.Subscribe(this, [this] { OnCarnageFinished(); });
    carnage->OnCarnageStarted.Subscribe(this, [this] { OnCarnageStarted(); });
  }
  PlanetSave* planet = board::CurrentPlanet();
  SelectEpoch(planet ? planet->StartEpoch() : 1, false, 0);
}

// The id is stored first because the visibility and background steps read it. The event is raised
// last, so listeners find the board already switched.
void EpochsView::SelectEpoch(int epochId, bool withAnimation, float animationDirection) {
  selectedEpochId = epochId;
  updateCreaturesVisibility(true);
  updateEpochBackground(withAnimation, animationDirection);
  onEpochSelected.Raise(epochId);
}

void EpochsView::SelectNextEpoch() {
  PlanetSave* planet = board::CurrentPlanet();
  if (!planet) return;
  for (int id : planet->epochs) {
    // Takes the first id in list order that is greater than the selected one, so planet->epochs
    // has to be ascending for this to be the nearest following epoch. Past the last epoch nothing
    // happens.
    if (id > selectedEpochId) {
      SelectEpoch(id, true, 1);
      return;
    }
  }
}

void EpochsView::SelectPrevEpoch() {
  PlanetSave* planet = board::CurrentPlanet();
  if (!planet) return;
  const auto& epochs = planet->epochs;
  // Walks from the last index down to 1 and leaves out index 0, which has no predecessor for
  // epochs[i - 1]. An empty or one-item list skips the loop.
  for (size_t i = epochs.size(); i-- > 1;) {
    if (epochs[i] == selectedEpochId) {
      SelectEpoch(epochs[i - 1], true, -1);
      return;
    }
  }
}

void EpochsView::updateEpochBackground(bool withAnimation, float direction) {
  // Leaves before the modulo below, which would divide by a count of zero. The entities still get
  // their alpha and position.
  if (epochBackgrounds.empty()) {
    UpdateEntityColors();
    return;
  }
  size_t count = epochBackgrounds.size();
  // The renderers are used in turn: with two of them the index goes 0, 1, 0, so the outgoing
  // picture stays in place while the other one fades in over it.
  size_t next = (static_cast<size_t>(currentBackgroundIndex) + 1) % count;
  PlanetSave* planet = board::CurrentPlanet();
  engine::TexturePtr sprite =
      board::EpochBackground(selectedEpochId, planet ? planet->planetId : 0);
  // A cross-fade needs a second renderer to hold the old picture; with a single one the sprite is
  // swapped at once.
  if (withAnimation && count > 1) {
    backgroundAlpha = 0;
    // The new background starts 1.8 units to the right for direction 1 and to the left for -1.
    // Update closes this at 10 units per second, in about 0.18 s, while the fade at 3 per second
    // takes about a third of a second.
    backgroundOffset = direction * 1.8f;
    engine::SpriteRenderer* incoming = epochBackgrounds[next];
    incoming->texture = sprite;
    incoming->sortingOrder = -10;
    incoming->color = engine::Color::White().WithAlpha(0);
    incoming->GetNode().SetLocalPosition({backgroundOffset, 0, 50});
    engine::SpriteRenderer* current = epochBackgrounds[static_cast<size_t>(currentBackgroundIndex)];
    current->sortingOrder = -11;
    current->color = engine::Color::White();
    currentBackgroundIndex = static_cast<int>(next);
  } else {
    backgroundOffset = 0;
    backgroundAlpha = 1;
    engine::SpriteRenderer* current = epochBackgrounds[static_cast<size_t>(currentBackgroundIndex)];
    current->texture = sprite;
    current->sortingOrder = -10;
    current->color = engine::Color::White();
    current->GetNode().SetLocalPosition({0, 0, 50});
    for (size_t i = 0; i < count; ++i)
      if (i != static_cast<size_t>(currentBackgroundIndex)) epochBackgrounds[i]->sortingOrder = -11;
  }
  FitBackground(epochBackgrounds[next]);
  FitBackground(epochBackgrounds[static_cast<size_t>(currentBackgroundIndex)]);
  UpdateEntityColors();
}

void EpochsView::FitBackground(engine::SpriteRenderer* background) {
  if (!background || !background->texture) return;
  engine::Camera* cam = context_.Camera();
  float visibleHeight = cam ? cam->VisibleHeight() : 16.0f;
  float visibleWidth = cam ? cam->VisibleWidth() : 9.0f;
  engine::Vec2 size = background->LocalSize();
  if (size.x <= 0 || size.y <= 0) return;
  // The larger ratio makes the picture cover the screen, with the excess cropped. For a 9 by 16
  // view and a 10 by 10 sprite the ratios are 0.9 and 1.6, so it is drawn 16 by 16 and overhangs
  // at the sides.
  float scale = std::max(visibleWidth / size.x, visibleHeight / size.y);
  background->GetNode().SetLocalScale(scale);
}

void EpochsView::Update() {
  float dt = engine::Time::DeltaTime();
  sortingTimer -= dt;
  // The spawn methods set the timer to 0, so a new entity is sorted on the next Update instead of
  // waiting up to a full period.
  if (sortingTimer <= 0) {
    sortingTimer = sortingPeriod;
    SortEntities();
  }
  backgroundAlpha = std::min(1.0f, backgroundAlpha + 3 * dt);
  if (!epochBackgrounds.empty()) {
    engine::SpriteRenderer* current = epochBackgrounds[static_cast<size_t>(currentBackgroundIndex)];
    current->color.a = static_cast<uint8_t>(backgroundAlpha * 255);
  }
  // Waits until the slide is nearly over: while it runs, UpdateEntityColors rewrites x from the
  // saved start, and a sideways nudge would be lost.
  if (std::fabs(backgroundOffset) < 0.1f) SeparateIdleBubbles(dt);
  float step = 10 * dt;
  // The last partial step snaps to exactly 0 instead of overshooting and swinging back.
  // UpdateEntityColors tests for exact zero to end the slide.
  if (std::fabs(backgroundOffset) < step) {
    backgroundOffset = 0;
  } else {
    backgroundOffset -= backgroundOffset > 0 ? step : -step;
  }
  if (!epochBackgrounds.empty()) {
    engine::Node& n = epochBackgrounds[static_cast<size_t>(currentBackgroundIndex)]->GetNode();
    Vec3 p = n.LocalPosition();
    n.SetLocalPosition({backgroundOffset, p.y, p.z});
  }
  UpdateEntityColors();
  // Keeps the big background sized to the screen when the window is resized.
  for (auto* bg : epochBackgrounds) FitBackground(bg);
}

void EpochsView::SortEntities() {
  // A stable sort keeps entities that compare equal in their previous order, so they don't swap
  // places from one sort to the next.
  std::stable_sort(allEntities.begin(), allEntities.end(),
                   [](const EntityView* a, const EntityView* b) { return a->CompareTo(*b) < 0; });
  // Starts above the backgrounds, which use -10 and -11. Inactive entities are skipped and use up
  // no number.
  int order = 10;
  for (EntityView* e : allEntities) {
    if (!e->GetNode().ActiveSelf()) continue;
    int mine = order++;
    // A creature in the hand is lifted over the others, so it stays in sight and under the
    // finger's touch queries while it is carried across them.
    if (auto* cv = dynamic_cast<CreatureView*>(e); cv && cv->followMouse) mine += 1000;
    if (engine::SpriteRenderer* sr = e->sr()) sr->sortingOrder = mine;
    Vec3 p = e->GetNode().LocalPosition();
    // Depth follows the draw order, half a unit per step: order 10 gives z 45, order 11 gives
    // 44.5, and a carried creature at 1012 gives -456.
    e->GetNode().SetLocalPosition({p.x, p.y, 50 - 0.5f * static_cast<float>(mine)});
    if (auto* kv = dynamic_cast<KillableView*>(e))
      if (kv->healthBar) kv->healthBar->SetSortingOrder(3000 + 2 * mine);
  }
}

// Applies the current fade and slide to the entities. During a slide x is computed from a saved
// start, not accumulated, so whatever else sets x meanwhile is overwritten. With a start of 0.5,
// an offset of 1.8 puts the entity at 2.3, and an offset of 1.64 puts it at 2.14.
void EpochsView::UpdateEntityColors() {
  for (EntityView* e : allEntities) {
    engine::Node& node = e->GetNode();
    if (!node.ActiveSelf()) {
      // An entity hidden in the middle of a slide gets its resting x back here; otherwise it would
      // reappear displaced, and the next slide would save that wrong place as its start.
      if (e->offsetStartInited) {
        Vec3 p = node.LocalPosition();
        node.SetLocalPosition({e->offsetStartX, p.y, p.z});
        e->offsetStartInited = false;
      }
      continue;
    }
    SetEntityAlpha(e, backgroundAlpha);
    if (backgroundOffset != 0) {
      // The start is saved once per slide, on the first frame that sees the entity active. Saving
      // it again later would add the offset twice.
      if (!e->offsetStartInited) {
        e->offsetStartX = node.LocalPosition().x;
        e->offsetStartInited = true;
      }
      Vec3 p = node.LocalPosition();
      node.SetLocalPosition({e->offsetStartX + backgroundOffset, p.y, p.z});
    } else if (e->offsetStartInited) {
      Vec3 p = node.LocalPosition();
      node.SetLocalPosition({e->offsetStartX, p.y, p.z});
      e->offsetStartInited = false;
    }
  }
}

void EpochsView::LateUpdate() {
  if (!levelLabel) return;
  engine::Node& labelNode = levelLabel->GetNode();
  // The stack of final forms always says how many it holds, one included.
  bool show = stackRepresentative_ && stackCount_ > 0 &&
              stackRepresentative_->GetNode().ActiveInHierarchy();
  // Switches the node only when the state differs, since this runs each frame.
  if (labelNode.ActiveSelf() != show) labelNode.SetActive(show);
  if (!show) return;
  engine::Camera* cam = context_.Camera();
  auto* rt = labelNode.GetComponent<engine::RectTransform>();
  engine::Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
  if (!cam || !rt) return;
  Vec3 world = stackRepresentative_->GetNode().Position();
  Vec3 screen = cam->WorldToScreenPoint({world.x, world.y - 0.55f, 0});
  // Without a canvas the point is converted by hand: y is flipped and both axes are doubled. On a
  // screen 800 high, (100, 600) becomes (200, 400).
  engine::Vec2 at =
      canvas ? canvas->ScreenToCanvas(screen.XY())
             : engine::Vec2{screen.x * 2,
                            (static_cast<float>(engine::Screen::Height()) - screen.y) * 2};
  // Both anchors at the same corner make anchoredPosition an offset from that corner, whatever the
  // size of the canvas.
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->anchoredPosition = at;
  levelLabel->SetText(stackRepresentative_->levelField);
  levelLabel->color = levelLabel->color.WithAlpha(1);
}

// Recomputes which views are active from the selected epoch, the tutorial, the battle state and
// the save. It has to run after a change to any of these or to the lists, as the spawn methods and
// SelectEpoch do.
void EpochsView::updateCreaturesVisibility(bool updateCreaturesScale) {
  // Battle enemies are not in allEntities, so they stay as they are while the rest of the board is
  // hidden.
  if (context_.CarnageActive()) {
    for (EntityView* e : allEntities) e->GetNode().SetActive(false);
    return;
  }
  // A working copy of the save's list, used up entry by entry below, so the save itself is not
  // changed.
  creaturesInBox.clear();
  if (PlanetSave* planet = board::CurrentPlanet())
    if (planet->creaturesInBox) creaturesInBox = *planet->creaturesInBox;
  bool hide = InTutorialHide() || animatingCarnage;
  stackRepresentative_ = nullptr;
  stackCount_ = 0;
  for (CreatureView* view : creatureViews) {
    const CreatureData* data =
        view->creatureController ? view->creatureController->creatureData : nullptr;
    bool finalForm = data && data->IsFinalForm;
    // The first final form found stands for the whole stack, and the others are hidden and just
    // counted. The count covers final forms of any epoch, while the representative is shown in its
    // own epoch alone.
    if (finalForm) {
      ++stackCount_;
      if (stackRepresentative_) {
        view->GetNode().SetActive(false);
        continue;
      }
      stackRepresentative_ = view;
    }
    EpochController* epoch = view->creatureController ? view->creatureController->epoch : nullptr;
    bool active = epoch && epoch->epochId == selectedEpochId && !hide;
    view->GetNode().SetActive(active);
    if (active && updateCreaturesScale) view->SetDefaultScale();
    if (!finalForm) {
      // Each saved id boxes one view and is then removed. If the save holds creature 3 twice and
      // three views show it, the first two not in the final form are boxed here and the third is
      // left alone.
      auto it = std::find(creaturesInBox.begin(), creaturesInBox.end(), view->CreatureId());
      if (it != creaturesInBox.end()) {
        view->SetBox(true);
        creaturesInBox.erase(it);
      }
    }
  }
  // Has to follow the loop, since the count is complete only then.
  if (stackRepresentative_) stackRepresentative_->SetLevel(stackCount_);
  // The event tutorial's monsters stay in sight while the board's own creatures hide.
  for (KillableView* view : killableCreatureViews) {
    EpochController* epoch = view->creatureController ? view->creatureController->epoch : nullptr;
    view->GetNode().SetActive(epoch && epoch->epochId == selectedEpochId && !animatingCarnage);
  }
  PlanetSave* planet = board::CurrentPlanet();
  int startEpoch = planet ? planet->StartEpoch() : 1;
  for (BubbleView* view : bubbleViews)
    view->GetNode().SetActive(selectedEpochId == startEpoch && !hide);
}

void EpochsView::OnCreatureAdded(const std::shared_ptr<CreatureController>& creature, Vec3 position,
                                 bool inBox, bool fromMerge) {
  // The result is null when the pool gives no usable view, and the hook below then receives that
  // null.
  CreatureView* shown = SpawnCreature(creature, position, inBox);
  if (fromMerge && BoardHooks::Get().ShowAdsEvolve)
    BoardHooks::Get().ShowAdsEvolve(creature->creatureId, shown);
}

CreatureView* EpochsView::SpawnCreature(const std::shared_ptr<CreatureController>& controller,
                                        Vec3 position, bool inBox) {
  std::string name = Core::Settings().creatureTemplate;
  engine::Node* node = board::GetFromPool(name.empty() ? "CreatureView" : name, &GetNode());
  if (!node) return nullptr;
  auto* view = node->GetComponent<CreatureView>();
  if (!view) return nullptr;
  view->Place({position.x, position.y, 0});
  // Passes the address of this view's own context, so later changes to it, such as Unbind clearing
  // the battle mode, reach the attached views. It comes before Init so that the context is there
  // when Init runs.
  view->Attach(&context_);
  view->Init(controller, inBox);
  creatureViews.push_back(view);
  allEntities.push_back(view);
  sortingTimer = 0;
  // Hides the new view at once when it belongs to another epoch, and recounts the final-form
  // stack.
  updateCreaturesVisibility();
  return view;
}

KillableView* EpochsView::SpawnKillableCreature(
    const std::shared_ptr<KillableCreatureController>& controller) {
  std::string name = Core::Settings().killableCreatureTemplate;
  engine::Node* node = board::GetFromPool(name.empty() ? "KillableCreatureView" : name, &GetNode());
  if (!node) return nullptr;
  auto* view = node->GetComponent<KillableView>();
  if (!view) return nullptr;
  Vec3 p = context_.RandomPointInView();
  view->Place({p.x, p.y, 1});
  view->Attach(&context_);
  view->Init(controller);
  // Keeping battle enemies out of allEntities exempts them from the epoch filter, the sorting, the
  // fade and the slide. The same flag must be passed on removal, or the wrong lists are searched.
  if (controller->isCarnage) {
    carnageCreatures.push_back(view);
  } else {
    killableCreatureViews.push_back(view);
    allEntities.push_back(view);
  }
  sortingTimer = 0;
  updateCreaturesVisibility();
  return view;
}

Vec3 EpochsView::FreeLandingPoint() const {
  // The best of a few random points of the region: the one farthest from the bubbles already
  // there (where they land) and the creatures on the board, taken at once when it is clear of
  // them all. Bubbles then spread over the board instead of piling on one place.
  const float spacing = kBubbleSpacing * context_.Region().visibleWidth;
  Vec3 best = context_.RandomPointInView();
  // Below any real distance, so the first point is accepted as the best so far.
  float bestScore = -1;
  for (int attempt = 0; attempt < kLandingAttempts; ++attempt) {
    Vec3 p = attempt == 0 ? best : context_.RandomPointInView();
    // With no bubbles and no active creatures this value stays as the score, so the first point
    // passes the spacing test and the search ends after one attempt.
    float nearest = std::numeric_limits<float>::max();
    for (const BubbleView* b : bubbleViews) {
      Vec3 q = b->targetPosition;
      nearest = std::min(nearest, std::hypot(p.x - q.x, p.y - q.y));
    }
    for (const CreatureView* c : creatureViews) {
      // Creatures of other epochs are inactive and take up no room on the board shown.
      if (!c->GetNode().ActiveSelf()) continue;
      Vec3 q = c->GetNode().LocalPosition();
      nearest = std::min(nearest, std::hypot(p.x - q.x, p.y - q.y));
    }
    if (nearest > bestScore) {
      bestScore = nearest;
      best = p;
    }
    // For a visible width of 9 the spacing is 0.17 * 9 = 1.53 units. If no attempt reaches it, the
    // farthest of the ten points is used.
    if (bestScore >= spacing) break;
  }
  return best;
}

// Moves crowded bubbles apart a little per frame. Positions change in place, so a bubble later in
// the list already sees the new places of the earlier ones.
void EpochsView::SeparateIdleBubbles(float dt) {
  const BoardViewContext::SpawnRegion region = context_.Region();
  const float spacing = kBubbleSpacing * region.visibleWidth;
  // For a visible width of 9 this is 0.72 units per second, or about 0.012 in a frame of 0.016 s.
  const float step = kBubbleNudgeSpeed * region.visibleWidth * dt;
  for (BubbleView* a : bubbleViews) {
    if (a->state != 3 || !a->GetNode().ActiveSelf()) continue;
    Vec3 pa = a->GetNode().LocalPosition();
    float pushX = 0, pushY = 0;
    for (const BubbleView* b : bubbleViews) {
      if (a == b || b->state != 3) continue;
      Vec3 pb = b->GetNode().LocalPosition();
      float dx = pa.x - pb.x, dy = pa.y - pb.y;
      float d = std::hypot(dx, dy);
      if (d >= spacing) continue;
      if (d < 1e-4f) {
        // Two on the very same spot: the one later in the list steps aside to the right.
        dx = a > b ? 1.0f : -1.0f;
        dy = 0;
        d = 1;
      }
      // Each neighbour adds a vector of length 1, so a near one pushes no harder than a far one
      // inside the spacing. Neighbours exactly left and right cancel out and the bubble stays put.
      pushX += dx / d;
      pushY += dy / d;
    }
    if (pushX == 0 && pushY == 0) continue;
    // Dividing by the length keeps the speed the same for one neighbour or many. The test above
    // rules out a length of zero.
    float len = std::hypot(pushX, pushY);
    Vec3 moved{pa.x + pushX / len * step, pa.y + pushY / len * step, pa.z};
    // Nudged within the region only, so a bubble never drifts under the interface.
    moved.y = std::clamp(moved.y, region.MinY(), region.MaxY());
    // The half width depends on the height, so y is clamped first and x is then limited for the
    // final y.
    float half = region.HalfWidthAt(moved.y);
    moved.x = std::clamp(moved.x, -half, half);
    a->GetNode().SetLocalPosition(moved);
    // FreeLandingPoint measures from targetPosition, so it has to follow the nudge.
    a->targetPosition = {moved.x, moved.y, a->targetPosition.z};
  }
}

BubbleView* EpochsView::SpawnBubble() {
  std::string name = Core::Settings().bubbleTemplate;
  engine::Node* node = board::GetFromPool(name.empty() ? "BubbleView" : name, &GetNode());
  if (!node) return nullptr;
  auto* view = node->GetComponent<BubbleView>();
  if (!view) return nullptr;
  // Chosen before this view joins bubbleViews, so the new bubble is not measured against itself.
  Vec3 p = FreeLandingPoint();
  // Starts at y 10 with the landing point's x, so the move to the target is straight down.
  view->Place({p.x, 10, -1});
  view->Attach(&context_);
  view->animateLanding = board::IsEventPlanet();
  view->StartMovingTo({p.x, p.y, -1});
  view->SetupSprite();
  bubbleViews.push_back(view);
  allEntities.push_back(view);
  sortingTimer = 0;
  updateCreaturesVisibility();
  return view;
}

void EpochsView::RemoveCreatureView(CreatureView* view) {
  EraseOne(creatureViews, view);
  EraseOne(allEntities, view);
  // LateUpdate reads through this pointer, so it must not outlive the view. The next
  // updateCreaturesVisibility picks another representative and counts again.
  if (stackRepresentative_ == view) stackRepresentative_ = nullptr;
}

void EpochsView::RemoveKillableCreatureView(KillableView* view, bool carnage) {
  if (carnage) {
    EraseOne(carnageCreatures, view);
  } else {
    EraseOne(killableCreatureViews, view);
    EraseOne(allEntities, view);
  }
}

void EpochsView::RemoveBubbleView(BubbleView* view) {
  EraseOne(bubbleViews, view);
  EraseOne(allEntities, view);
}

// Ends only if each RemoveView takes its view out of bubbleViews, which is what RemoveBubbleView
// does.
void EpochsView::ClearBubbles() {
  while (!bubbleViews.empty()) bubbleViews.back()->RemoveView();
}

// Returns the first fitting view in list order, not the nearest: a different creature with the
// same id, out of its box, not already merging, and strictly closer than kMergeDistance. Depth is
// ignored, because z just reflects the draw order.
CreatureView* EpochsView::GetCreatureForMerge(CreatureView* withCreature) const {
  if (!withCreature || !withCreature->creatureController) return nullptr;
  Vec3 a = withCreature->GetNode().Position();
  for (CreatureView* view : creatureViews) {
    if (view == withCreature || view->inBox || view->isMerging()) continue;
    if (!view->creatureController || view->creatureController == withCreature->creatureController)
      continue;
    if (view->CreatureId() != withCreature->CreatureId()) continue;
    Vec3 b = view->GetNode().Position();
    float dx = a.x - b.x, dy = a.y - b.y;
    if (std::sqrt(dx * dx + dy * dy) < CreatureView::kMergeDistance) return view;
  }
  return nullptr;
}

CreatureView* EpochsView::GetTopActiveCreature() const {
  CreatureView* best = nullptr;
  for (CreatureView* view : creatureViews) {
    EpochController* epoch = view->creatureController ? view->creatureController->epoch : nullptr;
    if (!epoch || epoch->epochId != selectedEpochId || !view->GetNode().ActiveInHierarchy())
      continue;
    // The highest creature id wins; on a tie the view earlier in the list is kept.
    if (!best || view->CreatureId() > best->CreatureId()) best = view;
  }
  return best;
}

size_t EpochsView::ActiveEntityCount() const {
  size_t n = 0;
  for (EntityView* e : allEntities)
    if (e->GetNode().ActiveSelf()) ++n;
  return n;
}

void EpochsView::OnCarnageStarted() {
  if (!board::IsEventPlanet()) return;
  for (EntityView* e : allEntities) e->GetNode().SetActive(false);
}

void EpochsView::OnCarnageStoped(const BigInt& /*reward*/) {
  if (!board::IsEventPlanet()) return;
  animatingCarnage = true;
  for (KillableView* v : carnageCreatures) v->interactable = false;
  size_t n = carnageCreatures.size();
  // Spreads the kills evenly over FinishTimeInterval: with 4 enemies they start at 0, 1/4, 2/4 and
  // 3/4 of it. The test for zero avoids a division by zero.
  float interval = n == 0 ? 0.0f : CarnageMode::FinishTimeInterval / static_cast<float>(n);
  for (size_t i = 0; i < n; ++i) {
    StateHooks::Get().CallWaitBefore(interval * static_cast<float>(i), [this] {
      // The list may have shrunk by the time a delayed call runs, so each call takes whichever
      // enemy is first at that moment instead of a remembered index.
      if (carnageCreatures.empty()) return;
      KillableView* first = carnageCreatures.front();
      first->KillCreature(first->GetNode().Position(), false);
    });
  }
}

void EpochsView::OnCarnageFinished() {
  for (EntityView* e : allEntities) e->GetNode().SetActive(true);
  animatingCarnage = false;
}

void EpochsView::Unbind() {
  if (epochsController) {
    epochsController->onCreatureAdded.Unsubscribe(this);
    epochsController->onKillableCreatureAdded.Unsubscribe(this);
    epochsController->onBubbleAdded.Unsubscribe(this);
    // The function captures this view, so it must not stay in the model after the view lets go.
    epochsController->randomPlace = nullptr;
  }
  if (::CarnageMode* carnage = context_.carnage) {
    carnage->OnCarnageStoped.Unsubscribe(this);
    carnage->OnCarnageFinished.Unsubscribe(this);
    carnage->OnCarnageStarted.Unsubscribe(this);
    // Cleared only while it still points at this view's list, so a list set by another board view
    // is left in place.
    if (carnage->carnageModeCreatures == &carnageCreatures) carnage->carnageModeCreatures = nullptr;
  }
  context_.carnage = nullptr;
  context_.tapChallenge = nullptr;
}

void EpochsView::OnDestroy() {
  // Raised before Unbind, so listeners still find the view connected to its model and modes.
  onDestroyed.Raise();
  Unbind();
  // The entities still on the board hold this view's context; they must not reach it again.
  for (EntityView* e : allEntities) e->Detach();
  // Battle enemies need a loop of their own because allEntities doesn't hold them.
  for (KillableView* v : carnageCreatures) v->Detach();
}
