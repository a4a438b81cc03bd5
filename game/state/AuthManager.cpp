/*
 * Moves the player record to and from disk and tracks whether writing works. SaveLocal serialises
 * at once or defers to the end of the frame, SerializeAndSubmit hands the text to writer_, and
 * PollWriter later compares the writer's counters with those last seen. LoadLocal tries the save
 * and then the backup through TryLoad, which fills a separate record; Adopt copies it into player_
 * only once it has passed. Loading and deleting flush the writer first, so that no queued write
 * crosses them.
 */
#include "game/state/AuthManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include <nlohmann/json.hpp>

#include "engine/io/Log.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "game/config/GameData.h"
#include "game/core/Core.h"
#include "game/state/PlayerData.h"
#include "game/state/SaveJsonReader.h"
#include "game/state/SaveRepair.h"
#include "game/state/StateServices.h"

// What came of reading one file: missing (found is false), usable (record is set), or present but
// unusable (record is null and error says why).
struct AuthManager::Attempt {
  bool found = false;                  // the file exists
  std::unique_ptr<PlayerData> record;  // set when the file gave a usable record
  bool oldFormat = false;
  std::string error;
};

namespace {

// Inclusive: 75 is still old, 76 is the first version that is repaired and played on.
constexpr int kOldFormatLimit = 75;

}  // namespace

AuthManager::AuthManager() : AuthManager(Core::Folder(), StateServices::Player()) {}

AuthManager::AuthManager(engine::DataFolder& folder, PlayerData& player, SaveWriter::Mode mode)
    : folder_(folder), player_(player) {
  file_ = std::make_unique<SaveFile>(folder_);
  // The writer works on *file_, so file_ has to be created first.
  writer_ = std::make_unique<SaveWriter>(*file_, mode);
}

// alive_ turns false first, so that a save still posted to the scheduler does not touch the
// destroyed manager.
AuthManager::~AuthManager() {
  *alive_ = false;
  // The writer's destructor writes what is still waiting.
  writer_.reset();
}

// The order matters: a deferred change must be submitted before the wait or it would miss it, and
// polling afterwards brings CannotSave() up to date with the result.
void AuthManager::Flush() {
  WriteDeferred();
  writer_->Flush();
  PollWriter();
}

void AuthManager::SaveLocal() {
  // Before loading the record holds nothing of the player's: writing it would put an empty game
  // over the real save.
  if (!player_.Initialized) return;
  // Only Background mode spreads saves over a frame; in another mode each call writes at once.
  // With three calls in frame 10, the first writes, the second sets deferred_ and posts, and the
  // third just returns.
  if (writer_->GetMode() == SaveWriter::Mode::Background) {
    int64_t frame = engine::Time::FrameCount();
    if (frame == lastFrame_) {
      if (!deferred_) {
        deferred_ = true;
        // Normally LateUpdate writes it; the posted call covers a manager that is not on a node
        // or a change made after its LateUpdate.
        std::weak_ptr<bool> alive = alive_;
        engine::Scheduler::Post([this, alive] {
          auto still = alive.lock();
          if (still && *still) WriteDeferred();
        });
      }
      return;
    }
    lastFrame_ = frame;
  }
  SerializeAndSubmit();
}

// LateUpdate, the posted call and Flush all come here; the first to arrive writes and the others
// find the flag cleared. The record is serialised now, so it includes changes made since the save
// was deferred.
void AuthManager::WriteDeferred() {
  if (!deferred_) return;
  deferred_ = false;
  if (player_.Initialized) SerializeAndSubmit();
}

void AuthManager::SerializeAndSubmit() {
  auto start = std::chrono::steady_clock::now();
  PollWriter();
  try {
    std::string text;
    // Room for the last size plus an eighth plus 256 bytes, to spare regrowth: after a save of
    // 80000 bytes, 90256 are reserved.
    text.reserve(lastSize_ + lastSize_ / 8 + 256);
    player_.WriteJson(text);
    // Read before the move below, which leaves text unspecified.
    lastSize_ = text.size();
    writer_->Submit(std::move(text), player_.Version);
  } catch (const std::exception& e) {
    // If WriteJson throws, Submit is not reached, so a half-written text never gets to the writer.
    engine::Log::Error(std::string("Save: ") + e.what());
  }
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  longestSave_ = std::max(longestSave_, took);
}

// Several writes may finish between two polls and are then seen as one step; lastFailed decides
// how it counts. A failure followed by a success before the next poll is therefore not reported as
// a problem.
void AuthManager::PollWriter() {
  SaveWriter::Status s = writer_->GetStatus();
  bool changed = false;
  if (s.failed != seenFailed_ && s.lastFailed && !cannotSave_) {
    engine::Log::Error("Save: the save file could not be written (" + s.lastError +
                       "); the last good save is kept and saving is tried again at the next "
                       "change");
    cannotSave_ = true;
    changed = true;
  }
  if (s.written != seenWritten_ && !s.lastFailed) {
    if (cannotSave_) {
      engine::Log::Info("Save: the save file can be written again");
      cannotSave_ = false;
      changed = true;
    }
    if (!s.lastWarning.empty() && s.lastWarning != lastWarning_) {
      engine::Log::Warning("Save: " + s.lastWarning);
    }
    // A write without a warning empties this, so the same warning is logged again if it returns
    // later.
    lastWarning_ = s.lastWarning;
  }
  seenFailed_ = s.failed;
  seenWritten_ = s.written;
  // Raised last, when the counters and cannotSave_ are already up to date, so that a handler that
  // saves or polls does not report the same change twice.
  if (changed) OnSaveProblemChanged.Raise();
}

// Exceptions from parsing, repair or start-up end here as an error text, which lets LoadLocal go
// on to the next file.
AuthManager::Attempt AuthManager::TryLoad(const char* name) {
  Attempt a;
  engine::ReadResult read = file_->Read(name);
  if (read.notFound) return a;
  a.found = true;
  if (!read.ok) {
    a.error = read.error;
    return a;
  }
  try {
    auto record = ReadRecord(read.content, a.oldFormat);
    // While it is checked the record raises its own notifications and creates its own timers;
    // the record in use does not see it until it is adopted.
    StateServices::PlayerScope scope(*record);
    if (a.oldFormat)
      record->DefaultStart();
    else
      record->Init();
    // Set only after Init or DefaultStart has succeeded; a throw leaves record null and the file
    // counts as broken.
    a.record = std::move(record);
  } catch (const std::exception& e) {
    a.error = e.what();
  }
  return a;
}

std::unique_ptr<PlayerData> AuthManager::ReadRecord(std::string_view content, bool& oldFormat) {
  oldFormat = false;
  nlohmann::json document = nlohmann::json::parse(content);
  // A file that names no format and has no planets is not a save of this game ("{}", a
  // foreign file): unreadable, so that a good backup is tried before a new game.
  if (!document.is_object() ||
      (!document.contains("GlobalVersion") && !document.contains("PlanetsSave")))
    throw SaveFormatError("not a save: it has neither GlobalVersion nor PlanetsSave");
  auto record = std::make_unique<PlayerData>();
  StateServices::PlayerScope scope(*record);
  record->ReadJson(document);
  // Returned before the repair, since TryLoad starts a new game in this record anyway.
  if (record->GlobalVersion <= kOldFormatLimit) {
    oldFormat = true;
    return record;
  }
  if (!SaveRepair::RepairLoadedRecord(*record)) throw SaveFormatError("no planet left to play on");
  return record;
}

// A copy that throws could leave player_ partly filled, so a new game is started over it.
void AuthManager::Adopt(PlayerData& loaded) {
  try {
    player_.CopyPlayerFrom(loaded);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Load: ") + e.what() + "; starting a new game");
    player_.DefaultStart();
  }
}

void AuthManager::LoadLocal() {
  // Waits for pending writes, so that the files read below are the latest.
  writer_->Flush();
  keptSave_.clear();
  keptBackup_.clear();
  try {
    Attempt save = TryLoad(SaveFile::kSaveName);
    if (save.record) {
      if (save.oldFormat) {
        // The new game is about to be written over it: what the old version saved is kept.
        std::string keepError;
        keptSave_ = file_->KeepAside(SaveFile::kSaveName, keepError, "old-format");
        if (keptSave_.empty())
          engine::Log::Error("Load: " + keepError);
        else
          engine::Log::Warning(
              "Load: a save of an old format; a new game starts and the old "
              "save is kept as \"" +
              keptSave_ + "\"");
      }
      Adopt(*save.record);
      loadSource_ = save.oldFormat ? LoadSource::OldFormat : LoadSource::Save;
      return;
    }
    if (save.found) engine::Log::Error("Load: the save file is broken: " + save.error);

    // Reached when the save is missing as well as when it is broken; save.found tells the two
    // apart below.
    Attempt backup = TryLoad(SaveFile::kBackupName);
    std::string keepError;
    if (backup.record) {
      if (save.found) {
        // Set aside, or the next save would turn the broken file into the backup.
        keptSave_ = file_->KeepAside(SaveFile::kSaveName, keepError);
        if (keptSave_.empty()) engine::Log::Error("Load: " + keepError);
      }
      engine::Log::Warning(save.found
                               ? "Load: loaded the backup save; the broken save is kept as \"" +
                                     keptSave_ + "\""
                               : "Load: the save file is missing; loaded the backup save");
      if (backup.oldFormat) {
        // The backup is kept as well, because saves of the new game would in time replace it.
        keptBackup_ = file_->KeepAside(SaveFile::kBackupName, keepError, "old-format");
        if (keptBackup_.empty()) engine::Log::Error("Load: " + keepError);
      }
      Adopt(*backup.record);
      loadSource_ = backup.oldFormat ? LoadSource::OldFormat : LoadSource::Backup;
      return;
    }
    if (backup.found) engine::Log::Error("Load: the backup save is broken: " + backup.error);

    // Only files that exist are set aside, and this comes before the new game starts, so that its
    // saves cannot overwrite them.
    if (save.found) {
      keptSave_ = file_->KeepAside(SaveFile::kSaveName, keepError);
      if (keptSave_.empty()) engine::Log::Error("Load: " + keepError);
    }
    if (backup.found) {
      keptBackup_ = file_->KeepAside(SaveFile::kBackupName, keepError);
      if (keptBackup_.empty()) engine::Log::Error("Load: " + keepError);
    }
    if (save.found || backup.found) {
      engine::Log::Error(
          "Load: no usable save; starting a new game (the broken files are kept as \"" + keptSave_ +
          "\" and \"" + keptBackup_ + "\")");
      loadSource_ = LoadSource::RecoveredBroken;
    } else {
      loadSource_ = LoadSource::NewGame;
    }
    player_.DefaultStart();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Load: ") + e.what());
  }
}

// Dropping the deferred save and flushing come first; either could otherwise write a file again
// after its deletion. A failed deletion is logged and the remaining files are still tried. The
// record in memory is not touched.
void AuthManager::DeleteSaveFiles() {
  deferred_ = false;
  writer_->Flush();
  for (const char* name : {SaveFile::kSaveName, SaveFile::kBackupName}) {
    engine::FileResult r = folder_.Delete(name);
    if (!r) engine::Log::Error("Save: " + r.error);
  }
  std::string error;
  if (!file_->RemoveSpare(error)) engine::Log::Error("Save: " + error);
}

// The message is filled only when another copy holds the folder; a lock that fails for another
// reason still returns true.
bool AuthManager::ClaimDataFolder(engine::DataFolder& folder, std::string* message) {
  switch (folder.TryLockExclusive()) {
    case engine::DataFolder::LockResult::Acquired:
      return true;
    case engine::DataFolder::LockResult::HeldByOther:
      if (message) {
        *message = "Merge Epochs is already running with the data folder " +
                   folder.Root().string() + ", so this copy closes.";
      }
      return false;
    case engine::DataFolder::LockResult::Failed:
      engine::Log::Warning("Save: the data folder cannot be locked (" + folder.LastLockError() +
                           "); going on without the lock");
      return true;
  }
  return true;
}

void AuthManager::ExitIfAlreadyRunning(engine::DataFolder& folder) {
  std::string message;
  if (ClaimDataFolder(folder, &message)) return;
  std::fprintf(stderr, "%s\n", message.c_str());
  std::fflush(stderr);
  // std::exit does not destroy the callers' local objects, so call this before anything is open
  // that needs closing.
  std::exit(kAlreadyRunningExitCode);
}
