/*
 * Turns save bytes from a packed text, the save file or the import backup into one checked
 * Preview, and writes only from such a Preview. ReadSave is the gate they share: Export, Check and
 * CheckImportBackup pass their JSON through it and carry on with the JSON it writes back, not the
 * JSON they read. Apply refuses a Preview that is not ok, so a check has to come before a write.
 * Restoring is a check of the backup followed by the same Apply.
 */
#include "game/state/SaveTransfer.h"

#include <ctime>
#include <exception>

#include "engine/io/Log.h"
#include "engine/time/DeviceClock.h"
#include "game/state/AuthManager.h"
#include "game/state/PlayerData.h"
#include "game/state/SaveTransferText.h"
#include "game/state/StateServices.h"

namespace {

using SaveTransferText::Refusal;

// Leaves ok false and the summary and json at their defaults, so Apply turns the result down. The
// default reason is for a whole text whose save cannot be used.
SaveTransfer::Preview Refused(std::string why, Refusal refusal = Refusal::Unusable) {
  SaveTransfer::Preview p;
  p.error = std::move(why);
  p.refusal = refusal;
  return p;
}

}  // namespace

// Ticks are counted from before 1970, so the Unix epoch is subtracted first. The epoch plus 90
// seconds gives "1970-01-01 00:01 UTC": seconds are cut off, not rounded. The epoch itself and
// anything earlier, including an unset 0, is "never".
std::string SaveTransfer::FormatTicks(int64_t ticks) {
  if (ticks <= engine::DeviceClock::kUnixEpochTicks) return "never";
  std::time_t seconds = static_cast<std::time_t>((ticks - engine::DeviceClock::kUnixEpochTicks) /
                                                 engine::DeviceClock::kTicksPerSecond);
  std::tm utc{};
  if (!gmtime_r(&seconds, &utc)) return "never";
  char text[40];
  if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &utc) == 0) return "never";
  return text;
}

// The event part appears only when there is something to count: 2 planets and 1 event planet on
// planet 5 give "Planets: 2 (and 1 event planet(s)), playing on planet 5".
std::string SaveTransfer::Summary::Describe() const {
  std::string out = "Planets: " + std::to_string(planets);
  if (eventPlanets > 0) out += " (and " + std::to_string(eventPlanets) + " event planet(s))";
  out += ", playing on planet " + std::to_string(currentPlanet) + "\n";
  out += "Coins: " + moneySoft.ToString() + "\n";
  out += "Gems: " + moneyHard.ToString() + "\n";
  out += "Last played: " + FormatTicks(lastPlayedTicks) + "\n";
  return out;
}

SaveTransfer::Preview SaveTransfer::ReadSave(std::string_view json) {
  try {
    bool oldFormat = false;
    std::unique_ptr<PlayerData> record = AuthManager::ReadRecord(json, oldFormat);
    if (oldFormat)
      return Refused("this save is from an old version of Merge Epochs that cannot be loaded",
                     Refusal::OldVersion);
    // A save of exactly the current version passes. A higher number is refused with its own
    // reason, so the player is told to update instead of being told the save is bad.
    if (record->GlobalVersion > PlayerData::GLOBAL_VERSION_VALUE) {
      return Refused("this save was made by a newer version of Merge Epochs (save format " +
                         std::to_string(record->GlobalVersion) + "); update the game to load it",
                     Refusal::Newer);
    }
    // Lives until the end of the try block, so it covers Init, the planet counts and WriteJson
    // below.
    StateServices::PlayerScope scope(*record);
    // The lookups the game builds at load: two planets with one id are refused here.
    record->PlanetsSave.Init();
    Preview p;
    for (const auto& planet : record->PlanetsSave.planets) {
      if (planet->IsEvent())
        ++p.summary.eventPlanets;
      else
        ++p.summary.planets;
    }
    p.summary.currentPlanet = record->PlanetsSave.currentPlanetId;
    p.summary.moneySoft = record->MoneySoft;
    p.summary.moneyHard = record->MoneyHard;
    p.summary.lastPlayedTicks = record->Timers.t1;
    // Set ahead of WriteJson, so the record already carries the flag when it is written out.
    record->Initialized = true;
    record->WriteJson(p.json);
    p.ok = true;
    return p;
  } catch (const std::exception& e) {
    return Refused(std::string("the save in it cannot be used: ") + e.what());
  }
}

bool SaveTransfer::Export(std::string& text, std::string& error) {
  // Stands only if neither file exists. A missing file does not touch the message, so a damaged
  // save with no backup reports the damage; if both are unusable, the backup's reason is the one
  // reported.
  std::string lastError = "there is no save in " + folder_.Root().string();
  for (const char* name : {SaveFile::kSaveName, SaveFile::kBackupName}) {
    engine::ReadResult read = file_.Read(name);
    if (read.notFound) continue;
    if (!read.ok) {
      lastError = read.error;
      continue;
    }
    Preview checked = ReadSave(read.content);
    if (!checked.ok) {
      lastError = "the file \"" + std::string(name) + "\": " + checked.error;
      continue;
    }
    text = SaveTransferText::Pack(checked.json);
    if (text.empty()) {
      error = "the save could not be compressed";
      return false;
    }
    return true;
  }
  error = lastError;
  return false;
}

// Two stages can refuse: Unpack judges the wrapping and its reason is passed on unchanged, then
// ReadSave judges the save inside.
SaveTransfer::Preview SaveTransfer::Check(std::string_view text) const {
  SaveTransferText::Unpacked unpacked = SaveTransferText::Unpack(text);
  if (!unpacked.ok) return Refused(unpacked.error, unpacked.refusal);
  return ReadSave(unpacked.json);
}

bool SaveTransfer::Apply(const Preview& preview, std::string& error) {
  if (!preview.ok || preview.json.empty()) {
    error = "nothing checked to import";
    return false;
  }
  // Three outcomes: a save that was read is copied to the import backup first, a missing one
  // leaves nothing to keep, and any other read failure stops here because going on would replace a
  // save that was never copied.
  engine::ReadResult current = file_.Read(SaveFile::kSaveName);
  if (current.ok) {
    engine::FileResult kept = folder_.Write(kImportBackupName, current.content);
    if (!kept) {
      error = "the current save could not be kept as a backup (" + kept.error +
              "); nothing was imported";
      return false;
    }
  } else if (!current.notFound) {
    error = "the current save could not be read (" + current.error + "); nothing was imported";
    return false;
  }
  SaveFile::WriteResult written = file_.Write(preview.json);
  // Tests replaced, not ok: a write can put the new save in place and still report a problem, and
  // that counts as imported.
  if (!written.replaced) {
    error = "the imported save could not be written (" + written.error + ")";
    return false;
  }
  engine::Log::Info("Save: imported a save; the previous one is kept as \"" +
                    std::string(kImportBackupName) + "\"");
  return true;
}

SaveTransfer::Preview SaveTransfer::CheckImportBackup() const {
  engine::ReadResult read = folder_.Read(kImportBackupName);
  if (read.notFound) return Refused("there is no save kept from before an import");
  if (!read.ok) return Refused(read.error);
  return ReadSave(read.content);
}

bool SaveTransfer::RestoreImportBackup(std::string& error) {
  // Loads the backup's JSON into memory before Apply copies the current save over that same file;
  // read any later, it would be the wrong save.
  Preview backup = CheckImportBackup();
  if (!backup.ok) {
    error = backup.error;
    return false;
  }
  // The save it replaces is kept in its place, so that the restore can be undone.
  return Apply(backup, error);
}
