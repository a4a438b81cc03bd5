#pragma once
// Read-only content by resource path: the game's tables, localization, pictures and sounds. A
// resource path names a file of the content folder without its extension, with "/" between
// folders: "Data/Creatures" is Data/Creatures.json, "Localizations/localization" is
// Localizations/localization.tsv (or .txt), "Sprites/coin" is Sprites/coin.png. Each kind of
// resource tries a fixed list of extensions in order and takes the first file that exists.
//
// Resource paths come from content files, so they are checked: an absolute path, a ".." or "."
// segment, an empty segment, a backslash or a NUL byte is refused with an error in the log and
// gives nothing, so that no content file can make the game read outside its content folder.
//
// The content folder is the built-in one (ME_CONTENT_DIR) until --content moves it (SetRoot).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ResourceKind {
  Text,     // .json, .tsv, .txt
  Picture,  // .png, .jpg, .jpeg
  Sound,    // .wav, .ogg
  Any,      // every extension above, in that order, then .bytes
};

class Resources {
 public:
  explicit Resources(std::filesystem::path root = ME_CONTENT_DIR);

  static Resources& Default();

  void SetRoot(std::filesystem::path root);
  const std::filesystem::path& Root() const { return root_; }

  // True for a resource path that may be looked up (see above); logs nothing.
  static bool IsValidPath(std::string_view path);
  // The extensions tried for a kind, in order, with their dots.
  static std::span<const char* const> Extensions(ResourceKind kind);

  // The file a resource path names, or nothing when there is none (or the path is refused).
  std::optional<std::filesystem::path> Find(std::string_view path, ResourceKind kind) const;
  bool Exists(std::string_view path, ResourceKind kind = ResourceKind::Any) const;

  // A text resource, UTF-8, with a leading byte-order mark removed. Nothing when the resource is
  // missing, refused or unreadable (the last two are logged).
  std::optional<std::string> LoadText(std::string_view path) const;
  // The raw bytes of a resource of the given kind.
  std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path,
                                                ResourceKind kind = ResourceKind::Any) const;

 private:
  std::optional<std::string> ReadFile(std::string_view path, ResourceKind kind) const;

  std::filesystem::path root_;
};

}  // namespace engine
