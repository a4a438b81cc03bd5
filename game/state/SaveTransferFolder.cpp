/*
 * Keeps save texts as files in two subfolders of the data root and lists them for import.
 * WriteExport names a file after its time and stores it, List scans both folders, and Read loads a
 * file that List returned. List and Read both go through Acceptable, so the same rules hold when a
 * file is offered and when it is opened. Nothing is cached between calls: the disk is looked at
 * afresh each time.
 */
#include "game/state/SaveTransferFolder.h"

#include <algorithm>
#include <ctime>
#include <system_error>

#include "engine/io/DataFolder.h"
#include "engine/time/DeviceClock.h"

namespace fs = std::filesystem;

// One second after the Unix epoch gives "save-1970-01-01-000001.txt". A negative or unconvertible
// time falls back to "save.txt", so there is a usable name even with a badly set clock.
std::string SaveTransferFolder::ExportName(int64_t utcTicks) {
  std::time_t seconds = static_cast<std::time_t>((utcTicks - engine::DeviceClock::kUnixEpochTicks) /
                                                 engine::DeviceClock::kTicksPerSecond);
  std::tm utc{};
  char text[64];
  if (seconds < 0 || !gmtime_r(&seconds, &utc) ||
      std::strftime(text, sizeof text, "save-%Y-%m-%d-%H%M%S.txt", &utc) == 0)
    return "save.txt";
  return text;
}

std::string SaveTransferFolder::WriteExport(const std::string& text, int64_t utcTicks,
                                            std::string& error) const {
  engine::DataFolder exports(root_ / kExports);
  const std::string name = ExportName(utcTicks);
  engine::FileResult written = exports.Write(name, text + "\n");
  if (!written.ok) {
    error = written.error;
    return {};
  }
  return (root_ / kExports / name).string();
}

bool SaveTransferFolder::Acceptable(const std::string& folder, const std::string& name,
                                    std::string& error) const {
  // Folder and name are judged before any path is built from them, so a name with a folder part
  // never reaches the file system calls below.
  if ((folder != kExports && folder != kImports) || !engine::DataFolder::IsValidName(name)) {
    error = "not a file of the save folders";
    return false;
  }
  std::error_code ec;
  // symlink_status does not follow links, so a link is seen as a link and fails the regular file
  // test even when its target is a plain file.
  fs::file_status status = fs::symlink_status(root_ / folder / name, ec);
  if (ec || !fs::is_regular_file(status)) {
    error = "\"" + name + "\" is not a plain file";
    return false;
  }
  // Empty files are refused, and exactly 4194304 bytes is still accepted.
  uintmax_t size = fs::file_size(root_ / folder / name, ec);
  if (ec || size == 0 || size > kMaxFileBytes) {
    error = "\"" + name + "\" is not the size of a save text";
    return false;
  }
  return true;
}

std::vector<SaveTransferFolder::File> SaveTransferFolder::List(size_t limit) const {
  std::vector<File> files;
  for (const char* folder : {kImports, kExports}) {
    std::error_code ec;
    fs::directory_iterator it(root_ / folder, ec);
    if (ec) continue;
    // A folder of thousands of files is not read whole.
    for (int seen = 0; it != fs::directory_iterator() && seen < 500; it.increment(ec), ++seen) {
      if (ec) break;
      std::string name = it->path().filename().string();
      std::string why;
      // At least one character must stand before the ending: "a.txt" passes, ".txt" does not. The
      // comparison is case sensitive, so "a.TXT" is left out.
      if (name.size() < 5 || name.compare(name.size() - 4, 4, ".txt") != 0) continue;
      if (!Acceptable(folder, name, why)) continue;
      std::error_code timeError;
      fs::file_time_type written = fs::last_write_time(it->path(), timeError);
      if (timeError) continue;
      files.push_back({folder, name, written});
    }
  }
  // Files with equal times are ordered by name, descending, which keeps the list in a fixed order
  // and puts later export names first. The limit is applied after sorting, so it drops the oldest.
  std::sort(files.begin(), files.end(), [](const File& a, const File& b) {
    if (a.written != b.written) return a.written > b.written;
    return a.name > b.name;
  });
  if (files.size() > limit) files.resize(limit);
  return files;
}

bool SaveTransferFolder::Read(const File& file, std::string& text, std::string& error) const {
  // The file may have been replaced or removed since it was listed, so the listing is not relied
  // on.
  if (!Acceptable(file.folder, file.name, error)) return false;
  engine::DataFolder folder(root_ / file.folder);
  engine::ReadResult read = folder.Read(file.name);
  if (!read.ok) {
    error = read.notFound ? "\"" + file.name + "\" is gone" : read.error;
    return false;
  }
  // Measures what was actually read, as the file can grow between the size check and the read.
  if (read.content.size() > kMaxFileBytes) {
    error = "\"" + file.name + "\" is not the size of a save text";
    return false;
  }
  text = std::move(read.content);
  return true;
}
