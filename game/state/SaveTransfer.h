#pragma once
// SaveTransfer: the player's save carried out of the data folder and back in, as a text
// (SaveTransferText) a player can keep or move to another device.
//
// Export reads the save file (the backup when the save is unusable), checks it as loading would
// and packs it. Import unpacks a text, reads it with the very reading of the save file
// (AuthManager::ReadRecord: values out of range corrected, unknown ids dropped, boards bounded),
// so a hostile text can do no more than a hostile save, and says what it would load. Only when
// the player agrees does Apply write it: the save in place is first copied to
// "save.before-import", then the imported record becomes the save (the save file keeps its own
// backup as at every write). Restore puts "save.before-import" back and keeps the save it
// replaces there in turn, so a restore can be undone the same way.
//
// Works on the data folder while the game is not running on it (the command line holds the
// folder's lock). A text that is refused changes no file.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/io/DataFolder.h"
#include "game/numbers/BigInt.h"
#include "game/state/SaveFile.h"
#include "game/state/SaveTransferText.h"

class SaveTransfer {
 public:
  static constexpr const char* kImportBackupName = "save.before-import";

  // What a save holds, shown before it is loaded.
  struct Summary {
    int planets = 0;        // normal planets the player owns
    int eventPlanets = 0;   // event planets in progress
    int currentPlanet = 0;  // the planet the game opens on
    BigInt moneySoft;
    BigInt moneyHard;
    int64_t lastPlayedTicks = 0;  // device UTC ticks; 0 when the save never ran
    // Several lines a person reads: planets, money, last played.
    std::string Describe() const;
  };

  struct Preview {
    bool ok = false;
    std::string error;  // why the text is refused
    SaveTransferText::Refusal refusal = SaveTransferText::Refusal::None;
    Summary summary;
    std::string json;  // the record to write, as read and repaired
  };

  explicit SaveTransfer(engine::DataFolder& folder) : folder_(folder), file_(folder) {}

  // The current save as a text; false with the reason when there is no usable save.
  bool Export(std::string& text, std::string& error);
  // Checks a text and says what it would load; changes nothing.
  Preview Check(std::string_view text) const;
  // Writes a checked text's record as the save, keeping the current save as the import backup.
  bool Apply(const Preview& preview, std::string& error);
  // What the import backup holds; not ok when there is none or it is unusable.
  Preview CheckImportBackup() const;
  // Puts the import backup back as the save; the replaced save becomes the import backup.
  bool RestoreImportBackup(std::string& error);

  // The text of a UTC time in ticks, "2025-03-05 12:00 UTC"; "never" for 0.
  static std::string FormatTicks(int64_t ticks);

 private:
  // Reads a save's JSON as the loader does; ok with the summary and the record's JSON.
  static Preview ReadSave(std::string_view json);

  engine::DataFolder& folder_;
  SaveFile file_;
};
