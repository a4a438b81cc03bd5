/*
 * Shows short floating texts over board points by recycling a fixed set of labels that are built
 * once and then only switched on and off. Show claims the first free label, fills it in and places
 * it; LateUpdate ages the labels in use and places them again each frame, until Release makes them
 * free. The animation clip moves, scales and fades the inner node, while Place moves the outer
 * one, so the two never write the same position. Callers reach the overlay through the static
 * Instance, which is set between Awake and OnDestroy.
 */
#include "game/board/ClickBonusUI.h"

#include <algorithm>

#include "engine/io/Random.h"
#include "engine/platform/Screen.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/BoardContext.h"
#include "game/board/BoardEffects.h"
#include "game/config/GameData.h"
#include "game/config/GameSettings.h"
#include "game/core/Core.h"

using engine::Vec2;
using engine::Vec3;

void ClickBonusUI::Awake() {
  Instance = this;
  canvas_ = GetNode().GetComponentInParent<engine::Canvas>();
  Build();
}

// Instance is cleared only if it still points here, so destroying an old overlay doesn't
// unregister a newer one.
void ClickBonusUI::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// Labels in use are released here because LateUpdate, which would age them out, doesn't run while
// the component is disabled.
void ClickBonusUI::OnDisable() {
  for (TextObject& label : textObjects)
    if (label.enabled) Release(label);
}

void ClickBonusUI::Build() {
  for (int i = 0; i < kLabels; ++i) {
    TextObject& label = textObjects[static_cast<size_t>(i)];
    engine::Node* root = GetNode().CreateChild("ClickBonus" + std::to_string(i));
    auto* rt = root->AddComponent<engine::RectTransform>();
    // Anchoring to the bottom-left corner makes anchoredPosition a distance from that corner,
    // which is the form Place computes.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->sizeDelta = {520, 110};
    // The texts lie over the board, so they must let taps through to the creatures below.
    root->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;

    engine::Node* rise = root->CreateChild("Rise");
    auto* riseRt = rise->AddComponent<engine::RectTransform>();
    riseRt->sizeDelta = {520, 110};

    engine::Node* textNode = rise->CreateChild("Text");
    textNode->AddComponent<engine::RectTransform>()->Stretch();
    auto* text = textNode->AddComponent<engine::Text>();
    text->fontSize = 58;
    text->bold = true;
    text->wrap = false;
    text->outlineWidth = 5;
    text->outlineColor = engine::Color(40, 22, 60, 230);

    engine::Node* coinNode = rise->CreateChild("Coin");
    auto* coinRt = coinNode->AddComponent<engine::RectTransform>();
    coinRt->sizeDelta = {62, 62};
    auto* coin = coinNode->AddComponent<engine::Image>();
    coin->preserveAspect = true;
    coin->raycastTarget = false;

    auto* anim = root->AddComponent<engine::Animator>();
    anim->useUnscaledTime = false;
    engine::AnimationClip clip("ClickBonus");
    // The clip lasts as long as the label's timer: the text pops to 1.18 of its size at 0.16 s,
    // settles by 0.32 s, starts fading at 1.2 s and is invisible when it is released at 2 s.
    clip.Position("Rise", {{0, {0, 10}}, {kLifetime, {0, kRise}}}, engine::Ease::OutCubic);
    clip.Scale("Rise", {{0, {0.5f, 0.5f}}, {0.16f, {1.18f, 1.18f}}, {0.32f, {1, 1}}},
               engine::Ease::OutQuad);
    clip.Alpha("", {{0, 0}, {0.08f, 1}, {1.2f, 1}, {kLifetime, 0}});
    anim->AddClip(std::move(clip));

    label.root = root;
    label.text = text;
    label.coin = coin;
    label.anim = anim;
    label.parent = rt;
    root->SetActive(false);
  }
}

int ClickBonusUI::LabelsInUse() const {
  int n = 0;
  for (const TextObject& label : textObjects) n += label.enabled ? 1 : 0;
  return n;
}

void ClickBonusUI::Show(const std::string& str, bool isCritical, Vec3 worldPosition,
                        ClickBonusType clickType) {
  // A tap challenge shows particles instead of a text, so it takes no label and works even without
  // an overlay.
  if (clickType == ClickBonusType::TapChallenge) {
    board::PlayEffect(Core::Settings().tapChallengeClickParticles, worldPosition, 1.0f);
    return;
  }
  ClickBonusUI* self = Instance;
  if (!self) return;
  size_t index = static_cast<size_t>(clickType);
  if (index >= self->criticalDamageColor.size()) index = 0;
  engine::Color color = isCritical ? self->criticalDamageColor[index] : self->damageColor[index];
  for (TextObject& label : self->textObjects) {
    if (label.enabled) continue;
    engine::Random& rng = board::Rng();
    // A random shift of up to 0.25 in x and z keeps texts from repeated taps on one creature from
    // covering each other exactly.
    label.worldPosition = {worldPosition.x + rng.Range(-0.25f, 0.25f), worldPosition.y,
                           worldPosition.z + rng.Range(-0.25f, 0.25f)};
    label.text->SetText(str);
    label.text->color = color;
    label.text->fontSize = isCritical ? 74 : 58;
    label.timer = 0;
    label.enabled = true;
    label.root->SetActive(true);
    if (!label.anim->IsPlaying()) label.anim->Play("ClickBonus");
    std::string coin;
    if (clickType == ClickBonusType::MoneySoft) {
      if (auto icon = Core::Settings().coinIcons.GetIcon(0)) coin = *icon;
    } else if (clickType == ClickBonusType::GameEventMoneySoft) {
      // Coin 0 is used when no event is current; damage texts leave the name empty and so show no
      // coin.
      int coinId = 0;
      if (const GameEventData* event = board::CurrentEvent()) coinId = event->coinId;
      if (auto icon = Core::Settings().coinIcons.GetIcon(coinId)) coin = *icon;
    }
    label.coin->GetNode().SetActive(!coin.empty());
    if (!coin.empty()) label.coin->SetPicture(coin);
    // Placing at once keeps a reused label from being drawn where its previous text ended.
    self->Place(label);
    return;
  }
}

void ClickBonusUI::Release(TextObject& label) {
  label.enabled = false;
  label.anim->Stop();
  label.text->SetText("");
  label.coin->GetNode().SetActive(false);
  label.root->SetActive(false);
}

// Turns the label's world point into canvas units. With no camera the label stays where it was.
void ClickBonusUI::Place(TextObject& label) {
  engine::Camera* cam = camera ? camera : engine::Camera::Main();
  if (!cam) return;
  Vec3 screen = cam->WorldToScreenPoint(label.worldPosition);
  Vec2 at = canvas_
                ? canvas_->ScreenToCanvas(screen.XY())
                : Vec2{screen.x / screenFactor,
                       (static_cast<float>(engine::Screen::Height()) - screen.y) / screenFactor};
  // A text never rises into the money bar at the top: one from a creature high on the board
  // starts lower, so that its whole rise stays under the bar.
  if (canvas_) {
    // On a canvas 1920 high the limit is 1920 - 330 - 230 - 55 = 1305: from there the text's top
    // edge ends its rise at 1590, exactly the lower edge of the bar.
    const float ceiling = canvas_->Size().y - kTopBarHeight - kRise - kTextHeight * 0.5f;
    at.y = std::min(at.y, ceiling);
  }
  label.parent->anchoredPosition = at;
  // The coin sits just left of the text; the text's width is known from its last drawing.
  if (label.coin->GetNode().ActiveSelf()) {
    float scale = canvas_ && canvas_->Scale() > 0 ? canvas_->Scale() : 1;
    float textWidth = label.text->RenderedSizePixels().x / scale;
    // A text not drawn yet has no width, so 30 units per byte are assumed: "+120" counts as 120
    // wide, which puts the coin's centre at -96.
    if (textWidth <= 0) textWidth = static_cast<float>(label.text->GetText().size()) * 30;
    auto* coinRt = label.coin->GetNode().GetComponent<engine::RectTransform>();
    coinRt->anchoredPosition = {-textWidth * 0.5f - 36, 2};
  }
}

// Placing runs after the frame's updates, so labels follow a camera that has moved in the same
// frame.
void ClickBonusUI::LateUpdate() {
  screenFactor = canvas_ && canvas_->Scale() > 0 ? canvas_->Scale() : 1;
  float dt = engine::Time::DeltaTime();
  for (TextObject& label : textObjects) {
    if (!label.enabled) continue;
    label.timer += dt;
    if (label.timer >= kLifetime) {
      Release(label);
      continue;
    }
    Place(label);
  }
}
