/*
 * Turns resource paths into files below a root folder and reads them whole. Find checks the path
 * and tries the extensions of the requested kind; Exists and ReadFile build on it, and LoadText
 * and LoadBytes build on ReadFile. Nothing is cached, so each call looks at the disk again and a
 * new root takes effect at the next lookup. A file that is simply absent gives an empty result
 * without a log line.
 */
#include "engine/io/Resources.h"

#include <array>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/io/Log.h"

namespace engine {
namespace {

// The order in each list is the priority: if both a .json and a .tsv exist under one name, the
// .json is taken.
constexpr std::array<const char*, 3> kText = {".json", ".tsv", ".txt"};
constexpr std::array<const char*, 3> kPicture = {".png", ".jpg", ".jpeg"};
constexpr std::array<const char*, 2> kSound = {".wav", ".ogg"};
constexpr std::array<const char*, 9> kAny = {".json", ".tsv", ".txt", ".png",  ".jpg",
                                             ".jpeg", ".wav", ".ogg", ".bytes"};

// Shows a refused path in the log without letting control bytes into it.
std::string PrintablePath(std::string_view path) {
  std::string out;
  for (char c : path.substr(0, 200)) {
    auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7f) ? '?' : c;
  }
  return out;
}

}  // namespace

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

Resources& Resources::Default() {
  static Resources resources;
  return resources;
}

void Resources::SetRoot(std::filesystem::path root) {
  root_ = std::move(root);
}

bool Resources::IsValidPath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  size_t start = 0;
  // The loop also runs when start equals the size, which catches a trailing slash: for "a/" the
  // second pass sees an empty segment at 2 and refuses the path.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view segment = path.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    for (char c : segment) {
      // A backslash separates folders on some platforms, and a NUL would cut the name short in
      // system calls.
      if (c == '\\' || c == '\0') return false;
    }
    start = end + 1;
  }
  return true;
}

std::span<const char* const> Resources::Extensions(ResourceKind kind) {
  switch (kind) {
    case ResourceKind::Text:
      return kText;
    case ResourceKind::Picture:
      return kPicture;
    case ResourceKind::Sound:
      return kSound;
    case ResourceKind::Any:
      return kAny;
  }
  // Reached only by a value outside the enumerators, for example one made by a cast.
  return kAny;
}

std::optional<std::filesystem::path> Resources::Find(std::string_view path,
                                                     ResourceKind kind) const {
  // Must come before the join below, because appending an absolute path to root_ would replace the
  // root altogether.
  if (!IsValidPath(path)) {
    Log::Error("Resources: refused the resource path \"" + PrintablePath(path) +
               "\" (absolute paths and \"..\" are not allowed)");
    return std::nullopt;
  }
  std::filesystem::path base = root_ / std::string(path);
  for (const char* extension : Extensions(kind)) {
    std::filesystem::path candidate = base;
    // Appended rather than replaced, so a dot in the name survives: "Sprites/coin.v2" becomes
    // "Sprites/coin.v2.png".
    candidate += extension;
    std::error_code ec;
    // With the error code, a folder that cannot be examined counts as having no such file instead
    // of throwing.
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

bool Resources::Exists(std::string_view path, ResourceKind kind) const {
  return Find(path, kind).has_value();
}

std::optional<std::string> Resources::ReadFile(std::string_view path, ResourceKind kind) const {
  std::optional<std::filesystem::path> file = Find(path, kind);
  if (!file) return std::nullopt;
  // Binary mode keeps line endings and all other bytes as they are in the file.
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    Log::Error("Resources: could not open \"" + file->string() + "\"");
    return std::nullopt;
  }
  std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    Log::Error("Resources: could not read \"" + file->string() + "\"");
    return std::nullopt;
  }
  return content;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
  std::optional<std::string> text = ReadFile(path, ResourceKind::Text);
  // Only text loses the mark; LoadBytes returns the same file with those three bytes still in
  // front.
  if (text && text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
  return text;
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path,
                                                         ResourceKind kind) const {
  std::optional<std::string> bytes = ReadFile(path, kind);
  if (!bytes) return std::nullopt;
  return std::vector<uint8_t>(bytes->begin(), bytes->end());
}

}  // namespace engine
