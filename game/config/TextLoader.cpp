/*
 * Turns a resource path into the text of a file below one folder: the path is checked first, then
 * the extensions are tried in order and the first file that opens wins.
 */
#include "game/config/TextLoader.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

bool IsInsideFolder(const std::string& resourcePath) {
  if (resourcePath.empty()) return false;
  std::filesystem::path p(resourcePath);
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  for (const auto& part : p) {
    // Whole components are compared, so "Data/../x" is refused while a name like "a..b" passes.
    if (part == "..") return false;
  }
  return true;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  std::error_code ec;
  // The error_code overload does not throw, and a directory of that name counts as not found.
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TextLoader FolderTextLoader(std::string dir) {
  return [dir = std::move(dir)](const std::string& resourcePath) -> std::optional<std::string> {
    if (!IsInsideFolder(resourcePath)) return std::nullopt;
    std::filesystem::path base = std::filesystem::path(dir) / resourcePath;
    for (const char* ext : {".json", ".tsv", ".txt", ""}) {
      std::filesystem::path file = base;
      // Appended, not replaced, so a dotted name survives: "a.b" becomes "a.b.json".
      file += ext;
      if (auto text = ReadFile(file)) return text;
    }
    return std::nullopt;
  };
}
