#pragma once
// UICarnagePanel: the battle's start panel on an event planet. Without a cooldown it offers the
// start for a watched video; after a battle the cooldown runs (the battle's length plus the
// rest) and the panel shows the time left and a skip for the table's price.
#include "game/ui/UIBase.h"

namespace engine {
class Button;
class Node;
class Text;
class Image;
}  // namespace engine
struct WindowEntry;

class UICarnagePanel : public UIBase {
 public:
  static constexpr const char* kStartPlacement = "carnage_mode_start";

  engine::Button* startBtn = nullptr;
  engine::Button* skipBtn = nullptr;
  engine::Text* skipPriceField = nullptr;
  engine::Image* skipPriceIcon = nullptr;
  engine::Text* timeField = nullptr;
  engine::Node* timeObject = nullptr;

  void Init() override;
  void Show() override;
  void OnStart();
  // The video was watched: start the cooldown and the battle.
  void OnStartRewarded();
  void OnSkip();
  // Shows the cooldown or the start button.
  void Refresh();
  // The cooldown still runs.
  static bool CooldownRunning();

  static void BuildView(engine::Node& node, const WindowEntry& entry);

 protected:
  void Update() override;

 private:
  bool wired_ = false;
};
