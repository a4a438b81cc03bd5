/*
 * Turns the tree of canvases into one flat list of drawables in drawing order, then uses that list
 * both to paint and to find what a touch hits. Layout rebuilds the list from scratch, and drawing,
 * touch routing and the automation resolver each run it first, so they work on current positions.
 * Everything shares one static state, in which clips and draw roots are referred to by index.
 * Touches keep a record from press to release, naming the handlers that took them. Handlers may
 * destroy or disable things while they run, so they are checked again before later events are
 * sent.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

#include "engine/automation/PointResolver.h"
#include "engine/platform/Engine.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace engine {

float UISystem::dragThreshold = 10.0f;

namespace {

// One drawable as Visit found it, with the transform, opacity, clip and raycast flags already
// combined from its ancestors. `rect` is in the node's own space and `toScreen` maps it to pixels.
// The component is not owned, and the entry lasts until the next layout.
struct Entry {
  Component* component;
  bool particles;
  Affine2D toScreen;
  RectF rect;
  float alpha;
  int clip;  // index into clips, -1 for none
  bool raycast;
  bool interactable;
  float scale;
};

// A batch of entries that sorts as a unit: one for each root canvas and one for each nested canvas
// that overrides sorting.
struct DrawRoot {
  int order;
  size_t seq;
  std::vector<Entry> entries;
};

// What a node inherits from its ancestors. Visit takes it by value, so a change made for one node
// reaches its descendants but not its siblings.
struct Ctx {
  Affine2D toScreen;
  RectF rect;
  float alpha = 1;
  bool interactable = true;
  bool blocks = true;
  int clip = -1;
  Canvas* canvas = nullptr;
  float scale = 1;
  size_t root = 0;
};

// A finger whose touch landed on the UI. Both handlers may be null, when the graphic hit is not
// interactable or nothing above it takes the event; the record still exists.
struct Pointer {
  int finger;
  PointerHandler* press = nullptr;
  PointerHandler* drag = nullptr;
  Vec2 pressPos;
  bool dragging = false;
  // Starts true because the press itself sends OnPointerEnter; later events are sent when this
  // flips.
  bool inside = true;
};

struct State {
  std::vector<Canvas*> canvases;
  // The layout's draw roots are the first rootCount; the rest keep their buffers for the next.
  std::vector<DrawRoot> roots;
  size_t rootCount = 0;
  std::vector<Canvas*> rootCanvases;
  std::vector<size_t> rootOrder;
  std::vector<Entry> list;  // drawing order
  std::vector<RectF> clips;
  std::vector<Pointer> pointers;
  float currentScale = 0.5f;
  Engine* engine = nullptr;
  bool resolverAdded = false;
  int layerId = -1, hookId = -1, particleLayerId = -1;
};

State& S() {
  static State s;
  return s;
}

// Lives on a node under the engine's persistent root, so its destruction drops the state that
// points into that engine's scene. Clearing the engine pointer also lets a later Install run in
// full, even for an engine at the same address.
class UIHost : public Component {
 protected:
  void OnDestroy() override {
    State& s = S();
    s.engine = nullptr;
    s.pointers.clear();
    s.list.clear();
    s.roots.clear();
    s.rootCount = 0;
  }
};

// Rects that do not meet give a zero size, not a negative one: spans 0..10 and 20..30 give x = 20,
// w = 0.
RectF Intersect(RectF a, RectF b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Returns an index instead of a reference, because a later call can grow the vector and move the
// roots. A reused root keeps its entry buffer's capacity.
size_t NewRoot(int order) {
  State& s = S();
  if (s.rootCount == s.roots.size()) s.roots.emplace_back();
  DrawRoot& r = s.roots[s.rootCount];
  r.order = order;
  r.seq = s.rootCount;
  r.entries.clear();
  return s.rootCount++;
}

// Lays out a node, records its drawables, then visits its active children. Parents are therefore
// recorded before their children and lie beneath them within a root. The root canvas node skips
// the first block because Layout has already set its rect and transform.
void Visit(Node& n, Ctx ctx, bool isCanvasRoot) {
  State& s = S();
  if (!isCanvasRoot) {
    if (auto* c = n.GetComponent<Canvas>(); c && c->Enabled() && c->overrideSorting) {
      // The subtree leaves the parent's batch and sorts by its own order, but still inherits the
      // clip, opacity and interactivity.
      ctx.root = NewRoot(c->sortingOrder);
    }
    if (auto* rt = n.GetComponent<RectTransform>()) {
      // Runs before Compute, so that a size it sets counts in this pass and not the next.
      if (auto* fit = n.GetComponent<ContentSizeFitter>(); fit && fit->Enabled())
        fit->Apply({ctx.rect.w, ctx.rect.h});
      RectF rect;
      Vec2 pivot;
      rt->Compute(ctx.rect, rect, pivot);
      Vec3 lp = n.LocalPosition();
      // The pivot is written back as the node's position, with z kept, so the node's own transform
      // agrees with the layout.
      n.SetLocalPosition({pivot.x, pivot.y, lp.z});
      ctx.toScreen = ctx.toScreen * Affine2D::TRS(pivot, n.LocalRotation(), n.LocalScale());
      ctx.rect = rect;
      rt->SetComputed(rect, ctx.toScreen, ctx.canvas);
    }
  }
  if (auto* g = n.GetComponent<CanvasGroup>(); g && g->Enabled()) {
    // Replaces the inherited values instead of combining them: under a parent at 0.5, a group at
    // 0.8 gives 0.8 here and 0.4 in the other branch.
    if (g->ignoreParentGroups) {
      ctx.alpha = g->alpha;
      ctx.interactable = g->interactable;
      ctx.blocks = g->blocksRaycasts;
    } else {
      ctx.alpha *= g->alpha;
      ctx.interactable = ctx.interactable && g->interactable;
      ctx.blocks = ctx.blocks && g->blocksRaycasts;
    }
  }
  auto addGraphic = [&](Graphic* g) {
    if (!g->Enabled()) return;
    s.roots[ctx.root].entries.push_back({g, false, ctx.toScreen, ctx.rect, ctx.alpha, ctx.clip,
                                         g->raycastTarget && ctx.blocks, ctx.interactable,
                                         ctx.scale});
  };
  auto addParticles = [&](ParticleSystem* p) {
    if (!p->Enabled()) return;
    s.roots[ctx.root].entries.push_back(
        {p, true, ctx.toScreen, ctx.rect, ctx.alpha, ctx.clip, false, ctx.interactable, ctx.scale});
  };
  // The usual case of one kind on a node avoids the cast of each component further down.
  if (!n.GetComponent<ParticleSystem>()) {
    n.ForEachComponent<Graphic>(addGraphic);
  } else if (!n.GetComponent<Graphic>()) {
    n.ForEachComponent<ParticleSystem>(addParticles);
  } else {
    // Both on one node: they draw in the order of the components.
    for (auto& c : n.Components()) {
      if (c->IsDestroyed()) continue;
      if (auto* g = dynamic_cast<Graphic*>(c.get()))
        addGraphic(g);
      else if (auto* p = dynamic_cast<ParticleSystem*>(c.get()))
        addParticles(p);
    }
  }
  // Must come after this node's rect is stored and before the children are visited, since the
  // children's rects are computed from what it arranges.
  if (auto* lg = n.GetComponent<LayoutGroup>(); lg && lg->Enabled()) lg->Arrange();
  if (auto* mask = n.GetComponent<RectMask>(); mask && mask->Enabled()) {
    // The mask is applied after this node's own graphics were recorded, so it clips the children
    // and not the node itself.
    RectF r = ctx.rect;
    r = {r.x - mask->padding, r.y - mask->padding, r.w + 2 * mask->padding,
         r.h + 2 * mask->padding};
    // Screen y runs downwards, so the corners swap vertically; min and fabs restore a rect with a
    // positive size.
    Vec2 a = ctx.toScreen.Apply({r.x, r.y}), b = ctx.toScreen.Apply({r.x + r.w, r.y + r.h});
    RectF scr{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    // Intersecting with the enclosing clip makes each stored clip complete by itself, so users
    // need not walk up through the outer masks.
    if (ctx.clip >= 0) scr = Intersect(s.clips[static_cast<size_t>(ctx.clip)], scr);
    s.clips.push_back(scr);
    ctx.clip = static_cast<int>(s.clips.size()) - 1;
  }
  for (size_t i = 0; i < n.ChildCount(); ++i) {
    Node* ch = n.Child(i);
    if (ch->ActiveSelf() && !ch->IsDestroyed()) Visit(*ch, ctx, false);
  }
}

bool ClipContains(const Entry& e, Vec2 p) {
  if (e.clip < 0) return true;
  const RectF& c = S().clips[static_cast<size_t>(e.clip)];
  return p.x >= c.x && p.y >= c.y && p.x <= c.x + c.w && p.y <= c.y + c.h;
}

bool EntryHit(const Entry& e, Vec2 p) {
  if (!e.raycast || !ClipContains(e, p)) return false;
  // Testing in the node's own space handles rotation and scale without a separate case.
  Vec2 l = e.toScreen.Inverse().Apply(p);
  return l.x >= e.rect.x && l.x <= e.rect.x + e.rect.w && l.y >= e.rect.y &&
         l.y <= e.rect.y + e.rect.h;
}

// Walks the drawing order backwards, so the first match is the one on top. Opacity is not
// considered: a raycast target faded to zero still takes the hit.
const Entry* TopHit(Vec2 p) {
  auto& list = S().list;
  for (size_t i = list.size(); i-- > 0;)
    if (EntryHit(list[i], p)) return &list[i];
  return nullptr;
}

Component* AsComponent(PointerHandler* h) {
  return dynamic_cast<Component*>(h);
}

// Alive comes first because the pointer may refer to a handler already destroyed, and the cast
// below reads the object.
bool Usable(PointerHandler* h) {
  if (!PointerHandler::Alive(h)) return false;
  Component* c = AsComponent(h);
  return c && !c->IsDestroyed() && c->IsActiveAndEnabled();
}

// Handlers from the hit node up to its canvas.
void HandlersAt(const Entry& e, PointerHandler*& press, PointerHandler*& drag) {
  // Press and drag are searched for independently, the nearest taker winning each. A button inside
  // a scrolling list can thus take the press while the list takes the drag.
  press = drag = nullptr;
  for (Node* n = &e.component->GetNode(); n; n = n->Parent()) {
    for (auto& c : n->Components()) {
      if (c->IsDestroyed() || !c->Enabled()) continue;
      if (auto* h = dynamic_cast<PointerHandler*>(c.get())) {
        if (!press && h->TakesPress()) press = h;
        if (!drag && h->TakesDrag()) drag = h;
      }
    }
    // A nested canvas does not end the search; its root canvas does, after its own handlers were
    // tried.
    if (n->GetComponent<Canvas>() && n->GetComponent<Canvas>()->IsRoot()) break;
  }
}

// True while the topmost graphic at the point belongs to the handler's node or a descendant.
// Another graphic covering the handler makes it false.
bool StillOver(PointerHandler* h, Vec2 p) {
  const Entry* e = TopHit(p);
  if (!e) return false;
  Component* hc = AsComponent(h);
  for (Node* n = &e->component->GetNode(); n; n = n->Parent())
    if (hc && &hc->GetNode() == n) return true;
  return false;
}

}  // namespace

void UISystem::RegisterCanvas(Canvas* c) {
  auto& v = S().canvases;
  if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
}

void UISystem::UnregisterCanvas(Canvas* c) {
  std::erase(S().canvases, c);
}

float UISystem::CurrentCanvasScale() {
  return S().currentScale;
}

// Clears and refills the shared list and clips, so pointers to entries taken before this call must
// not be used after it.
void UISystem::Layout(Vec2 screen) {
  State& s = S();
  s.rootCount = 0;
  s.clips.clear();
  s.list.clear();
  std::vector<Canvas*>& rootCanvases = s.rootCanvases;
  rootCanvases.clear();
  for (Canvas* c : s.canvases)
    if (c->IsActiveAndEnabled() && c->IsRoot()) rootCanvases.push_back(c);
  // The order of visiting settles ties later: among root canvases with equal sortingOrder, the one
  // with the lower EnableOrder is drawn first.
  std::stable_sort(rootCanvases.begin(), rootCanvases.end(),
                   [](Canvas* a, Canvas* b) { return a->EnableOrder() < b->EnableOrder(); });
  for (Canvas* c : rootCanvases) {
    auto* scaler = c->GetNode().GetComponent<CanvasScaler>();
    float scale = scaler && scaler->Enabled() ? scaler->ComputeScale(screen) : 1.0f;
    // Pixels to canvas units: a 1080 x 1920 screen at scale 0.5 is a canvas of 2160 x 3840.
    Vec2 size{screen.x / scale, screen.y / scale};
    c->SetComputed(size, scale, screen.y);
    // Set before Visit, because text measured during the visit needs the scale of its own canvas.
    s.currentScale = scale;
    Ctx ctx;
    ctx.canvas = c;
    ctx.scale = scale;
    // Canvas units (y up, origin bottom left) to screen pixels, placed at the canvas's centre.
    Affine2D toScreen{scale, 0, 0, -scale, 0, screen.y};
    // The origin moves to the centre, so in the 2160 x 3840 example the canvas point (-1080, 1920)
    // lands on pixel (0, 0).
    ctx.toScreen = toScreen * Affine2D::TRS({size.x / 2, size.y / 2}, 0, {1, 1});
    ctx.rect = {-size.x / 2, -size.y / 2, size.x, size.y};
    if (auto* rt = c->GetNode().GetComponent<RectTransform>()) {
      // Reset at each layout, so the root's rect stays the whole screen whatever was set on it.
      rt->anchorMin = {0, 0};
      rt->anchorMax = {1, 1};
      rt->sizeDelta = {0, 0};
      rt->anchoredPosition = {0, 0};
      rt->pivot = {0.5f, 0.5f};
      rt->SetComputed(ctx.rect, ctx.toScreen, c);
    }
    ctx.root = NewRoot(c->sortingOrder);
    Visit(c->GetNode(), ctx, true);
  }
  std::vector<size_t>& order = s.rootOrder;
  order.resize(s.rootCount);
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Stability keeps roots of equal order in the order they were created: orders 0, 5, 0 for roots
  // 0, 1, 2 draw as 0, 2, 1.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return s.roots[a].order < s.roots[b].order; });
  for (size_t i : order)
    s.list.insert(s.list.end(), s.roots[i].entries.begin(), s.roots[i].entries.end());
}

void UISystem::Draw(Renderer& r, Vec2 screen) {
  Layout(screen);
  State& s = S();
  int current = -1;
  const RectF whole{0, 0, screen.x, screen.y};
  for (const Entry& e : s.list) {
    if (e.alpha <= 0.002f) continue;
    // Nothing of a graphic outside its mask (a list's rows scrolled away) or off the screen is
    // drawn; the margin keeps soft shadows and outlines that reach past the rect.
    if (!e.particles) {
      constexpr float kMargin = 64;
      // All four corners are needed because a rotated rect can reach furthest at any of them.
      Vec2 a = e.toScreen.Apply({e.rect.x, e.rect.y});
      Vec2 b = e.toScreen.Apply({e.rect.x + e.rect.w, e.rect.y + e.rect.h});
      Vec2 c = e.toScreen.Apply({e.rect.x, e.rect.y + e.rect.h});
      Vec2 d = e.toScreen.Apply({e.rect.x + e.rect.w, e.rect.y});
      float x0 = std::min({a.x, b.x, c.x, d.x}) - kMargin,
            x1 = std::max({a.x, b.x, c.x, d.x}) + kMargin;
      float y0 = std::min({a.y, b.y, c.y, d.y}) - kMargin,
            y1 = std::max({a.y, b.y, c.y, d.y}) + kMargin;
      const RectF& area = e.clip >= 0 ? s.clips[static_cast<size_t>(e.clip)] : whole;
      if (x1 < area.x || y1 < area.y || x0 > area.x + area.w || y0 > area.y + area.h) continue;
    }
    // At most one clip is pushed at a time. The stored clips already include their outer masks, so
    // a change replaces the current clip instead of nesting inside it.
    if (e.clip != current) {
      if (current >= 0) r.PopClip();
      current = e.clip;
      if (current >= 0) r.PushClip(s.clips[static_cast<size_t>(current)]);
    }
    if (e.particles) {
      static_cast<ParticleSystem*>(e.component)->Draw(r, e.toScreen, e.alpha);
    } else {
      UIDrawContext ctx{r, e.rect, e.toScreen, e.alpha, e.scale};
      static_cast<Graphic*>(e.component)->Draw(ctx);
    }
  }
  if (current >= 0) r.PopClip();
}

std::vector<Graphic*> UISystem::RaycastAll(Vec2 p) {
  std::vector<Graphic*> out;
  auto& list = S().list;
  for (size_t i = list.size(); i-- > 0;)
    if (!list[i].particles && EntryHit(list[i], p))
      out.push_back(static_cast<Graphic*>(list[i].component));
  return out;
}

Graphic* UISystem::Raycast(Vec2 p) {
  const Entry* e = TopHit(p);
  // The cast holds because particle entries are recorded with raycast false and so cannot be the
  // top hit.
  return e ? static_cast<Graphic*>(e->component) : nullptr;
}

void UISystem::ResetPointers() {
  S().pointers.clear();
}

void UISystem::ProcessInput(Vec2 screen) {
  State& s = S();
  // With no touch now and none being followed, the layout is saved; a record still open keeps the
  // routing running.
  if (Input::TouchCount() == 0 && s.pointers.empty()) return;
  Layout(screen);
  for (const Touch& t : Input::Touches()) {
    PointerEventData ev{t.fingerId, t.position, t.position, t.deltaPosition};
    if (t.phase == TouchPhase::Began) {
      // A finger id can begin again while an old record remains; dropping that record keeps one
      // per finger.
      std::erase_if(s.pointers, [&](const Pointer& p) { return p.finger == t.fingerId; });
      const Entry* hit = TopHit(t.position);
      // A touch that misses the UI gets no record, so its later phases are skipped below even if
      // it slides over a graphic.
      if (!hit) continue;
      // Claimed before handlers are looked up, so a plain or non-interactable panel still keeps
      // the touch from what lies behind it.
      Input::Claim(t.fingerId);
      Pointer p{t.fingerId};
      p.pressPos = t.position;
      if (hit->interactable) HandlersAt(*hit, p.press, p.drag);
      s.pointers.push_back(p);
      if (p.press) {
        p.press->OnPointerDown(ev);
        // OnPointerDown may have destroyed or disabled its own handler.
        if (Usable(p.press)) p.press->OnPointerEnter(ev);
      }
      continue;
    }
    auto it = std::find_if(s.pointers.begin(), s.pointers.end(),
                           [&](const Pointer& p) { return p.finger == t.fingerId; });
    if (it == s.pointers.end()) continue;
    Pointer& p = *it;
    ev.pressPosition = p.pressPos;
    // A handler lost since the last frame is dropped without further events, while the touch
    // itself stays with the UI.
    if (p.press && !Usable(p.press)) p.press = nullptr;
    if (p.drag && !Usable(p.drag)) p.drag = nullptr;
    Vec2 moved = t.position - p.pressPos;
    // The distance must exceed the threshold: at 10, a move of (6, 8) is exactly 10 and stays a
    // press, while (8, 8) is about 11.3 and starts a drag.
    if (!p.dragging && p.drag && moved.Length() > dragThreshold) {
      p.dragging = true;
      // Cancelling the press keeps a drag that began on a button from ending in a click. A handler
      // that takes both keeps its press.
      if (p.press && p.press != p.drag) {
        p.press->OnPointerCancel(ev);
        p.press = nullptr;
      }
      p.drag->OnBeginDrag(ev);
    }
    if (p.dragging && p.drag && (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Ended))
      p.drag->OnDrag(ev);
    bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    if (p.press && !ended) {
      bool inside = StillOver(p.press, t.position);
      if (inside != p.inside) {
        p.inside = inside;
        inside ? p.press->OnPointerEnter(ev) : p.press->OnPointerExit(ev);
      }
    }
    if (ended) {
      // `p` refers into the vector, so the record is copied before it is erased, and the calls
      // below use the copy.
      Pointer done = p;
      s.pointers.erase(it);
      if (done.dragging && done.drag && Usable(done.drag)) done.drag->OnEndDrag(ev);
      if (done.press && Usable(done.press)) {
        // Decided before OnPointerUp, whose effects therefore cannot change the answer. A
        // cancelled touch gets the up event but no click.
        bool inside = t.phase == TouchPhase::Ended && StillOver(done.press, t.position);
        done.press->OnPointerUp(ev);
        if (inside && Usable(done.press)) done.press->OnPointerClick(ev);
      }
    }
  }
}

namespace {

bool IsUnder(const Node& node, const Node& ancestor) {
  for (const Node* n = &node; n; n = n->Parent())
    if (n == &ancestor) return true;
  return false;
}

// A script taps a node of a scrolling list the way a player does: the list is scrolled until the
// node's centre is inside its view (innermost list first). False when a list cannot bring it
// there (it lies across the way the list scrolls), so that nothing hidden by the clip is tapped.
bool BringIntoView(const Node& node, RectTransform& rt) {
  const Vec2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  for (Node* p = node.Parent(); p; p = p->Parent()) {
    auto* sv = p->GetComponent<ScrollView>();
    // A node beside the content, such as a fixed part of the scroll view, does not move with it
    // and needs no scrolling.
    if (!sv || !sv->content || !IsUnder(node, sv->content->GetNode())) continue;
    RectTransform* view = sv->viewport ? sv->viewport : p->GetComponent<RectTransform>();
    if (!view || view->ContainsScreenPoint(rt.ScreenCenter())) continue;
    // Stops leftover motion first, so that it does not carry the list away from the target.
    sv->StopMovement();
    sv->ScrollTo(rt);
    // Refreshes the computed transforms, which the check below and any outer list in the next
    // turns rely on.
    UISystem::Layout(screen);
    if (!view->ContainsScreenPoint(rt.ScreenCenter())) return false;
  }
  return true;
}

}  // namespace

void UISystem::Install(Engine& engine) {
  State& s = S();
  if (s.engine == &engine) return;
  s.engine = &engine;
  s.pointers.clear();
  s.layerId = engine.AddRenderLayer(kRenderOrder, [](Renderer& r) {
    UISystem::Draw(r, {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
  });
  s.hookId = engine.AddInputHook([]() {
    UISystem::ProcessInput(
        {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
  });
  // World particles draw over the sprites, under the UI.
  s.particleLayerId =
      engine.AddRenderLayer(kRenderOrder - 50, [](Renderer& r) { ParticleSystem::DrawWorld(r); });
  // Systems under a canvas are collected by Visit and drawn with the UI, so they are reported as
  // not belonging to the world layer.
  ParticleSystem::drawnElsewhere = [](const ParticleSystem& ps) {
    return ps.GetNode().GetComponentInParent<Canvas>() != nullptr;
  };
  Node* host = engine.Scenes().PersistentRoot().CreateChild("UISystem");
  host->AddComponent<UIHost>();
  // The resolver is added once for the life of the process, not once per engine, and Uninstall
  // leaves it in place. It captures nothing, so it is not tied to one engine.
  if (!s.resolverAdded) {
    s.resolverAdded = true;
    PointResolvers::Add([](const Node& node) -> std::optional<Vec2> {
      auto* rt = node.GetComponent<RectTransform>();
      if (!rt || !node.ActiveInHierarchy()) return std::nullopt;
      // Laid out first, so that the canvas and the centre read below are current even between
      // frames.
      UISystem::Layout({static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
      if (!rt->GetCanvas()) return std::nullopt;
      if (!BringIntoView(node, *rt)) return std::nullopt;
      return rt->ScreenCenter();
    });
  }
}

// The layers and the hook are removed through the stored ids while the engine pointer is still
// set. Registered canvases stay listed.
void UISystem::Uninstall() {
  State& s = S();
  if (s.engine) {
    s.engine->RemoveRenderLayer(s.layerId);
    s.engine->RemoveRenderLayer(s.particleLayerId);
    s.engine->RemoveFrameHook(s.hookId);
  }
  s.engine = nullptr;
  s.pointers.clear();
}

}  // namespace engine
