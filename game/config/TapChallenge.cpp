/*
 * Fills the tap challenge settings from one JSON object, each key going to the field of the same
 * name, and leaves the nested reward to Reward's own reader.
 */
#include "game/config/TapChallenge.h"

#include "game/config/JsonIn.h"

void TapChallenge::ReadJson(const JsonIn& in) {
  in.Get("isActive", isActive);
  in.Get("duration", duration);
  in.Get("baseClickCount", baseClickCount);
  in.Get("additionalTime", additionalTime);
  in.Get("victoryDurationIncrease", victoryDurationIncrease);
  in.Get("lostDurationDecrease", lostDurationDecrease);
  in.Get("maxClickAmount", maxClickAmount);
  in.Get("rewardMultiplyRate", rewardMultiplyRate);
  in.GetObject("reward", reward, [](const JsonIn& r, Reward& d) { d.ReadJson(r); });
}
