#pragma once
// AuthManager (Core.Auth): writes the player record to the save file and reads it back at
// start-up. There is no account or server; the name stays from the game's first versions.
//
// Saving (SaveLocal, at every change of the record and on pause, resume and quit): the record is
// written as compact JSON on the main thread and handed to the save writer, which replaces the
// file atomically off the main thread and keeps the previous good save as the backup (SaveFile).
// The first change of a frame is written at once; further changes in the same frame (a reward
// that adds six creatures, a hundred timers stepping together) are written together once, at the
// end of that frame, so that no frame pays for more than two saves. Flush writes what is waiting.
// An uninitialised record (before loading) is never written. When the disk is full or the folder
// is read-only, the last good save stays whole, the problem is logged once, CannotSave() turns
// true for the small notice "Progress cannot be saved", and the next change tries again.
//
// Loading (LoadLocal, once at start-up): the save is read and checked; a save of an old format
// (GlobalVersion 75 or less) starts a new game. A save that cannot be read or parsed falls back to
// the backup; when neither can be used, each broken file is kept aside under a new name (never
// deleted), the error is logged and the player gets a new game. Ids the configuration no longer
// has (planets, epochs, creatures) are dropped with a warning so that the rest of the progress
// stays playable.
//
// One copy of the game per data folder: the application calls ExitIfAlreadyRunning first thing.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/io/DataFolder.h"
#include "engine/scene/Component.h"
#include "game/core/Event.h"
#include "game/state/SaveFile.h"
#include "game/state/SaveWriter.h"

class PlayerData;

class AuthManager : public engine::Component {
 public:
  // The notice shown while saving fails, and its localization key.
  static constexpr const char* kCannotSaveKey = "progress_cannot_be_saved";
  // The text of the notice after a new game began over unreadable files ({0}: their folder).
  static constexpr const char* kStartedOverKey = "progress_started_over";
  static constexpr const char* kCannotSaveText = "Progress cannot be saved";
  // Exit status of a second copy of the game on the same data folder.
  static constexpr int kAlreadyRunningExitCode = 3;

  // Where the last LoadLocal took the record from.
  enum class LoadSource {
    None,             // not loaded yet
    Save,             // the save file
    Backup,           // the backup (the save was missing or broken)
    NewGame,          // there was no save at all
    OldFormat,        // a save of an old format, replaced by a new game
    RecoveredBroken,  // the save and the backup were broken: kept aside, new game
  };

  // The game's folder (Core::Folder()) and record (StateServices::Player()), writing in
  // the background.
  AuthManager();
  AuthManager(engine::DataFolder& folder, PlayerData& player,
              SaveWriter::Mode mode = SaveWriter::Mode::Background);
  ~AuthManager() override;

  void SaveLocal();
  void SavePlayerData() { SaveLocal(); }
  void LoadLocal();
  // The full reset: waits for the writer, then deletes the save, its backup and the spare (the
  // older saves would otherwise bring the old progress back should the new save ever be
  // unreadable, or stay on the disk for anyone to find).
  void DeleteSaveFiles();
  // Waits until every save handed over is on the disk (or has failed). Pause and quit.
  void Flush();
  // SaveLocal, then Flush.
  void SaveAndFlush() {
    SaveLocal();
    Flush();
  }

  bool CannotSave() const { return cannotSave_; }
  // Raised on the main thread when CannotSave() changes.
  Event<> OnSaveProblemChanged{"AuthManager.OnSaveProblemChanged"};
  // Looks at the writer's results: logs a new problem once, notices that saving works again.
  // Runs at every save and every frame.
  void PollWriter();

  // The one reading of a save's text, for the save file and for a save brought in from
  // elsewhere: parsed, read with the save's rules (values out of range corrected) and repaired
  // (unknown ids dropped, boards bounded). Throws SaveFormatError (or a JSON error) for a text
  // that is not a usable save. `oldFormat` is set for a save of a format too old to be played;
  // the record is then as read, not started anew. Not yet initialised (PlayerData::Init).
  static std::unique_ptr<PlayerData> ReadRecord(std::string_view content, bool& oldFormat);

  LoadSource LastLoadSource() const { return loadSource_; }
  // Names the broken files were kept under by the last LoadLocal (empty when none).
  const std::string& KeptAsideSave() const { return keptSave_; }
  const std::string& KeptAsideBackup() const { return keptBackup_; }
  SaveWriter& Writer() { return *writer_; }
  // Longest time SaveLocal has held the main thread, in seconds.
  double LongestSaveSeconds() const { return longestSave_; }

  // Claims the data folder for this copy of the game. False when another copy holds it; a folder
  // that cannot be locked at all (read-only) is used without the lock, with a warning.
  static bool ClaimDataFolder(engine::DataFolder& folder, std::string* message = nullptr);
  // As ClaimDataFolder; when another copy holds the folder, prints one sentence saying so to
  // stderr and ends the program with kAlreadyRunningExitCode.
  static void ExitIfAlreadyRunning(engine::DataFolder& folder);

 protected:
  void Update() override { PollWriter(); }
  void LateUpdate() override { WriteDeferred(); }
  // The system may end the process right after: the state of this moment goes to the disk
  // before the hook returns.
  void OnPause() override { SaveAndFlush(); }
  void OnQuit() override { SaveAndFlush(); }

 private:
  struct Attempt;
  Attempt TryLoad(const char* name);
  void Adopt(PlayerData& loaded);
  void SerializeAndSubmit();
  void WriteDeferred();

  engine::DataFolder& folder_;
  PlayerData& player_;
  std::unique_ptr<SaveFile> file_;
  std::unique_ptr<SaveWriter> writer_;
  bool cannotSave_ = false;
  uint64_t seenFailed_ = 0;
  uint64_t seenWritten_ = 0;
  std::string lastWarning_;
  size_t lastSize_ = 0;
  int64_t lastFrame_ = -1;
  bool deferred_ = false;
  // Lets a posted end-of-frame save know whether this manager still exists.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  double longestSave_ = 0;
  LoadSource loadSource_ = LoadSource::None;
  std::string keptSave_;
  std::string keptBackup_;
};
