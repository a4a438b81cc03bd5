#include "sim/SimProfile.h"

const std::vector<SimProfile>& SimProfile::All() {
  static const std::vector<SimProfile> profiles = [] {
    std::vector<SimProfile> list;
    // Checks in four times a day for a couple of minutes: collects what the game gathered,
    // merges what is there, buys one thing now and then.
    SimProfile idle;
    idle.name = "idle";
    idle.day = {{8, 2}, {12.5, 2}, {18, 2}, {22, 2}};
    idle.firstSessionMinutes = 5;
    idle.defaultHours = 24 * 28;
    idle.buysPerSession = 2;
    idle.buysBest = true;
    idle.finishesPlanets = true;
    list.push_back(idle);
    // A few sessions of some minutes each day; buys the best it can pay.
    SimProfile casual;
    casual.name = "casual";
    casual.day = {{8, 6}, {11, 5}, {14, 6}, {18, 8}, {21.5, 6}};
    casual.firstSessionMinutes = 10;
    casual.defaultHours = 24 * 7;
    casual.buysBest = true;
    list.push_back(casual);
    // Long sessions, merges everything, buys whatever is cheapest, taps creatures between.
    SimProfile active;
    active.name = "active";
    active.day = {{9, 90}, {14, 60}, {20, 90}};
    active.firstSessionMinutes = 90;
    active.defaultHours = 24 * 7;
    active.tapsCreatures = true;
    active.active = true;
    list.push_back(active);
    // The casual player who watches every ad the game offers.
    SimProfile ads = casual;
    ads.name = "ad-watcher";
    ads.watchesAds = true;
    list.push_back(ads);
    return list;
  }();
  return profiles;
}

std::optional<SimProfile> SimProfile::Named(const std::string& name) {
  for (const SimProfile& p : All())
    if (p.name == name) return p;
  return std::nullopt;
}

std::string SimProfile::Names() {
  std::string out;
  for (const SimProfile& p : All()) out += (out.empty() ? "" : ", ") + p.name;
  return out;
}
