#pragma once
// SaveFile: the save file on disk, "save" in the private data folder, with the previous good save
// beside it as "save.bak".
//
// A write never touches the good file until the new one is whole: the text goes to a temporary
// file that is flushed to the disk (fsync) and closed; then the current save becomes the backup
// (a hard link to it renamed over "save.bak"), the temporary file is renamed over "save", and the
// folder is synced. At every instant "save" is a whole save, old or new. (On a file system
// without hard links the current save is renamed to the backup instead; for the moment between
// the two renames the whole save is "save.bak", which the loader falls back to.) Any failure
// before the last rename leaves the old files as they were and removes the temporary file.
//
// All file calls go through the data folder's FileOps, so tests can make any of them fail.
// Not thread-safe: one thread at a time (the save writer's).
#include <string>
#include <string_view>

#include "engine/io/DataFolder.h"

class SaveFile {
 public:
  static constexpr const char* kSaveName = "save";
  static constexpr const char* kBackupName = "save.bak";

  struct WriteResult {
    bool ok = false;
    // The new save is in place (also when only the final folder sync failed).
    bool replaced = false;
    int errorCode = 0;
    std::string error;
  };

  explicit SaveFile(engine::DataFolder& folder) : folder_(folder) {}

  WriteResult Write(std::string_view content);
  engine::ReadResult Read(std::string_view name) const { return folder_.Read(name); }
  bool Exists(std::string_view name) const { return folder_.Exists(name); }
  // Moves a file that could not be used out of the way, to "<name>.<why>-<UTC time>" (with a
  // counter when that name is taken), so that it is kept and never written over. Returns the
  // new name, or empty when the rename failed (the reason in `error`).
  std::string KeepAside(std::string_view name, std::string& error, std::string_view why = "broken");

  engine::DataFolder& Folder() const { return folder_; }

 private:
  engine::DataFolder& folder_;
};
