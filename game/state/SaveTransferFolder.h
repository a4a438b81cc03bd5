#pragma once
// SaveTransferFolder: the two folders of the data folder where save texts are kept as files a
// player can see and move: "exports" (each export of the settings window writes a new file there,
// named after its time) and "imports" (where a player puts a text brought from elsewhere).
//
// Import never takes a path from outside: it offers only the files it finds in those two folders
// itself, each a plain name (no folder, no hidden file), a regular file and not a link, and of
// the size a save text can have; reading checks all of that again. The text read is then checked
// by SaveTransfer like any other.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class SaveTransferFolder {
 public:
  static constexpr const char* kExports = "exports";
  static constexpr const char* kImports = "imports";
  // A save text is a few kilobytes; a file far larger is not one and is not offered.
  static constexpr uintmax_t kMaxFileBytes = uintmax_t{4} << 20;

  struct File {
    std::string folder;  // kExports or kImports
    std::string name;    // the file's plain name in it
    std::filesystem::file_time_type written;
  };

  explicit SaveTransferFolder(std::filesystem::path dataRoot) : root_(std::move(dataRoot)) {}

  // Writes a text as a new file of "exports", named after the UTC time in ticks
  // ("save-2025-03-05-120000.txt"); the file's full path, or empty with the reason.
  std::string WriteExport(const std::string& text, int64_t utcTicks, std::string& error) const;
  // The save text files of "imports" and "exports", newest first, at most `limit`.
  std::vector<File> List(size_t limit) const;
  // A listed file's text; false with the reason when it is not (or no longer) one that may be read.
  bool Read(const File& file, std::string& text, std::string& error) const;

  std::filesystem::path FolderPath(const std::string& folder) const { return root_ / folder; }
  // The file name of an export made at that time.
  static std::string ExportName(int64_t utcTicks);

 private:
  // A plain name of one of the two folders whose file may be offered; the reason otherwise.
  bool Acceptable(const std::string& folder, const std::string& name, std::string& error) const;

  std::filesystem::path root_;
};
