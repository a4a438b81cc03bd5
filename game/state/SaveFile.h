#pragma once
// SaveFile: the save file on disk, "save" in the private data folder, with the previous good save
// beside it as "save.bak" and a third, spare file ".save.spare" that the next save is written into.
//
// A write never touches the good files until the new one is whole. The text is written over the
// spare (the save before the backup, or a new file), cut to its length, flushed to the disk
// (fsync) and closed; then the spare and "save" swap names in one step, the spare (now the
// previous save) swaps with "save.bak", and the folder is synced. At every instant "save" and
// "save.bak" are whole saves, old or new; no file is created or freed once the three exist, which
// is what keeps a save close to the cost of one plain write of its bytes (freeing blocks and
// making new files is what the disk pays for most after the flushes themselves).
//
// Where the file system cannot swap two names, the older way is taken: the current save becomes
// the backup (a hard link to it renamed over "save.bak") and the new file is renamed over "save".
// (On a file system without hard links either, the current save is renamed to the backup; for the
// moment between the two renames the whole save is "save.bak", which the loader falls back to.)
// Any failure before "save" is replaced leaves the old files as they were and removes the spare.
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
  static constexpr const char* kSpareName = ".save.spare";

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

  // Removes the spare, which holds an older save (the full reset). False, with the reason in
  // `error`, when it is there and stays.
  bool RemoveSpare(std::string& error);

  engine::DataFolder& Folder() const { return folder_; }

 private:
  engine::DataFolder& folder_;
  // Cleared when the file system refuses to swap two names; the renames are used from then on.
  bool canExchange_ = true;
};
