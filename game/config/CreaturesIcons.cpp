/*
 * Reads id and picture pairs and looks pictures up by id; Init must follow ReadJson, as it indexes
 * the filled list.
 */
#include "game/config/CreaturesIcons.h"

#include "game/config/JsonIn.h"

void CreatureIcon::ReadJson(const JsonIn& in) {
  in.Get("id", id);
  in.Get("icon", icon);
}

void CreaturesIcons::ReadJson(const JsonIn& in) {
  in.GetList("icons", icons, [](const JsonIn& i, CreatureIcon& d) { d.ReadJson(i); });
}

void CreaturesIcons::Init(const std::string& resource, const std::string& path) {
  // JSON path for error messages: "coins" gives "coins.icons", an empty path just "icons".
  std::string list = path.empty() ? "icons" : path + ".icons";
  dictionary.Build(icons, &CreatureIcon::id, resource, list, "id");
}

std::optional<std::string> CreaturesIcons::GetIcon(int id) const {
  const CreatureIcon* found = dictionary.Find(icons, id);
  if (!found) return std::nullopt;
  return found->icon;
}
