#pragma once
// UITapChallenge: the tap challenge's overlay while it runs. It lies over the board (the main
// screen and the money bar are hidden meanwhile) and lets every tap through to the creatures: a
// card at the top shows the goal, the taps counted against the target on one bar and the time
// left on another, and each counted tap sparkles where it landed.
//
// Opening it activates and starts the board's challenge with the player's counters; opening it
// with a lost result starts the second chance. When the challenge ends the window hides, the
// board's challenge is disabled, and the victory window (with the table's reward) or the loss
// window (with the result) opens; a second chance changes no win or loss counter.
#include <vector>

#include "game/state/TapChallengeResult.h"
#include "game/ui/UIBase.h"

namespace engine {
class Image;
class Node;
class ParticleSystem;
class Text;
}  // namespace engine
struct WindowEntry;

class UITapChallenge : public UIBase {
 public:
  engine::Text* scoreField = nullptr;
  engine::Text* goalField = nullptr;
  engine::Text* timeField = nullptr;
  engine::Image* scoreBar = nullptr;
  engine::Image* timeBar = nullptr;
  // A few emitters used in turn, so that a new tap does not move the sparkles of the last one.
  std::vector<engine::ParticleSystem*> tapParticles;

  void Show() override;
  // The second chance after a loss.
  void Show(const TapChallengeResult& previous);
  // One sparkle at a screen point (pixels, top left origin).
  void RunTapParticles(float screenX, float screenY);
  // The time label of a number of seconds: "{0}m {1}s", or "{0}h {1}m {2}s" from an hour on.
  static std::string FormatTime(float seconds);
  // What the window does when the board's challenge ends.
  void OnFinished(const TapChallengeResult& result);
  // The labels and bars from the board's challenge (every frame).
  void Refresh();

  static void BuildView(engine::Node& node, const WindowEntry& entry);

 protected:
  void Update() override;

 private:
  void Subscribe();
  void Opened();
  bool subscribed_ = false;
  size_t nextParticles_ = 0;
};
