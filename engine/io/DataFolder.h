#pragma once
// The game's private data folder: where the save file and the preferences live. Files are read
// and written whole; a write goes to a temporary file in the same folder which is flushed to the
// disk and then renamed over the old file, so that a crash, a full disk or a pulled battery at any
// moment leaves either the old content or the new one, never a mix.
//
// The folder is the platform's per-user one ($XDG_DATA_HOME/merge-epochs, else
// ~/.local/share/merge-epochs), or the one given with --data-dir. It is created when missing.
// Names are plain file names inside the folder ("save", "preferences.json"); names with a "/",
// "..", or a leading "." (kept for the folder's own temporary and lock files) are refused.
//
// Main thread only. Failures are returned, not logged: the caller knows what the file was for.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/io/FileOps.h"

namespace engine {

struct FileResult {
  bool ok = false;
  // The errno of the call that failed (0 when ok, EINVAL for a refused name).
  int errorCode = 0;
  // What failed and why, for the log: `fsync of "/home/me/.local/share/merge-epochs/.save.tmp"
  // failed: Input/output error`.
  std::string error;
  // Write only: the new content has taken the old file's place. True on success, and also when
  // only the folder's final sync failed (the new file is whole and visible but a power cut could
  // still bring back the old one).
  bool replaced = false;

  explicit operator bool() const { return ok; }
};

struct ReadResult {
  bool ok = false;
  std::string content;
  int errorCode = 0;
  std::string error;
  // The file does not exist (an ordinary case, not a failure worth a warning).
  bool notFound = false;

  explicit operator bool() const { return ok; }
};

class DataFolder {
 public:
  enum class LockResult {
    Acquired,     // this instance holds the folder (also when it already did)
    HeldByOther,  // another process (or another instance) holds it
    Failed,       // the lock file could not be made or locked; see LastLockError()
  };

  explicit DataFolder(std::filesystem::path root, std::shared_ptr<FileOps> ops = FileOps::Posix());
  ~DataFolder();
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  // The game's folder, at PlatformDefaultRoot() until SetRoot moves it.
  static DataFolder& Default();
  // $XDG_DATA_HOME/merge-epochs when XDG_DATA_HOME is an absolute path, else
  // $HOME/.local/share/merge-epochs (the password database's home when HOME is unset).
  static std::filesystem::path PlatformDefaultRoot();

  // Moves the folder (--data-dir; a relative path is taken from the working folder now).
  // Releases a lock held on the old folder.
  void SetRoot(std::filesystem::path root);
  const std::filesystem::path& Root() const { return root_; }
  // Grows by one at every SetRoot, so that anything cached from the folder can tell it moved.
  uint64_t RootGeneration() const { return generation_; }

  void SetFileOps(std::shared_ptr<FileOps> ops);
  FileOps& Ops() const { return *ops_; }

  // True for a plain file name that may live in the folder.
  static bool IsValidName(std::string_view name);
  // The full path of a file in the folder; empty for a refused name.
  std::filesystem::path PathOf(std::string_view name) const;

  ReadResult Read(std::string_view name) const;
  // Replaces the file's whole content atomically. On any failure before the rename the old file
  // is left exactly as it was and the temporary file is removed.
  FileResult Write(std::string_view name, std::string_view content);
  bool Exists(std::string_view name) const;
  // Removing a file that does not exist succeeds.
  FileResult Delete(std::string_view name);

  // Takes an exclusive lock on the folder (flock on its ".lock" file) and keeps it until this
  // instance is destroyed, Unlock() is called or the process ends, so that a second copy of the
  // game started on the same folder can tell and refuse to run. Never blocks.
  LockResult TryLockExclusive();
  bool HoldsLock() const { return lockFd_ >= 0; }
  void Unlock();
  const std::string& LastLockError() const { return lockError_; }

 private:
  // Creates the folder when missing; false (with `result` filled) when that fails.
  bool EnsureFolder(FileResult& result) const;

  std::filesystem::path root_;
  std::shared_ptr<FileOps> ops_;
  uint64_t generation_ = 0;
  int lockFd_ = -1;
  std::string lockError_;
};

}  // namespace engine
