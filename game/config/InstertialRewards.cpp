/*
 * Reads the three bonus lists with one shared row reader; a list absent from the table keeps its
 * current contents.
 */
#include "game/config/InstertialRewards.h"

#include "game/config/JsonIn.h"

void InstertialRewards::ReadJson(const JsonIn& in) {
  auto reward = [](const JsonIn& r, InstertialReward& d) { d.ReadJson(r); };
  in.GetList("rewardsX2Unactive", rewardsX2Unactive, reward);
  in.GetList("rewardsX2Active", rewardsX2Active, reward);
  in.GetList("rewardsForChoose", rewardsForChoose, reward);
}
