#include "game/config/CreaturesIcons.h"

void CreatureIcon::ReadJson(const JsonIn& in) {
  in.Get("id", id);
  in.Get("icon", icon);
}

void CreaturesIcons::ReadJson(const JsonIn& in) {
  in.GetList("icons", icons, [](const JsonIn& i, CreatureIcon& d) { d.ReadJson(i); });
}

void CreaturesIcons::Init(const std::string& resource, const std::string& path) {
  dictionary.clear();
  std::string list = path.empty() ? "icons" : path + ".icons";
  for (size_t i = 0; i < icons.size(); ++i) {
    auto [it, added] = dictionary.emplace(icons[i].id, i);
    if (!added) {
      JsonIn::Fail(resource, JsonIn::IndexPath(list, i) + ".id",
                   "duplicate id " + std::to_string(icons[i].id) + " (also at " +
                       JsonIn::IndexPath(list, it->second) + ")");
    }
  }
}

std::optional<std::string> CreaturesIcons::GetIcon(int id) const {
  auto it = dictionary.find(id);
  if (it == dictionary.end()) return std::nullopt;
  return icons[it->second].icon;
}
