/*
 * Builds the interface for the window tests and drives it frame by frame. Build creates it from
 * the given entries and publishes it as Core::UI before PreInit and Init run, in that order. Frame
 * then moves the clock and the scene, and TearDown undoes the setup, with the base fixture last.
 */
#include "tests/unit/game/ui/UITestSupport.h"

#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "game/core/Core.h"
#include "game/ui/CreaturesBankItem.h"
#include "game/ui/InterfaceBuilder.h"
#include "game/ui/UICore.h"
#include "game/ui/UIHooks.h"

namespace uitest {

WindowEntry Entry(const std::string& field, const std::string& cls, bool back, AnimationType anim) {
  WindowEntry e;
  e.field = field;
  e.className = cls;
  e.hideWithBackButton = back;
  e.animType = anim;
  return e;
}

void UITest::SetUp() {
  statetest::StateTest::SetUp();
}

void UITest::TearDown() {
  // The window manager goes with the scene: nothing may reach it while the scene shuts down.
  Core::UI = nullptr;
  scenes.Shutdown();
  statetest::StateTest::TearDown();
}

UICore& UITest::Build(const std::vector<WindowEntry>& windows) {
  InterfaceSceneData scene;
  scene.windows = windows;
  ui = BuildInterface(scenes.SceneRoot(), scene);
  Core::UI = ui;
  ui->PreInit();
  ui->Init();
  return *ui;
}

void UITest::Frame(float dt) {
  // The clock moves first, so calls that fall due within dt run in this same frame, ahead of the
  // starts and updates.
  engine::Time::Advance(dt);
  engine::Scheduler::RunDue();
  scenes.RunStarts();
  scenes.RunUpdate();
  scenes.RunLateUpdate();
  scenes.EndOfFrame();
}

}  // namespace uitest
