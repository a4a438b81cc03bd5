#pragma once
// What the window tests share: the player-state fixture (a small content folder, a fresh player
// record and clock per test) plus a scene manager holding an interface built from the real
// builder, with the window manager as Core.UI.
#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "game/ui/WindowEntry.h"
#include "tests/unit/game/state/StateTestSupport.h"

class UICore;

namespace uitest {

// A window entry of the scene data.
WindowEntry Entry(const std::string& field, const std::string& cls, bool back = true,
                  AnimationType anim = AnimationType::Popup);

class UITest : public statetest::StateTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Builds the interface from these entries, pre-initialises and initialises the manager.
  UICore& Build(const std::vector<WindowEntry>& windows);
  // Runs one frame of the scene (starts, updates) with game time advancing by dt.
  void Frame(float dt = 1.0f / 60);
  engine::SceneManager scenes;
  UICore* ui = nullptr;
};

}  // namespace uitest
