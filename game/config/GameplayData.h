#pragma once
// Gameplay constants ("Data/Gameplay"): the creature shop's hold-back, when buttons open, the
// durations of the ad boosters and the extra spins of the spins offers.
class JsonIn;

struct GameplayData {
  static constexpr const char* ResourcePath = "Data/Gameplay";

  int creaturePurchaseDistance = 0;
  int adsCreaturePurchasesPerSession = 0;
  int boostersCreatureLock = 0;
  int mapCreatureLock = 0;
  int incomeX2Seconds = 0;
  int incomeX4Seconds = 0;
  int SocialsBonusActiveFromCreature = 0;
  int spinsOfferBonus1 = 0;
  int spinsOfferBonus2 = 0;

  void ReadJson(const JsonIn& in);
};
