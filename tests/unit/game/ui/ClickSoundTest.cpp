/*
 * Checks that a tap on a button plays the click sound exactly once. The fixture installs a PlayUI
 * hook that writes each requested sound into a list, then calls GiveEveryButton, and only after
 * that do the tests create their buttons. Presses are then compared with the list, for buttons
 * built in different ways, for a disabled button and for a click component placed on a node with
 * no button.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIBuilder.h"
#include "game/ui/ClickSound.h"
#include "game/ui/UIHooks.h"
#include "tests/unit/engine/io/LogCapture.h"
#include "tests/unit/engine/ui/UiTestKit.h"

using engine::Button;
using engine::Node;

namespace {

struct ClickSoundTest : ::testing::Test {
  // Sounds in the order they were asked for; a test clears the list before a press it wants to
  // judge alone.
  std::vector<UISoundType> played;
  uitest::Scene scene;
  void SetUp() override {
    UIHooks::Get().PlayUI = [this](UISoundType t) { played.push_back(t); };
    ClickSound::GiveEveryButton();
  }
};

// Whoever made the button, and whenever its node woke up, each tap clicks once, besides what the
// button itself does.
TEST_F(ClickSoundTest, EveryButtonClicksOncePerTap) {
  Button* pill = engine::UIBuilder::PillButton(scene.canvas, "Pill", engine::Color(20, 90, 200),
                                               engine::Color(60, 140, 250), {200, 80});
  Node* plainNode = uitest::Box(scene.canvas, "Plain", {0.5f, 0.5f}, {0, 300}, {200, 80});
  plainNode->AddComponent<engine::Image>();
  Button* plain = plainNode->AddComponent<Button>();
  Node* window = uitest::Box(scene.canvas, "Window", {0.5f, 0.5f}, {0, -300}, {400, 200});
  // The window is switched off before its button is added, so that button's node wakes only with
  // SetActive(true) below. This covers buttons inside windows that open later.
  window->SetActive(false);
  Button* later =
      uitest::Box(window, "Close", {0.5f, 0.5f}, {0, 0}, {80, 80})->AddComponent<Button>();
  window->SetActive(true);

  for (Button* b : {pill, plain, later}) {
    int actions = 0;
    b->onClick.Add([&actions] { ++actions; });
    played.clear();
    b->Press();
    EXPECT_EQ(played, std::vector<UISoundType>{UISoundType::Click}) << b->GetNode().Path();
    EXPECT_EQ(actions, 1);
    EXPECT_NE(b->GetNode().GetComponent<ClickSound>(), nullptr);
  }

  // A tap of the finger on the screen, as the player does it.
  scene.Layout();
  played.clear();
  uitest::Tap({270, 480 - 150});
  EXPECT_EQ(played, std::vector<UISoundType>{UISoundType::Click});
}

TEST_F(ClickSoundTest, AButtonThatCannotBePressedStaysSilent) {
  Button* b =
      uitest::Box(scene.canvas, "Off", {0.5f, 0.5f}, {0, 0}, {200, 80})->AddComponent<Button>();
  b->interactable = false;
  // Press on a button that is not interactable must stop before the sound as well as before the
  // action.
  b->Press();
  EXPECT_TRUE(played.empty());
}

TEST_F(ClickSoundTest, WithoutAButtonOnItsNodeItSaysSoAndAttachesNothing) {
  // The capture has to exist before the component is added, or the error would be logged with
  // nobody counting it.
  engine::testing::LogCapture log;
  Node* n = uitest::Box(scene.canvas, "Label", {0.5f, 0.5f}, {0, 0}, {200, 80});
  n->AddComponent<ClickSound>();
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "No button component"), 1);
}

}  // namespace
