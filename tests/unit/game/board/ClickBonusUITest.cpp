// The floating texts of taps: twenty reusable labels, each living two seconds; a text that
// finds all twenty in use is dropped; colours by kind, with the first kind's for an unknown one;
// a coin only beside money; hiding the overlay frees every label.
#include "game/board/ClickBonusUI.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// Builds one overlay in a scene for every test of the fixture and drives it through the static
// Show, which finds the overlay without being given it; the tests then read the public label pool.
// Run moves the global clock and the scene's frame phases together, so labels age in simulated
// time. That clock outlives a test, hence the reset in SetUp. The last test has no fixture and
// needs Instance to be null.
class ClickBonusUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    overlay = scenes.CreateNode("Overlay")->AddComponent<ClickBonusUI>();
    scenes.RunStarts();
  }
  void TearDown() override { scenes.Shutdown(); }
  // Frames of 1/60 s for that long.
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest whole frame, so float error cannot lose one: 1.05 s gives
    // 63 frames.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
      engine::Time::Advance(1.0f / 60);
      scenes.RunStarts();
      scenes.RunUpdate();
      scenes.RunLateUpdate();
      scenes.EndOfFrame();
    }
  }
  const ClickBonusUI::TextObject* Showing(const std::string& text) const {
    // Disabled labels are skipped, so a text left in a freed label would not count as showing.
    for (const auto& label : overlay->textObjects)
      if (label.enabled && label.text->GetText() == text) return &label;
    return nullptr;
  }
  engine::SceneManager scenes;
  ClickBonusUI* overlay = nullptr;
};

TEST_F(ClickBonusUITest, TwentyOneTapsShowTwentyTextsAndDropTheLast) {
  for (int i = 0; i < 21; ++i)
    ClickBonusUI::Show("+" + std::to_string(i), false, {0, 0, 0}, ClickBonusType::MoneySoft);
  EXPECT_EQ(overlay->LabelsInUse(), 20);
  EXPECT_NE(Showing("+19"), nullptr);
  EXPECT_EQ(Showing("+20"), nullptr);
  Run(1.0f);
  EXPECT_EQ(overlay->LabelsInUse(), 20);
  // One second in, all twenty labels are still alive, so this text is dropped; it is not kept for
  // later.
  ClickBonusUI::Show("late", false, {0, 0, 0}, ClickBonusType::MoneySoft);
  EXPECT_EQ(Showing("late"), nullptr);
  // Together with the first second this makes 123 frames, three more than the two seconds a label
  // lives.
  Run(1.05f);
  EXPECT_EQ(overlay->LabelsInUse(), 0);
  ClickBonusUI::Show("again", false, {0, 0, 0}, ClickBonusType::MoneySoft);
  EXPECT_NE(Showing("again"), nullptr);
}

TEST_F(ClickBonusUITest, ColoursFollowTheKindAndCriticalHits) {
  ClickBonusUI::Show("hit", false, {0, 0, 0}, ClickBonusType::Damage);
  ClickBonusUI::Show("crit", true, {0, 0, 0}, ClickBonusType::Damage);
  ClickBonusUI::Show("odd", false, {0, 0, 0}, static_cast<ClickBonusType>(7));
  ASSERT_NE(Showing("hit"), nullptr);
  EXPECT_EQ(Showing("hit")->text->color, overlay->damageColor[2]);
  // Damage has index 2 in both colour arrays; the critical flag chooses the array, not the index.
  EXPECT_EQ(Showing("crit")->text->color, overlay->criticalDamageColor[2]);
  EXPECT_EQ(Showing("odd")->text->color, overlay->damageColor[0]);
  EXPECT_FALSE(Showing("hit")->coin->GetNode().ActiveSelf());
}

TEST_F(ClickBonusUITest, ALabelStaysNearItsPointAndHidingTheOverlayFreesEveryLabel) {
  ClickBonusUI::Show("a", false, {1.0f, 0, 2.0f}, ClickBonusType::MoneySoft);
  ClickBonusUI::Show("b", false, {1.0f, 0, 2.0f}, ClickBonusType::Damage);
  const auto* a = Showing("a");
  ASSERT_NE(a, nullptr);
  // The tolerance leaves room for a label to be placed a little off its point.
  EXPECT_NEAR(a->worldPosition.x, 1.0f, 0.25f);
  EXPECT_NEAR(a->worldPosition.z, 2.0f, 0.25f);
  overlay->GetNode().SetActive(false);
  EXPECT_EQ(overlay->LabelsInUse(), 0);
  EXPECT_EQ(overlay->textObjects[0].text->GetText(), "");
}

TEST_F(ClickBonusUITest, TheTapChallengeShowsNoText) {
  ClickBonusUI::Show("tap", false, {0, 0, 0}, ClickBonusType::TapChallenge);
  EXPECT_EQ(overlay->LabelsInUse(), 0);
}

TEST(ClickBonusUIWithoutOverlay, ShowDoesNothing) {
  // Without this precondition the call below would not exercise the case of a missing overlay.
  ASSERT_EQ(ClickBonusUI::Instance, nullptr);
  ClickBonusUI::Show("x", false, {0, 0, 0}, ClickBonusType::MoneySoft);
}

}  // namespace
