#pragma once
// BannerManager: whether a banner ad shows under the board (Core::Banner). While it is active it
// hides the banner whenever a busy window is open or the banner's condition fails (the current
// planet is one of `planets` and the collection holds `startMonster`), and shows it otherwise.
// Players with the no-ads or the VIP status never see one: the banner is hidden and the manager
// switches itself off for good. With no planets listed, as shipped, no banner ever shows.
#include <functional>
#include <vector>

#include "engine/scene/Component.h"

class AdManager;

class BannerManager : public engine::Component {
 public:
  int startMonster = 100;
  std::vector<int> planets;
  bool active = false;

  // Whether a busy window is open (UICore.IsSomethingShowing).
  static inline std::function<bool()> IsSomethingShowing;

  void SetMonsterId(int id) { startMonster = id; }
  void SetPlanets(std::vector<int> ids) { planets = std::move(ids); }
  void Activate() { active = true; }
  bool BannerShown() const { return bannerShown_; }
  // One frame of the rules above.
  void Tick();

 protected:
  void Update() override { Tick(); }

 private:
  bool Condition() const;

  bool bannerShown_ = false;
  AdManager* ads_ = nullptr;
};
