#pragma once
// Welcome back ("Data/WelcomeBack"): the absence from which the welcome-back window is offered
// instead of the money box, and how much bigger its capacity is than the money box's.
class JsonIn;

struct WelcomeBackSettings {
  static constexpr const char* ResourcePath = "Data/WelcomeBack";

  double MinSecondsToFire = 0;
  double MoneyBoxMultiplayer = 0;

  void ReadJson(const JsonIn& in);
};
