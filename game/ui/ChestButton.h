#pragma once
// ChestButton: the chest that flies across the main screen now and then; a tap on it opens the
// chest window.
//
// It takes off on a change of the player record once more than ten changes have passed since
// the last check, if a chest is due (five seconds after the last switch of epochs, and not before
// the stored next-chest time), the planet is not an event planet and the collection holds at
// least the remote setting chestCreatureId creatures. It crosses at a random height between 40%
// and 70% of the screen, left to right at `speed`.
//
// The next chest: 60 minutes after a tap, 30 after the chest window was closed unopened, 5 after
// one flew past (60 once the player has let three go by switching epochs, which also sends a
// flying chest away). The next-chest time (local clock) and the skip count live in the device
// preferences.
#include <cstdint>

#include "engine/scene/Component.h"
#include "game/core/PrefKeys.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

class ChestButton : public engine::Component {
 public:
  static constexpr const char* kNextChestKey = PrefKeys::kNextChest;
  static constexpr const char* kSkipsKey = PrefKeys::kChestSkips;

  float speed = 50;  // canvas units per second
  float minx = -800;
  float maxx = 800;
  int64_t timeOfEpochSelection = 0;  // local ticks
  bool active = false;
  int checkIndex = 0;
  engine::Button* button = nullptr;
  // The node that flies (this component's node by default).
  engine::Node* flier = nullptr;

  void Init();
  void SetActive(bool shown);
  void ShowAfterNMinutes(int minutes);
  bool isChestReady() const;
  void OnPlayerChanged();
  void OnEpochSelected();
  void OnTap();
  void Launch();
  // One frame of dt seconds (Update calls it).
  void Step(float dt);
  float X() const { return x_; }
  // The stored next-chest time in local ticks (0 when unset or unreadable).
  static int64_t NextChestTime();

 protected:
  void Update() override;

 private:
  void Missed();
  float x_ = 0;
  bool inited_ = false;
};
