/*
 * Runs the tap challenge's overlay from opening to result. Both Show overloads subscribe to the
 * hooks on first use, open the window, then activate the board's challenge and start or retry it
 * through UIHooks. From then on nothing is counted here: Refresh copies the board's status into
 * labels and bars, on each score event and on every Update while active. The finished event closes
 * the window, disables the challenge and hands the outcome to the victory or loss window.
 * BuildView creates the views and stores the pointers that the other methods check before use.
 */
#include "game/ui/UITapChallenge.h"

#include <cmath>
#include <cstdio>

#include "engine/render/AnimationClip.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/GameData.h"
#include "game/core/Core.h"
#include "game/numbers/NUtils.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"
#include "game/ui/UICore.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UITapChallengeLost.h"
#include "game/ui/UITapChallengeVictory.h"
#include "game/ui/UIText.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

void UITapChallenge::Subscribe() {
  // Both Show overloads come through here, so without this guard each opening would add another
  // set of handlers and one finish would be counted several times.
  if (subscribed_) return;
  subscribed_ = true;
  UIHooks& hooks = UIHooks::Get();
  hooks.OnTapChallengeScore.Subscribe(this, [this](const BigInt&) { Refresh(); });
  hooks.OnTapChallengeFinished.Subscribe(this,
                                         [this](const TapChallengeResult& r) { OnFinished(r); });
  hooks.OnTapChallengeStarted.Subscribe(this, [] {
    if (StateServices::Player().Initialized)
      StateServices::Player().TapChallengeSave.ChallengeStart();
  });
  // The subscription outlives each opening, so taps reported while the window is closed must be
  // filtered out here.
  hooks.OnTapChallengeTap.Subscribe(this, [this](float x, float y) {
    if (Active()) RunTapParticles(x, y);
  });
}

void UITapChallenge::Show() {
  Subscribe();
  UIHooks& hooks = UIHooks::Get();
  // A merge bonus during a challenge does not start it again.
  if (Active() || !hooks.ActivateTapChallenge || !hooks.StartTapChallenge) return;
  // The window opens before the board is activated and started, and Opened comes last so that its
  // Refresh reads the status of the challenge just begun.
  UIBase::Show();
  hooks.ActivateTapChallenge();
  hooks.StartTapChallenge(StateServices::Player().TapChallengeSave);
  Opened();
}

void UITapChallenge::Show(const TapChallengeResult& previous) {
  Subscribe();
  UIHooks& hooks = UIHooks::Get();
  // The same guards as a first start, but the retry hook gets the lost result instead of the
  // player's saved counters.
  if (Active() || !hooks.ActivateTapChallenge || !hooks.RetryTapChallenge) return;
  UIBase::Show();
  hooks.ActivateTapChallenge();
  hooks.RetryTapChallenge(previous);
  Opened();
}

void UITapChallenge::Opened() {
  Refresh();
  if (timeField) timeField->GetNode().SetActive(true);
  if (anim && anim->HasClip("Start")) anim->Play("Start");
}

// The order matters: this window and the board's challenge are closed before a result window opens
// over them. A replay skips ChallengeWin and ChallengeLost, yet a won replay still opens the
// victory window with the table's reward.
void UITapChallenge::OnFinished(const TapChallengeResult& result) {
  Hide();
  if (UIHooks::Get().DisableTapChallenge) UIHooks::Get().DisableTapChallenge();
  TapChallengeSave& save = StateServices::Player().TapChallengeSave;
  if (result.IsWin) {
    if (!result.IsReplay) save.ChallengeWin();
    if (Core::UI && Core::UI->tapChallengeVictory && StateServices::HasData())
      Core::UI->tapChallengeVictory->Show(StateServices::Data().TapChallenge.reward);
  } else {
    if (!result.IsReplay) save.ChallengeLost();
    if (Core::UI && Core::UI->tapChallengeLost) Core::UI->tapChallengeLost->Show(result);
  }
}

std::string UITapChallenge::FormatTime(float seconds) {
  // Fractions are cut off and negative times count as zero: 59.9 gives "00m 59s", 3725 gives "01h
  // 02m 05s".
  const long total = seconds > 0 ? static_cast<long>(seconds) : 0;
  char text[48];
  if (total >= 3600) {
    std::snprintf(text, sizeof text, "%02ldh %02ldm %02lds", total / 3600, total / 60 % 60,
                  total % 60);
  } else {
    std::snprintf(text, sizeof text, "%02ldm %02lds", total / 60, total % 60);
  }
  return text;
}

void UITapChallenge::Refresh() {
  UIHooks& hooks = UIHooks::Get();
  // With no status hook the labels and bars keep what they last showed.
  if (!hooks.GetTapChallengeStatus) return;
  const UIHooks::TapChallengeStatus s = hooks.GetTapChallengeStatus();
  if (scoreField)
    scoreField->SetText(NUtils::FormatMoney(BigInt(static_cast<int64_t>(s.score))) + " / " +
                        NUtils::FormatMoney(BigInt(static_cast<int64_t>(s.target))));
  if (goalField)
    goalField->SetText(UIText::Format("tap_challenge_goal", {std::to_string(s.target)}));
  // The fraction is capped at a full bar: 30 of 40 gives 0.75, 50 of 40 gives 1. A target of zero
  // shows a full bar instead of dividing by zero.
  if (scoreBar)
    scoreBar->fillAmount =
        s.target > 0 ? std::min(1.0f, static_cast<float>(s.score) / static_cast<float>(s.target))
                     : 1.0f;
  if (timeField) timeField->SetText(FormatTime(s.timeRemains));
  // This bar fills as time runs out: with 7.5 of 30 seconds left it stands at 0.75.
  if (timeBar) timeBar->fillAmount = s.duration > 0 ? 1 - s.timeRemains / s.duration : 1.0f;
}

void UITapChallenge::Update() {
  if (Active()) Refresh();
}

void UITapChallenge::RunTapParticles(float screenX, float screenY) {
  if (tapParticles.empty() || rt == nullptr) return;
  // With the four emitters from BuildView, the fifth tap returns to the first one.
  ParticleSystem* ps = tapParticles[nextParticles_++ % tapParticles.size()];
  // The emitters live in the window's canvas units; the tap is in screen pixels.
  const Vec2 local = rt->LocalToScreen().Inverse().Apply({screenX, screenY});
  auto* prt = ps->GetNode().GetComponent<RectTransform>();
  const RectF r = rt->Rect();
  // Emitters are anchored to the window's middle, so the rect's centre is subtracted. In a rect
  // from 0,0 of 1080 by 1920, a local point of 700,1000 becomes an offset of 160,40.
  if (prt) prt->anchoredPosition = local - Vec2{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  ps->Emit(6);
}

void UITapChallenge::BuildView(Node& node, const WindowEntry& entry) {
  (void)entry;
  // The component must already be on the node, because the pointers built below are stored in it.
  auto* w = node.GetComponent<UITapChallenge>();
  // The card at the top; nothing here catches taps, which belong to the creatures below.
  Node* panel = Ui(&node, "Panel");
  Place(panel, {0.5f, 1}, {0, -70}, {980, 470});
  Panel(panel, kCard, 52, Color(0, 0, 0, 110), 40)->raycastTarget = false;
  TitleRibbon(panel, "tap_challenge_title", 58);

  Text* goal = Label(panel, "Goal", "", 40, kInk, TextAnchor::MiddleCenter, true);
  Place(&goal->GetNode(), {0.5f, 1}, {0, -130}, {900, 60});
  FitOneLine(goal, 24);
  w->goalField = goal;

  // Builds one bar with its icon and writes the fill image straight into the window's field
  // through fillOut. Each corner radius is half its shape's height: 38 for the 76 high back, and
  // 32 for the fill, which is 64 high after the inset of 6 on both sides. The bar sits 40 to the
  // right, from -350 to 430, which leaves room for the icon from -456 to -364.
  auto bar = [panel](const char* name, float y, Color bottom, Color top, const char* icon,
                     Image*& fillOut) {
    Node* back = Ui(panel, name);
    Place(back, {0.5f, 1}, {40, y}, {780, 76});
    auto* b = back->AddComponent<Image>();
    b->shape = Image::Shape::RoundedRect;
    b->cornerRadius = 38;
    b->color = Color::Hex(0xe4dcf5);
    b->raycastTarget = false;
    Node* fillNode = Ui(back, "Fill");
    Rt(fillNode)->Stretch(6, 6, 6, 6);
    auto* f = fillNode->AddComponent<Image>();
    f->shape = Image::Shape::RoundedRect;
    f->cornerRadius = 32;
    f->color = bottom;
    f->gradientTop = top;
    f->type = Image::Type::Filled;
    f->fillAmount = 0;
    f->raycastTarget = false;
    fillOut = f;
    Image* i = Icon(panel, std::string(name) + "Icon", icon, {0.5f, 1}, {-410, y + 6}, {92, 92});
    i->raycastTarget = false;
    return back;
  };
  Node* scoreBack = bar("ScoreBar", -210, kOrange, kGoldTop, "emoji:👆", w->scoreBar);
  Text* score = Label(scoreBack, "Score", "", 40, kInk, TextAnchor::MiddleCenter, true);
  score->outlineWidth = 3;
  score->outlineColor = Color::White();
  w->scoreField = score;
  Node* timeBack = bar("TimeBar", -320, kTeal, kTealTop, "emoji:⏱️", w->timeBar);
  Text* time = Label(timeBack, "Time", "", 40, kInk, TextAnchor::MiddleCenter, true);
  time->outlineWidth = 3;
  time->outlineColor = Color::White();
  w->timeField = time;

  // "Start": the card drops in as the clock starts.
  if (auto* animator = node.GetComponent<Animator>()) {
    // The name must match the one Opened plays. OutBack overshoots, so the card shrinks from 1.18
    // to slightly below full size before it settles.
    AnimationClip start("Start");
    start.Alpha("", {{0, 0}, {0.2f, 1}});
    start.Scale("Panel", {{0, {1.18f, 1.18f}}, {0.35f, {1, 1}}}, Ease::OutBack);
    animator->AddClip(start);
  }

  for (int i = 0; i < 4; ++i) {
    Node* p = Ui(&node, "TapParticles" + std::to_string(i));
    Place(p, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* ps = p->AddComponent<ParticleSystem>();
    // No emitter runs by itself: with no play on awake and a rate of zero, particles come only
    // from the bursts of six in RunTapParticles.
    ps->playOnAwake = false;
    ps->looping = false;
    ps->emissionRate = 0;
    ps->maxParticles = 40;
    ps->lifetime = {0.35f, 0.6f};
    ps->speed = {260, 520};
    ps->size = {22, 40};
    ps->gravity = {0, -900};
    ps->colorOverLife = {{0, kGoldTop}, {0.6f, kOrange}, {1, kOrange.WithAlpha(0)}};
    ps->sizeOverLife = {{0, 1}, {1, 0.3f}};
    w->tapParticles.push_back(ps);
  }
}
