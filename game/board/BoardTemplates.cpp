/*
 * Builds the node trees for creatures, bubbles, monsters and particle bursts, and hands their
 * builders to the template registry. RegisterBoardTemplates stores functions, not finished nodes:
 * a builder makes its tree when it is called and passes ownership out as a unique_ptr. The three
 * view builders share the helpers for sprite, animator, shadow and scale clips, and add their view
 * component last, when the parts beside it already exist. The bursts differ only in the values of
 * one table, which a single builder reads.
 */
#include "game/board/BoardTemplates.h"

#include <memory>

#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Animator.h"
#include "game/board/BoardArt.h"
#include "game/board/BubbleView.h"
#include "game/board/CreatureView.h"
#include "game/board/HealthBar.h"
#include "game/board/KillableView.h"

using engine::AnimationClip;
using engine::Color;
using engine::Ease;
using engine::Node;
using engine::Vec2;

namespace board {
namespace {

// The offset and scale are local to the root, so the root's own scale multiplies both. Sorting
// order 5 keeps the shadow behind the picture, which AddSprite puts at 10.
void AddShadow(Node& root, float y, float scale) {
  Node* shadow = root.CreateChild("Shadow");
  shadow->SetLocalPosition({0, y, 0.1f});
  shadow->SetLocalScale(scale);
  auto* sr = shadow->AddComponent<engine::SpriteRenderer>();
  sr->texture = ShadowTexture();
  sr->pixelsPerUnit = kCreaturePixelsPerUnit;
  sr->sortingOrder = 5;
  sr->color = Color(255, 255, 255, static_cast<uint8_t>(kShadowAlpha));
}

// Leaves the texture unset; for a bubble, BubbleView::SetupSprite supplies it later and then
// rebuilds the collider.
engine::SpriteRenderer* AddSprite(Node& root, float ppu) {
  auto* sr = root.AddComponent<engine::SpriteRenderer>();
  sr->pixelsPerUnit = ppu;
  sr->sortingOrder = 10;
  return sr;
}

engine::Animator* AddAnimator(Node& root) {
  auto* anim = root.AddComponent<engine::Animator>();
  // Clips run on scaled game time, so they slow down and stop with it.
  anim->useUnscaledTime = false;
  return anim;
}

AnimationClip Pop(const char* name, float rest) {
  AnimationClip clip(name);
  clip.Scale("",
             {{0, {rest * 0.2f, rest * 0.2f}},
              {0.18f, {rest * 1.22f, rest * 1.1f}},
              {0.3f, {rest * 0.92f, rest * 1.05f}},
              {0.42f, {rest, rest}}},
             Ease::OutQuad);
  return clip;
}

// Starts and ends at rest, unlike Pop, so it can play on a node that is already shown without a
// visible jump.
AnimationClip Squash(const char* name, float rest) {
  AnimationClip clip(name);
  clip.Scale("",
             {{0, {rest, rest}},
              {0.07f, {rest * 1.2f, rest * 0.82f}},
              {0.17f, {rest * 0.88f, rest * 1.16f}},
              {0.28f, {rest * 1.06f, rest * 0.95f}},
              {0.38f, {rest, rest}}},
             Ease::OutQuad);
  return clip;
}

std::unique_ptr<Node> BuildCreature() {
  auto root = std::make_unique<Node>("CreatureView");
  root->SetLocalScale(CreatureView::kDefaultScale);
  AddSprite(*root, kCreaturePixelsPerUnit);
  root->AddComponent<engine::PolygonCollider2D>();
  auto* anim = AddAnimator(*root);
  anim->AddClip(Pop("Appear", CreatureView::kDefaultScale));
  anim->AddClip(Squash("Bounce", CreatureView::kDefaultScale));
  AddShadow(*root, -0.95f, 0.85f);
  root->AddComponent<CreatureView>();
  return root;
}

std::unique_ptr<Node> BuildBubble() {
  auto root = std::make_unique<Node>("BubbleView");
  // More pixels per unit make a smaller picture: 62 * 1.15 is 71.3, so a bubble is drawn at about
  // 87 percent of the size the same picture has on a creature.
  AddSprite(*root, kCreaturePixelsPerUnit * 1.15f);
  root->AddComponent<engine::PolygonCollider2D>();
  auto* anim = AddAnimator(*root);
  anim->AddClip(Squash("BubbleStart", 1.0f));
  AnimationClip idle("BubbleIdle");
  idle.wrap = AnimationClip::Wrap::Loop;
  // The first and last keys are equal, so the 2.4 second loop has no seam.
  idle.Scale("", {{0, {1, 1}}, {0.8f, {1.06f, 0.95f}}, {1.6f, {0.96f, 1.05f}}, {2.4f, {1, 1}}},
             Ease::InOutQuad);
  anim->AddClip(std::move(idle));
  AddShadow(*root, -0.9f, 0.75f);
  root->AddComponent<BubbleView>();
  return root;
}

std::unique_ptr<Node> BuildKillable() {
  auto root = std::make_unique<Node>("KillableCreatureView");
  root->SetLocalScale(KillableView::kKillableScale);
  AddSprite(*root, kCreaturePixelsPerUnit);
  root->AddComponent<engine::PolygonCollider2D>();
  auto* anim = AddAnimator(*root);
  anim->AddClip(Pop("Appear", KillableView::kKillableScale));
  AnimationClip hit = Squash("Click", KillableView::kKillableScale);
  // The tint lives in the same clip as the squash, so one trigger starts both; the red is gone
  // after 0.2 seconds, while the squash goes on to 0.38.
  hit.Tint("", {{0, Color(255, 120, 120)}, {0.2f, Color::White()}});
  anim->AddClip(std::move(hit));
  anim->BindTrigger("appear", "Appear");
  anim->BindTrigger("click", "Click");
  AddShadow(*root, -0.95f, 0.9f);

  Node* bar = root->CreateChild("HealthBar");
  bar->SetLocalPosition({0, 1.3f, 0});
  auto* health = bar->AddComponent<HealthBar>();
  Node* back = bar->CreateChild("Back");
  back->SetLocalScale({1.1f, 1.35f});
  auto* backSprite = back->AddComponent<engine::SpriteRenderer>();
  backSprite->texture = BarTexture();
  backSprite->pixelsPerUnit = kCreaturePixelsPerUnit;
  backSprite->color = Color(24, 18, 40, 200);
  Node* fill = bar->CreateChild("Fill");
  // The fill grows from the bar's left end.
  float barWidth = 96.0f / kCreaturePixelsPerUnit;
  // 96 pixels at 62 per unit are about 1.55 units, so the fill starts at x -0.77. With its pivot
  // on the left edge, a change of its x scale moves only the right end. The small negative z puts
  // it just in front of the back.
  fill->SetLocalPosition({-barWidth * 0.5f, 0, -0.01f});
  auto* fillSprite = fill->AddComponent<engine::SpriteRenderer>();
  fillSprite->texture = BarTexture();
  fillSprite->pixelsPerUnit = kCreaturePixelsPerUnit;
  fillSprite->pivot = {0, 0.5f};
  health->background = backSprite;
  health->_healthBarMask = fillSprite;
  // Set after both sprites are assigned, so that they are there for the call to reach.
  health->SetSortingOrder(3000);

  root->AddComponent<KillableView>();
  return root;
}

// One row of the burst table. The name is a bare pointer that the registered builder keeps, so it
// must point to text that outlives registration, as a string literal does.
struct Burst {
  const char* name;
  int count;
  Vec2 speed, size, life;
  float gravity;
  Color from, to;
  bool spark;
};

std::unique_ptr<Node> BuildBurst(const Burst& b) {
  auto root = std::make_unique<Node>(b.name);
  auto* ps = root->AddComponent<engine::ParticleSystem>();
  ps->playOnAwake = false;
  ps->looping = false;
  ps->duration = 0.5f;
  // With no steady emission, the single burst at time 0 supplies all the particles. The limit
  // leaves 8 spare: a burst of 34 gets room for 42.
  ps->emissionRate = 0;
  ps->maxParticles = b.count + 8;
  ps->bursts = {{0, b.count}};
  ps->speed = b.speed;
  ps->size = b.size;
  ps->lifetime = b.life;
  ps->gravity = {0, b.gravity};
  ps->drag = 1.6f;
  ps->spread = 360;
  ps->shapeRadius = 0.2f;
  ps->angularVelocity = {-180, 180};
  // Keys run over a particle's life from 0 to 1: the second colour is reached at 0.6, then fades
  // to clear, so particles don't vanish abruptly.
  ps->colorOverLife = {{0, b.from}, {0.6f, b.to}, {1, b.to.WithAlpha(0)}};
  ps->sizeOverLife = {{0, 0.6f}, {0.2f, 1.0f}, {1, 0.3f}};
  if (b.spark) ps->texture = SparkTexture();
  return root;
}

}  // namespace

void RegisterBoardTemplates() {
  engine::Templates::Register("CreatureView", BuildCreature);
  engine::Templates::Register("BubbleView", BuildBubble);
  engine::Templates::Register("KillableCreatureView", BuildKillable);
  const Burst bursts[] = {
      {"MergeParticles",
       34,
       {3, 7},
       {0.25f, 0.5f},
       {0.5f, 0.9f},
       -3,
       Color::Hex(0xfff3a0),
       Color::Hex(0xffa83d),
       true},
      {"BubbleOpenParticles",
       24,
       {2, 5},
       {0.15f, 0.35f},
       {0.4f, 0.7f},
       0,
       Color::Hex(0xe8fbff),
       Color::Hex(0x7fd8ff),
       false},
      {"EnemyHitParticles",
       12,
       {2, 5},
       {0.12f, 0.28f},
       {0.25f, 0.45f},
       -4,
       Color::Hex(0xffffff),
       Color::Hex(0xff6a3d),
       true},
      {"EnemyDeathParticles",
       40,
       {3, 8},
       {0.2f, 0.5f},
       {0.5f, 1.0f},
       -2,
       Color::Hex(0xb8ff6a),
       Color::Hex(0x8a3dff),
       true},
      {"DropPodLandingParticles",
       20,
       {1.5f, 3.5f},
       {0.3f, 0.6f},
       {0.5f, 0.9f},
       1,
       Color::Hex(0xd8b89a),
       Color::Hex(0x8a6a5a),
       false},
      {"TapChallengeClickParticles",
       14,
       {2, 5},
       {0.15f, 0.3f},
       {0.3f, 0.5f},
       -2,
       Color::Hex(0xffffff),
       Color::Hex(0xffe14d),
       true},
  };
  // The lambda must capture the row by value: the table is a local array and is gone when a
  // template is built later.
  for (const Burst& b : bursts) engine::Templates::Register(b.name, [b] { return BuildBurst(b); });
}

}  // namespace board
