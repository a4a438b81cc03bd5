// Touch phases and key edges as a frame sees them, from queued pointer and key events.
#include <gtest/gtest.h>

#include "engine/platform/Input.h"

using namespace engine;
using PA = Input::PointerAction;

namespace {

// Input is static, so its state outlives each test; resetting on both sides keeps queued events,
// touches and claims from leaking between tests.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, PressMoveReleaseGoThroughEveryPhase) {
  Input::QueuePointer(0, PA::Down, {10, 10});
  Input::BeginFrame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  // Both moves fall in one frame and fold into one step: the delta runs from the last frame's
  // position, {10, 10} to {20, 30}, giving {10, 20}, not the {5, 18} of the second move alone.
  Input::QueuePointer(0, PA::Move, {15, 12});
  Input::QueuePointer(0, PA::Move, {20, 30});
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{10, 20}));
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{20, 30}));
  Input::QueuePointer(0, PA::Up, {20, 30});
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // An ended touch stays listed for exactly one frame, so a reader polling once per frame can see
  // the release.
  Input::BeginFrame();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, ATapWithinOneFrameStillShowsItsBeganFrame) {
  Input::QueuePointer(0, PA::Down, {5, 5});
  // Began and Ended cannot share a frame, so the release waits for the next BeginFrame.
  Input::QueuePointer(0, PA::Up, {5, 5});
  Input::BeginFrame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Input::BeginFrame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, FingersAreTrackedSeparatelyAndMovesWithoutAPressAreIgnored) {
  // Pointer 3 was never pressed, so its move creates no touch and the count stays at two.
  Input::QueuePointer(3, PA::Move, {1, 1});
  Input::QueuePointer(1, PA::Down, {1, 1});
  Input::QueuePointer(2, PA::Down, {9, 9});
  Input::BeginFrame();
  EXPECT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::FindTouch(3), nullptr);
  Input::QueuePointer(2, PA::Up, {9, 9});
  Input::BeginFrame();
  EXPECT_EQ(Input::FindTouch(1)->phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::FindTouch(2)->phase, TouchPhase::Ended);
}

TEST_F(InputTest, AClaimLastsUntilTheTouchEnds) {
  Input::QueuePointer(0, PA::Down, {1, 1});
  Input::BeginFrame();
  Input::Claim(0);
  Input::QueuePointer(0, PA::Up, {1, 1});
  // The claim must outlast the release by this frame; it goes only once the same pointer id is
  // pressed anew.
  Input::BeginFrame();
  EXPECT_TRUE(Input::IsClaimed(0)) << "the Ended frame is still the UI's";
  Input::QueuePointer(0, PA::Down, {1, 1});
  Input::BeginFrame();
  EXPECT_FALSE(Input::IsClaimed(0)) << "a new touch starts unclaimed";
}

TEST_F(InputTest, KeyEdgesLastOneFrameAndTheBackKeyIsEscape) {
  Input::QueueKey(kKeyEscape, true);
  Input::BeginFrame();
  EXPECT_TRUE(Input::BackPressed());
  EXPECT_TRUE(Input::GetKey(kKeyEscape));
  // BeginFrame drops the press edge although no event came, while the held state stays until the
  // release is queued.
  Input::BeginFrame();
  EXPECT_FALSE(Input::BackPressed());
  EXPECT_TRUE(Input::GetKey(kKeyEscape));
  Input::QueueKey(kKeyEscape, false);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyUp(kKeyEscape));
  EXPECT_FALSE(Input::GetKey(kKeyEscape));
}

}  // namespace
