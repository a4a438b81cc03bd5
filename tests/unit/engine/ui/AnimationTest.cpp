/*
 * Checks animation and particles by stepping time by hand, with exact values expected at chosen
 * moments. The lower layers come first: easing curves, then clips that sample their keys and map
 * playing time. The animator tests build on both, playing clips that write to a node, its child
 * and their components, and collecting the end and event callbacks. The particle tests call
 * Simulate directly on a system in a bare scene manager, so no frame loop takes part.
 */
#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

struct EaseCase {
  Ease ease;
  float t, expect;
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, CurvesRunFromZeroToOne) {
  EXPECT_NEAR(ApplyEase(GetParam().ease, GetParam().t), GetParam().expect, 1e-4);
}

// Out curves mirror the in curves: at 0.5 OutQuad gives 1 - 0.5² = 0.75 and OutCubic 1 - 0.5³ =
// 0.875. Step holds 0 until t reaches 1. The curves that overshoot or bounce are checked only at
// an end, where they must land exactly.
INSTANTIATE_TEST_SUITE_P(
    Table, EaseTest,
    ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.25f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::OutCubic, 0.5f, 0.875f},
                      EaseCase{Ease::InOutQuad, 0.5f, 0.5f}, EaseCase{Ease::Step, 0.99f, 0},
                      EaseCase{Ease::Step, 1, 1}, EaseCase{Ease::OutBack, 1, 1},
                      EaseCase{Ease::OutBounce, 1, 1}, EaseCase{Ease::OutElastic, 0, 0}));

TEST(AnimationClipTest, SamplesBetweenKeysWithTheKeysCurve) {
  AnimationClip clip("Move");
  // Halfway through the second stretch, at 1.5 s, y is midway from 50 to 0, so 25. Times before
  // the first or after the last key hold that key's value, and the last key's time is the clip's
  // length.
  clip.Position("", {{0, {0, 0}}, {1, {100, 50}}, {2, {100, 0}}}, Ease::Linear);
  float v[4];
  clip.tracks[0].Sample(0.5f, v);
  EXPECT_FLOAT_EQ(v[0], 50);
  EXPECT_FLOAT_EQ(v[1], 25);
  clip.tracks[0].Sample(1.5f, v);
  EXPECT_FLOAT_EQ(v[1], 25);
  clip.tracks[0].Sample(-1, v);
  EXPECT_FLOAT_EQ(v[0], 0);
  clip.tracks[0].Sample(9, v);
  EXPECT_FLOAT_EQ(v[0], 100);
  EXPECT_FLOAT_EQ(v[1], 0);
  EXPECT_FLOAT_EQ(clip.Length(), 2);
}

TEST(AnimationClipTest, WrapModesMapPlayingTime) {
  AnimationClip clip;
  // The clip is 2 s long. Looping, 5 s is 1 s into the third round; in ping-pong, 3 s is 1 s into
  // the way back, so again 1; played once, 3 s is held at 2 and counts as done.
  clip.Alpha("", {{0, 0}, {2, 1}});
  bool done;
  clip.wrap = AnimationClip::Wrap::Loop;
  EXPECT_FLOAT_EQ(clip.WrapTime(5, done), 1);
  EXPECT_FALSE(done);
  clip.wrap = AnimationClip::Wrap::PingPong;
  EXPECT_FLOAT_EQ(clip.WrapTime(3, done), 1);
  clip.wrap = AnimationClip::Wrap::Once;
  EXPECT_FLOAT_EQ(clip.WrapTime(3, done), 2);
  EXPECT_TRUE(done);
}

// A window with one panel and two clips. Tracks name their target by a path from the animator's
// node, and an empty path means that node itself. The callbacks capture this, so the scene must
// stay where it was built.
struct AnimScene : uitest::Scene {
  Node* window;
  Animator* anim;
  std::vector<std::string> ends, events;
  AnimScene() {
    window = uitest::Box(canvas, "Window", {0.5f, 0.5f}, {0, 0}, {400, 400});
    window->AddComponent<CanvasGroup>();
    uitest::Box(window, "Panel", {0.5f, 0.5f}, {0, 0}, {200, 200})->AddComponent<Image>();
    anim = window->AddComponent<Animator>();
    AnimationClip show("PopupShow");
    // The fade ends at 0.2 s, but scale and tint run to 0.4 s, which makes the clip 0.4 s long.
    show.Alpha("", {{0, 0}, {0.2f, 1}});
    show.Scale("Panel", {{0, {0.8f, 0.8f}}, {0.4f, {1, 1}}}, Ease::Linear);
    show.Tint("Panel", {{0, Color::Black()}, {0.4f, Color::White()}});
    show.Event(0.1f, "Sound");
    anim->AddClip(show);
    AnimationClip slide("Slide");
    slide.Position("", {{0, {0, 0}}, {1, {300, 0}}}, Ease::Linear);
    anim->AddClip(slide);
    anim->BindTrigger("Show", "PopupShow");
    anim->onClipEnd.Add([this](const std::string& n) { ends.push_back(n); });
    anim->onEvent.Add([this](const std::string& n) { events.push_back(n); });
  }
};

TEST(AnimatorTest, PlaysByTriggerAppliesTracksAndRaisesTheEndOnce) {
  AnimScene s;
  // Starting a clip applies its first keys at once, so alpha is 0 and the scale 0.8 before any
  // time has passed.
  s.anim->SetTrigger("Show");
  EXPECT_TRUE(s.anim->IsPlaying("PopupShow"));
  EXPECT_FLOAT_EQ(s.window->GetComponent<CanvasGroup>()->alpha, 0);
  Node* panel = s.window->Find("Panel");
  EXPECT_FLOAT_EQ(panel->LocalScale().x, 0.8f);
  // Halfway through the scale track: 0.8 + 0.2 / 2 = 0.9. The event at 0.1 s lies inside this
  // single step and is still raised, though no step ends on it.
  s.anim->Advance(0.2f);
  EXPECT_FLOAT_EQ(s.window->GetComponent<CanvasGroup>()->alpha, 1);
  EXPECT_NEAR(panel->LocalScale().x, 0.9f, 1e-5);
  EXPECT_EQ(s.events, (std::vector<std::string>{"Sound"}));
  // Another second in ten steps goes far past the end. The values stay on their last keys and the
  // end is reported once, not on every further step.
  for (int i = 0; i < 10; ++i) s.anim->Advance(0.1f);
  EXPECT_FLOAT_EQ(panel->LocalScale().x, 1);
  EXPECT_EQ(panel->GetComponent<Image>()->color, Color::White());
  EXPECT_EQ(s.ends, (std::vector<std::string>{"PopupShow"}));
  EXPECT_FALSE(s.anim->IsPlaying());
}

TEST(AnimatorTest, PositionDrivesTheAnchoredPositionAndStopHolds) {
  AnimScene s;
  EXPECT_TRUE(s.anim->Play("Slide"));
  s.anim->Advance(0.5f);
  EXPECT_FLOAT_EQ(s.window->GetComponent<RectTransform>()->anchoredPosition.x, 150);
  // Stopping leaves the window where the clip had brought it, 300 * 0.5 = 150, and does not count
  // as reaching the end.
  s.anim->Stop();
  s.anim->Advance(0.5f);
  EXPECT_FLOAT_EQ(s.window->GetComponent<RectTransform>()->anchoredPosition.x, 150);
  EXPECT_TRUE(s.ends.empty());
  EXPECT_FALSE(s.anim->Play("Missing"));
}

TEST(AnimatorTest, PlayingAnotherClipStopsTheFirstWithoutItsEnd) {
  AnimScene s;
  s.anim->Play("PopupShow");
  s.anim->Advance(0.1f);
  s.anim->Play("Slide");
  // Longer than either clip, so a PopupShow still running in the background would have reported
  // its end as well.
  s.anim->Advance(2);
  EXPECT_EQ(s.ends, (std::vector<std::string>{"Slide"}));
}

// The node in the manager owns the particle system; ps is a plain pointer, valid as long as scenes
// is.
struct ParticleScene {
  SceneManager scenes;
  ParticleSystem* ps;
  ParticleScene() {
    Node* n = scenes.CreateNode("Sparkles");
    ps = n->AddComponent<ParticleSystem>();
  }
};

TEST(ParticleSystemTest, BurstsEmitAtTheirTimeAndParticlesDieAtTheEndOfLife) {
  ParticleScene s;
  s.ps->seed = 3;
  s.ps->emissionRate = 0;
  s.ps->looping = false;
  s.ps->duration = 1;
  // Equal bounds give each particle the same life, which makes the counts below exact.
  s.ps->lifetime = {0.5f, 0.5f};
  s.ps->bursts = {{0, 12}, {0.3f, 5}};
  s.ps->Play();
  s.ps->Simulate(0.1f);
  EXPECT_EQ(s.ps->ParticleCount(), 12);
  // Now at 0.35 s: the burst due at 0.3 s adds 5 to the 12. At 0.55 s the first 12 have outlived
  // their 0.5 s, and the 5 that are left go in the last step.
  s.ps->Simulate(0.25f);
  EXPECT_EQ(s.ps->ParticleCount(), 17);
  s.ps->Simulate(0.2f);  // the first burst is 0.55 s old
  EXPECT_EQ(s.ps->ParticleCount(), 5);
  s.ps->Simulate(1.0f);
  EXPECT_EQ(s.ps->ParticleCount(), 0);
  // Needs both an empty pool and no emission to come; here the single round of 1 s is over.
  EXPECT_FALSE(s.ps->IsAlive());
}

TEST(ParticleSystemTest, ContinuousEmissionIsCappedByThePool) {
  ParticleScene s;
  s.ps->emissionRate = 100;
  s.ps->maxParticles = 30;
  s.ps->lifetime = {5, 5};
  s.ps->Play();
  // One second at 100 per second would make 100 particles, and with 5 s of life none has died, so
  // only the limit keeps the count at 30.
  for (int i = 0; i < 60; ++i) s.ps->Simulate(1.0f / 60);
  EXPECT_EQ(s.ps->ParticleCount(), 30);
  // With true the living particles are removed at once as well, not just the emission ended.
  s.ps->Stop(true);
  EXPECT_EQ(s.ps->ParticleCount(), 0);
}

TEST(ParticleSystemTest, EmissionRateAddsUpOverFrames) {
  ParticleScene s;
  s.ps->emissionRate = 30;
  s.ps->lifetime = {10, 10};
  s.ps->duration = 10;
  s.ps->Play();
  // Each step is worth half a particle, so the fraction has to carry over: rounded down per step,
  // nothing would ever appear. The tolerance of 1 allows for float error in the sum.
  for (int i = 0; i < 60; ++i) s.ps->Simulate(1.0f / 60);
  EXPECT_NEAR(s.ps->ParticleCount(), 30, 1);
}

TEST(ParticleSystemTest, ColourAndSizeFollowTheirKeys) {
  std::vector<ParticleSystem::ColorKey> c{{0, Color(0, 0, 0, 255)}, {1, Color(200, 100, 0, 0)}};
  // Alpha is midway between 255 and 0, 127.5, and is expected rounded up to 128.
  EXPECT_EQ(ParticleSystem::SampleColor(c, 0.5f), Color(100, 50, 0, 128));
  std::vector<ParticleSystem::FloatKey> f{{0, 1}, {0.5f, 2}, {1, 0}};
  // Each time lies midway between two keys: 0.25 between sizes 1 and 2 gives 1.5, and 0.75 between
  // 2 and 0 gives 1.
  EXPECT_FLOAT_EQ(ParticleSystem::SampleFloat(f, 0.25f), 1.5f);
  EXPECT_FLOAT_EQ(ParticleSystem::SampleFloat(f, 0.75f), 1);
}

}  // namespace
