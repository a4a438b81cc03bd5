#pragma once
// UICarnageIndicator: the battle's overlay at the top of the screen: the score, the combo
// multiplier with the bar of its level running out, and the time left; when the battle stops it
// says so and its particles play.
#include "game/numbers/BigInt.h"
#include "game/ui/UIBase.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine
struct WindowEntry;

class UICarnageIndicator : public UIBase {
 public:
  engine::Text* scoreField = nullptr;
  engine::Text* modificatorField = nullptr;
  engine::Node* modificatorProgress = nullptr;
  engine::Image* modificatorFill = nullptr;
  engine::Text* timeField = nullptr;
  engine::Node* gameOverLabel = nullptr;
  engine::Node* particles = nullptr;

  void Init() override;
  void Show() override;
  void OnScoreUpdated(const BigInt& score);
  void OnLevelUpdated(float rewardModificator);
  void OnCarnageStoped();
  // "x" and the multiplier as the table writes it (1, 1.25, 1.5).
  static std::string ModificatorText(float rewardModificator);

  static void BuildView(engine::Node& node, const WindowEntry& entry);

 protected:
  void Update() override;

 private:
  bool subscribed_ = false;
};
