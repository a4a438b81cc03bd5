/*
 * Shows the running battle from what UIHooks reports. Score, multiplier and the stop arrive as
 * events, while the level bar and the time left are polled in Update. Show undoes the game-over
 * look and reads the current values itself, so the overlay is right before the first event comes.
 * BuildView creates the nodes, hands them to the component and registers the pulse clips that the
 * event handlers trigger by name.
 */
#include "game/ui/UICarnageIndicator.h"

#include <algorithm>
#include <cstdio>

#include "engine/render/AnimationClip.h"
#include "engine/scene/Node.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/numbers/NUtils.h"
#include "game/ui/CarnageTime.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIStyle.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

// %g drops trailing zeros, so 1.0 gives "x1" and 1.25 gives "x1.25". It prints at most six
// significant digits, which fits the buffer easily.
std::string UICarnageIndicator::ModificatorText(float rewardModificator) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "x%g", static_cast<double>(rewardModificator));
  return buffer;
}

void UICarnageIndicator::Init() {
  // Only the first call subscribes, so a repeated Init does not register the handlers again.
  if (subscribed_) return;
  subscribed_ = true;
  UIHooks& hooks = UIHooks::Get();
  hooks.OnCarnageScoreUpdated.Subscribe(this, [this](BigInt s) { OnScoreUpdated(s); });
  hooks.OnCarnageLevelUpdated.Subscribe(this, [this](int, float m) { OnLevelUpdated(m); });
  // The number sent with the stop is ignored: the score label keeps what the last score update
  // wrote.
  hooks.OnCarnageStoped.Subscribe(this, [this](BigInt) { OnCarnageStoped(); });
}

// Puts back what OnCarnageStoped switched, so the same overlay can serve the next battle. A hook
// that is not set counts as multiplier 1 or score 0.
void UICarnageIndicator::Show() {
  UIBase::Show();
  UIHooks& hooks = UIHooks::Get();
  if (modificatorProgress) modificatorProgress->SetActive(true);
  if (gameOverLabel) gameOverLabel->SetActive(false);
  if (particles) particles->SetActive(false);
  OnLevelUpdated(hooks.CarnageModificator ? hooks.CarnageModificator() : 1.0f);
  if (scoreField)
    scoreField->SetText(NUtils::FormatMoney(hooks.CarnageScore ? hooks.CarnageScore() : BigInt(0)));
  if (timeField) timeField->GetNode().SetActive(true);
}

void UICarnageIndicator::OnScoreUpdated(const BigInt& score) {
  if (scoreField) scoreField->SetText(NUtils::FormatMoney(score));
  // The text is written even while the overlay is hidden; only the pulse needs it to be active.
  if (anim && Active()) anim->SetTrigger("UpdateScore");
}

void UICarnageIndicator::OnLevelUpdated(float rewardModificator) {
  if (modificatorField) modificatorField->SetText(ModificatorText(rewardModificator));
  if (anim && Active()) anim->SetTrigger("UpdateModificator");
}

void UICarnageIndicator::OnCarnageStoped() {
  if (gameOverLabel) gameOverLabel->SetActive(true);
  if (modificatorProgress) modificatorProgress->SetActive(false);
  if (particles) {
    // Switched off first so that switching on is a real change even when the particles are still
    // active from an earlier stop.
    particles->SetActive(false);
    particles->SetActive(true);
  }
  if (anim && Active()) anim->SetTrigger("CarnageGameOver");
}

void UICarnageIndicator::Update() {
  UIHooks& hooks = UIHooks::Get();
  if (modificatorFill) {
    float progress = hooks.CarnageProgress ? hooks.CarnageProgress() : 0.0f;
    // The bar shows what remains of the level: progress 0.25 fills 0.75 of it. The clamp keeps the
    // fill between empty and full if progress leaves the range 0 to 1. Without the hook the bar
    // stays full.
    modificatorFill->fillAmount = std::clamp(1.0f - progress, 0.0f, 1.0f);
  }
  if (timeField) {
    std::optional<int> left = hooks.CarnageSecondsLeft ? hooks.CarnageSecondsLeft() : std::nullopt;
    // No value means there is no time to show, so the whole node goes, clock icon included. It is
    // checked every frame, so the label returns as soon as a value does.
    timeField->GetNode().SetActive(left.has_value());
    if (left) timeField->SetText(FormatCarnageTime(*left));
  }
}

// The node must already carry a UICarnageIndicator: its pointer is filled at the end without a
// check.
void UICarnageIndicator::BuildView(Node& node, const WindowEntry& entry) {
  (void)entry;
  auto* w = node.GetComponent<UICarnageIndicator>();
  Node* bar = Ui(&node, "Bar");
  Place(bar, {0.5f, 1}, {0, -210}, {1000, 250});
  Panel(bar, kBar, 60, Color(0, 0, 0, 110), 30);

  Icon(bar, "Swords", "emoji:⚔️", {0, 0.5f}, {30, 20}, {120, 120});
  Text* caption = KeyLabel(bar, "Caption", "carnage_score", 32, Color::Hex(0xb9b4d8),
                           TextAnchor::UpperLeft, true);
  Place(&caption->GetNode(), {0, 1}, {170, -24}, {380, 50});
  FitOneLine(caption, 18);
  Text* score = Label(bar, "Score", "0", 76, kGold, TextAnchor::MiddleLeft, true);
  Place(&score->GetNode(), {0, 0.5f}, {170, 10}, {420, 100});
  score->outlineWidth = 3;
  score->outlineColor = Color(0, 0, 0, 90);
  FitOneLine(score, 30);

  Node* modif = Ui(bar, "Modificator");
  Place(modif, {1, 0.5f}, {-30, 20}, {330, 150});
  Text* m = Label(modif, "Value", "x1", 72, Color::White(), TextAnchor::UpperCenter, true);
  // The 50 left free at the bottom is for the level bar, which starts at 10 and is 34 high, so it
  // ends at 44, below the text.
  Rt(&m->GetNode())->Stretch(0, 50, 0, 0);
  m->outlineWidth = 3;
  m->outlineColor = Color(140, 30, 60, 200);
  Node* progress = Ui(modif, "Progress");
  Place(progress, {0.5f, 0}, {0, 10}, {300, 34});
  auto* track = progress->AddComponent<Image>();
  track->shape = Image::Shape::RoundedRect;
  // Half of the bar's height of 34, which makes the ends fully round. The fill uses the same
  // radius to match its track.
  track->cornerRadius = 17;
  track->color = Color(255, 255, 255, 50);
  track->raycastTarget = false;
  Node* fillNode = Ui(progress, "Fill");
  Rt(fillNode)->Stretch();
  auto* fill = fillNode->AddComponent<Image>();
  fill->shape = Image::Shape::RoundedRect;
  fill->cornerRadius = 17;
  fill->color = kPink;
  fill->gradientTop = Color::Hex(0xff8aa0);
  // The filled type is what makes fillAmount cut the picture; it starts full and Update shortens
  // it.
  fill->type = Image::Type::Filled;
  fill->fillAmount = 1;
  fill->raycastTarget = false;

  Text* time = Label(bar, "Time", "", 40, Color::White(), TextAnchor::MiddleCenter, true);
  Place(&time->GetNode(), {0.5f, 0}, {20, 14}, {300, 56});
  Icon(&time->GetNode(), "Icon", "emoji:⏱️", {0, 0.5f}, {-30, 0}, {50, 50});

  Node* over = Ui(&node, "GameOver");
  Place(over, {0.5f, 1}, {0, -500}, {760, 130});
  Panel(over, kPink, 65, Color(0, 0, 0, 110), 24);
  over->GetComponent<Image>()->gradientTop = Color::Hex(0xff8aa0);
  Text* overText = KeyLabel(over, "Text", "carnage_game_over", 58, Color::White(),
                            TextAnchor::MiddleCenter, true);
  FitOneLine(overText, 28);

  Node* sparks = Ui(&node, "Particles");
  Place(sparks, {0.5f, 1}, {0, -480}, {900, 300});
  for (int i = 0; i < 5; ++i) {
    Node* s = Ui(sparks, "Spark");
    // The five sparks stand at 0.1, 0.3, 0.5, 0.7 and 0.9 of the width, the even ones high at 0.8
    // and the odd ones low at 0.2.
    Place(s, {0.1f + 0.2f * static_cast<float>(i), i % 2 == 0 ? 0.8f : 0.2f}, {0, 0}, {90, 90});
    s->AddComponent<Image>()->SetPicture(i % 2 == 0 ? "emoji:✨" : "emoji:🎉");
    s->GetComponent<Image>()->raycastTarget = false;
  }

  // The pulses of the score, the multiplier and the game-over label; each keeps the overlay
  // opaque, since a pulse replaces the show clip that may still be fading in.
  auto pulse = [&node](const char* name, const std::string& path, float peak) {
    AnimationClip clip(name);
    clip.Alpha("", {{0, 1}});
    clip.Scale(path, {{0, {1, 1}}, {0.12f, {peak, peak}}, {0.3f, {1, 1}}});
    node.GetComponent<Animator>()->AddClip(clip);
  };
  // The pulse helper uses the Animator without checking it, so it is called only when the node has
  // one.
  if (node.GetComponent<Animator>()) {
    // The clip names must equal the triggers set in the handlers, and the paths must follow the
    // node names given above; rename them together.
    pulse("UpdateScore", "Bar/Score", 1.15f);
    pulse("UpdateModificator", "Bar/Modificator", 1.25f);
    pulse("CarnageGameOver", "GameOver", 1.2f);
  }

  w->scoreField = score;
  w->modificatorField = m;
  w->modificatorProgress = progress;
  w->modificatorFill = fill;
  w->timeField = time;
  w->gameOverLabel = over;
  w->particles = sparks;
}
