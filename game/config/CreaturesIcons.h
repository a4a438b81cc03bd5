#pragma once
// CreaturesIcons: one id -> picture table of the settings asset (creatures, killable creatures,
// planets, coins, bubbles).
//
// A picture is a string: "emoji:<glyph>" for a colour emoji drawn from the emoji font (for
// example "emoji:🦠"), otherwise the resource path of a PNG.
#include <optional>
#include <string>
#include <vector>

#include "game/config/IdIndex.h"

class JsonIn;

struct CreatureIcon {
  int id = 0;
  std::string icon;

  void ReadJson(const JsonIn& in);
};

struct CreaturesIcons {
  std::vector<CreatureIcon> icons;

  void ReadJson(const JsonIn& in);
  // Builds the dictionary; an id listed twice is a ContentError naming `resource` and `path`
  // (the table's JSON path, for example "creaturesIcons").
  void Init(const std::string& resource, const std::string& path);
  // The picture for `id`, or none.
  std::optional<std::string> GetIcon(int id) const;

 private:
  IdIndex<int> dictionary;
};

// Helpers for picture strings.
inline constexpr const char* kEmojiPicturePrefix = "emoji:";
inline bool IsEmojiPicture(const std::string& picture) {
  return picture.rfind(kEmojiPicturePrefix, 0) == 0;
}
// The glyph of an emoji picture ("🦠" for "emoji:🦠"); empty for a PNG path.
inline std::string EmojiOfPicture(const std::string& picture) {
  return IsEmojiPicture(picture) ? picture.substr(6) : std::string();
}
