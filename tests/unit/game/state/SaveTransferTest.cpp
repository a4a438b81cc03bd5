// Saves a player can carry: the text form, its checks, and import with its backup and restore.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "StateTestSupport.h"
#include "engine/time/DeviceClock.h"
#include "game/state/PlanetSave.h"
#include "game/state/SaveFile.h"
#include "game/state/SaveTransfer.h"
#include "game/state/SaveTransferText.h"

namespace {

using statetest::StateTest;

// The record of a save text without the flag that is written but never read.
nlohmann::json Record(const std::string& saveJson) {
  // Parsed values are compared instead of text, so key order and spacing do not matter.
  nlohmann::json j = nlohmann::json::parse(saveJson);
  j.erase("DefaultData");
  return j;
}

class SaveTransferTest : public StateTest {
 protected:
  // A game played a little: money, gems, a second planet with creatures, a stamp of last play.
  void PlayAndSave() {
    NewGame();
    player->MoneySoft = BigInt::Parse("123456789012345678901234567890");
    player->MoneyHard = BigInt(42);
    player->PlanetsSave.AddPlanet(2, false);
    player->PlanetsSave.GetPlanet(1)->AddCreature(1);
    player->PlanetsSave.GetPlanet(1)->AddCreature(2);
    // The summary's last-played time comes from this stamp, which the export test expects to read
    // as 2025-03-05 12:00 UTC.
    player->Timers.t1 = statetest::FixedNow();
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(folder->Write(SaveFile::kSaveName, SaveText()));
  }
  // Reads the file again on each call, so two results can be compared to see whether the disk
  // changed.
  std::string SaveOnDisk() const { return folder->Read(SaveFile::kSaveName).content; }
};

TEST_F(SaveTransferTest, ExportThenImportGivesTheSameRecordAndSaysWhatItLoads) {
  NewGame();
  // Taken before PlayAndSave changes the player, so the other folder's save differs from the
  // imported one and a swap of the two can be noticed.
  std::string freshGame = SaveText();
  PlayAndSave();
  std::string original = SaveOnDisk();
  SaveTransfer from(*folder);
  std::string text, error;
  ASSERT_TRUE(from.Export(text, error)) << error;
  // Searching backwards from position 0 can only match at the very start, which makes this a
  // prefix test.
  EXPECT_EQ(text.rfind("MERGE-EPOCHS-SAVE 1 ", 0), 0u);

  // Into another data folder that has a save of its own.
  auto otherDir = statetest::MakeTempDir("import");
  engine::DataFolder other(otherDir);
  ASSERT_TRUE(other.Write(SaveFile::kSaveName, freshGame));
  std::string before = other.Read(SaveFile::kSaveName).content;
  SaveTransfer into(other);
  // Check only reads and judges the text. The preview it returns carries the record that Apply
  // later writes.
  SaveTransfer::Preview preview = into.Check(text);
  ASSERT_TRUE(preview.ok) << preview.error;
  EXPECT_EQ(preview.summary.planets, 2);
  EXPECT_EQ(preview.summary.moneySoft.ToString(), "123456789012345678901234567890");
  EXPECT_EQ(preview.summary.moneyHard.ToString(), "42");
  EXPECT_EQ(SaveTransfer::FormatTicks(preview.summary.lastPlayedTicks), "2025-03-05 12:00 UTC");
  std::string shown = preview.summary.Describe();
  EXPECT_NE(shown.find("Planets: 2"), std::string::npos) << shown;
  EXPECT_NE(shown.find("2025-03-05 12:00 UTC"), std::string::npos) << shown;
  // Checking changes nothing.
  EXPECT_EQ(other.Read(SaveFile::kSaveName).content, before);
  EXPECT_FALSE(other.Exists(SaveTransfer::kImportBackupName));

  ASSERT_TRUE(into.Apply(preview, error)) << error;
  EXPECT_EQ(Record(other.Read(SaveFile::kSaveName).content), Record(original));
  // The backup must match the replaced file byte for byte, while the imported save is compared
  // only as a record.
  EXPECT_EQ(other.Read(SaveTransfer::kImportBackupName).content, before);

  // The restore brings the old save back and keeps the imported one in its place.
  ASSERT_TRUE(into.RestoreImportBackup(error)) << error;
  EXPECT_EQ(Record(other.Read(SaveFile::kSaveName).content), Record(before));
  EXPECT_EQ(Record(other.Read(SaveTransfer::kImportBackupName).content), Record(original));
  std::filesystem::remove_all(otherDir);
}

// Runs each bad text through Check and then Apply. The cases cover the wrapper (name, format
// number, length, payload) and the JSON inside it, and after each one the save must be unchanged
// and no import backup may exist.
TEST_F(SaveTransferTest, EveryDamagedOrForeignTextIsRefusedAndChangesNothing) {
  PlayAndSave();
  std::string good;
  std::string error;
  ASSERT_TRUE(SaveTransfer(*folder).Export(good, error)) << error;
  std::string json = SaveOnDisk();
  nlohmann::json newer = nlohmann::json::parse(json);
  // The current format is 76, so 77 and 75 are the nearest values on either side.
  newer["GlobalVersion"] = 77;
  nlohmann::json old = nlohmann::json::parse(json);
  old["GlobalVersion"] = 75;
  nlohmann::json twice = nlohmann::json::parse(json);
  // Appends a copy of the first planet, so two entries carry the same id.
  twice["PlanetsSave"]["planets"].push_back(twice["PlanetsSave"]["planets"][0]);
  // What remains starts with the space before the length. That is why the lying-length case
  // searches from position 1: it finds the space after the length and puts 5 in its place.
  std::string afterFormat = good.substr(std::string("MERGE-EPOCHS-SAVE 1").size());

  struct Case {
    const char* what;
    std::string text;
    const char* says;
    // The kind of refusal the player's message is chosen by (None: not looked at).
    SaveTransferText::Refusal kind = SaveTransferText::Refusal::None;
  };
  using R = SaveTransferText::Refusal;
  // Cases built with Pack have a sound wrapper around bad content, so they get past the damage
  // checks and must be refused for what is inside.
  std::vector<Case> cases = {
      {"empty", "", "not a Merge Epochs save", R::Foreign},
      {"cut in half", good.substr(0, good.size() / 2), "damaged", R::Damaged},
      {"cut by one character", good.substr(0, good.size() - 1), "damaged", R::Damaged},
      {"the raw save file", json, "not a Merge Epochs save", R::Foreign},
      {"another game's text", "OTHER-GAME-SAVE 1 " + afterFormat, "not a Merge Epochs save",
       R::Foreign},
      {"a newer text format", "MERGE-EPOCHS-SAVE 2" + afterFormat, "newer version", R::Newer},
      {"a save of a newer game", SaveTransferText::Pack(newer.dump()), "newer version", R::Newer},
      {"a save of an old format", SaveTransferText::Pack(old.dump()), "old version", R::OldVersion},
      {"two planets with one id", SaveTransferText::Pack(twice.dump()), "same key", R::Unusable},
      {"not JSON inside", SaveTransferText::Pack("not json"), "cannot be used", R::Unusable},
      {"JSON but no save", SaveTransferText::Pack(R"({"hello":1})"), "not a save", R::Unusable},
      {"a length that lies", "MERGE-EPOCHS-SAVE 1 5" + afterFormat.substr(afterFormat.find(' ', 1)),
       "damaged", R::Damaged},
      {"more than a save can be",
       "MERGE-EPOCHS-SAVE 1 999999999999 00000000 eNoDAAAAAAE=", "damaged", R::Damaged},
  };
  // Every text with exactly one character changed, wherever it is.
  for (size_t i = 0; i < good.size(); ++i) {
    std::string changed = good;
    // An 'A' becomes 'B' and anything else becomes 'A', so the character is sure to differ from
    // the original.
    changed[i] = changed[i] == 'A' ? 'B' : 'A';
    // The kind of refusal depends on where the change falls, in the header or in the payload, so
    // these cases only require that some reason is given.
    cases.push_back({"one character changed", changed, "", R::None});
  }

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string disk = SaveOnDisk();
    SaveTransfer transfer(*folder);
    SaveTransfer::Preview p = transfer.Check(c.text);
    EXPECT_FALSE(p.ok) << c.text.substr(0, 80);
    EXPECT_FALSE(p.error.empty());
    if (*c.says) {
      EXPECT_NE(p.error.find(c.says), std::string::npos) << p.error;
    }
    if (c.kind != R::None) {
      EXPECT_EQ(p.refusal, c.kind) << p.error;
    } else {
      EXPECT_NE(p.refusal, R::None) << p.error;
    }
    // Apply is called although Check refused, to prove that it turns down such a preview by itself
    // and does not rely on the caller looking at ok.
    EXPECT_FALSE(transfer.Apply(p, error));
    EXPECT_EQ(SaveOnDisk(), disk);
    EXPECT_FALSE(folder->Exists(SaveTransfer::kImportBackupName));
  }
}

// The wrapper is sound and the text is accepted, but its values are brought into range: -5000
// coins and -3 spins become 0, and the unknown creature 999999 is dropped while 1 and 2 keep their
// order.
TEST_F(SaveTransferTest, AnImportedTextIsReadWithTheSaveFilesRules) {
  NewGame();
  nlohmann::json hostile = nlohmann::json::parse(SaveText());
  hostile["MoneySoftStr"] = "-5000";
  hostile["SpinsNumber"] = -3;
  hostile["PlanetsSave"]["planets"][0]["creatures"] = nlohmann::json::array({1, 999999, 2});
  SaveTransfer transfer(*folder);
  SaveTransfer::Preview p = transfer.Check(SaveTransferText::Pack(hostile.dump()));
  ASSERT_TRUE(p.ok) << p.error;
  // The preview's json already holds the corrected record, so the limits can be checked without
  // applying it.
  nlohmann::json written = nlohmann::json::parse(p.json);
  EXPECT_EQ(written["MoneySoftStr"], "0");
  EXPECT_EQ(written["SpinsNumber"], 0);
  EXPECT_EQ(written["PlanetsSave"]["planets"][0]["creatures"], nlohmann::json::array({1, 2}));
}

TEST_F(SaveTransferTest, NothingToExportOrRestoreIsSaid) {
  SaveTransfer transfer(*folder);
  std::string text, error;
  EXPECT_FALSE(transfer.Export(text, error));
  EXPECT_NE(error.find("no save"), std::string::npos) << error;
  EXPECT_FALSE(transfer.RestoreImportBackup(error));
  // The longer phrase is needed to tell this message from the export one, because "no save" alone
  // would match both.
  EXPECT_NE(error.find("no save kept"), std::string::npos) << error;
  EXPECT_FALSE(folder->Exists(SaveFile::kSaveName));
}

// Lengths 0 to 3 cover the padding cases: "a" needs two signs, "ab" one, "abc" none. The last
// sample is given its length of 5 because it begins with a zero byte, which would otherwise end
// the string.
TEST(SaveTransferTextTest, Base64RoundTripsAndAcceptsOnlyTheCanonicalForm) {
  for (std::string bytes : {std::string(), std::string("a"), std::string("ab"), std::string("abc"),
                            std::string("\0\xff\x10zz", 5)}) {
    std::string back;
    ASSERT_TRUE(SaveTransferText::Base64Decode(SaveTransferText::Base64Encode(bytes), back));
    EXPECT_EQ(back, bytes);
  }
  std::string out;
  // Line breaks are skipped, as pasted text may be wrapped: this reads as YWJj, which is "abc".
  EXPECT_TRUE(SaveTransferText::Base64Decode("YW\nJj\r\n", out));
  EXPECT_EQ(out, "abc");
  // In order: padding missing, unused bits not zero, too few bits for a byte, data after padding,
  // a character outside the alphabet, and padding after a full group. YR== would otherwise be a
  // second spelling of "a", whose proper form is YQ==.
  for (const char* bad : {"YQ", "YR==", "Y===", "YW=j", "YW*j", "YWJj="}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(SaveTransferText::Base64Decode(bad, out));
  }
}

}  // namespace
