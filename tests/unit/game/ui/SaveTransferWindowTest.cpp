// The settings' save window over a real temporary data folder: export to the clipboard and the
// exports folder, import from either with what it holds shown before anything is replaced, the
// refusals in the player's words with nothing changed, the files offered for import, and the
// restore of the save from before an import.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Clipboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Core.h"
#include "game/core/LocalSettings.h"
#include "game/core/ScenesLoader.h"
#include "game/numbers/NUtils.h"
#include "game/state/PlanetSave.h"
#include "game/state/SaveFile.h"
#include "game/state/SaveTransfer.h"
#include "game/state/SaveTransferFolder.h"
#include "game/state/SaveTransferText.h"
#include "game/ui/UICore.h"
#include "game/ui/UISaveTransfer.h"
#include "game/ui/UISettings.h"
#include "tests/unit/game/ui/UITestSupport.h"

using namespace uitest;
namespace fs = std::filesystem;

namespace {

// The record of a save text without the flag that is written but never read.
nlohmann::json Record(const std::string& saveJson) {
  // Parsed records are compared by content, so spacing and the order of keys in the two texts do
  // not matter. A text that is not JSON throws here and fails the test.
  nlohmann::json j = nlohmann::json::parse(saveJson);
  j.erase("DefaultData");
  return j;
}

// Each test starts with a played game already saved in a real folder and the settings window open.
// The tests compare what is on disk before and after the buttons are pressed, since the file is
// what the reloaded game would start from.
class SaveTransferWindowTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    settings = std::make_unique<LocalSettings>(*prefs);
    // Core keeps plain pointers to objects the fixture owns, so TearDown has to clear them before
    // those objects go away.
    Core::LocalSettings = settings.get();
    Core::Player = player.get();
    // The reload scene is replaced by a counter, so a test can tell how often a restart was asked
    // for without one taking place.
    scenes.Register(ScenesLoader::SaveReloadScene, [this](engine::Node&) { ++reloads; });
    Build({Entry("settings", "UISettings"), Entry("saveTransfer", "UISaveTransfer")});
    PlayAndSave();
    ui->settings->Show();
  }
  void TearDown() override {
    Core::LocalSettings = nullptr;
    Core::Player = nullptr;
    UITest::TearDown();
  }
  // A game played a little: coins, gems, a second planet with creatures, a stamp of last play.
  void PlayAndSave() {
    NewGame();
    // Thirty digits do not fit a 64-bit integer, so this amount comes back unchanged only if it is
    // never squeezed into one on the way.
    player->MoneySoft = BigInt::Parse("123456789012345678901234567890");
    player->MoneyHard = BigInt(42);
    // Together with the planet a new game starts with, this makes the 2 planets shown on the
    // confirm page.
    player->PlanetsSave.AddPlanet(2, false);
    player->PlanetsSave.GetPlanet(1)->AddCreature(1);
    // The fixed time makes the last-played line on the confirm page predictable.
    player->Timers.t1 = statetest::FixedNow();
    // ASSERT_TRUE returns from the function it stands in and so needs one that returns void.
    // PlayOn returns a string and uses EXPECT_TRUE for the same check.
    ASSERT_TRUE(folder->Write(SaveFile::kSaveName, SaveText()));
  }
  std::string Disk(const char* name = SaveFile::kSaveName) const {
    return folder->Read(name).content;
  }
  // Another game in place of the exported one, as if the player went on playing.
  std::string PlayOn() {
    NewGame();
    // An amount unlike the exported one, so that the confirm page and the file show which of the
    // two games they hold.
    player->MoneySoft = BigInt(7);
    std::string later = SaveText();
    EXPECT_TRUE(folder->Write(SaveFile::kSaveName, later));
    // The exact text is returned so that a test can check the backup character by character.
    return later;
  }
  UISaveTransfer& W() { return *ui->saveTransfer; }
  // The wait before the game starts again on the new save.
  void WaitForReload() {
    // 80 frames of 1/60 s are about 1.33 s, long enough for the delayed reload to take place.
    for (int i = 0; i < 80; ++i) Frame(1.0f / 60);
  }
  int reloads = 0;
  std::unique_ptr<LocalSettings> settings;
};

TEST_F(SaveTransferWindowTest, ExportThenImportThroughTheWindowGivesTheSameRecord) {
  // Read before anything is pressed, as the record that both imports below must bring back.
  const std::string exported = Disk();
  ui->settings->exportBtn->Press();
  ASSERT_TRUE(W().Active());
  EXPECT_EQ(W().CurrentPage(), UISaveTransfer::Page::Message);
  std::optional<std::string> text = engine::Clipboard::GetText();
  ASSERT_TRUE(text);
  // Searching backwards from position 0 can match only at the start, so this checks the text's
  // opening words.
  EXPECT_EQ(text->rfind("MERGE-EPOCHS-SAVE 1 ", 0), 0u);
  // The same text in a new file of the exports folder, whose path the message shows.
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir / SaveTransferFolder::kExports))
    files.push_back(e.path());
  ASSERT_EQ(files.size(), 1u);
  // The name is made from the fixed clock, to the second.
  EXPECT_EQ(files[0].filename().string(), "save-2025-03-05-120000.txt");
  EXPECT_NE(W().MessageText().find(files[0].string()), std::string::npos) << W().MessageText();
  EXPECT_NE(W().MessageText().find("save_export_done"), std::string::npos);
  std::ifstream in(files[0]);
  std::string fromFile((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The file ends with a line break that the clipboard text lacks, so the import has to accept the
  // text with and without it.
  EXPECT_EQ(fromFile, *text + "\n");
  W().okBtn->Press();
  EXPECT_FALSE(W().Active());

  // Once from the clipboard, once from the exported file: each loads the exported record.
  for (const bool fromClipboard : {true, false}) {
    SCOPED_TRACE(fromClipboard ? "from the clipboard" : "from the file");
    // The current save is made different in each round; otherwise an import that did nothing would
    // also pass.
    const std::string later = PlayOn();
    // The first round leaves its backup behind. It has to go, or the check below that no backup
    // exists before Yes would fail in the second round.
    folder->Delete(SaveTransfer::kImportBackupName);
    // The import of the previous round cleared this flag, so it is set again as in a running game.
    player->Initialized = true;
    ui->settings->importBtn->Press();
    ASSERT_EQ(W().CurrentPage(), UISaveTransfer::Page::Import);
    ASSERT_TRUE(W().fileBtns[0]->GetNode().ActiveSelf());
    EXPECT_EQ(W().fileLabels[0]->GetText(), "exports/save-2025-03-05-120000.txt");
    // There is one exported file, so only the first of the file buttons is in use.
    EXPECT_FALSE(W().fileBtns[1]->GetNode().ActiveSelf());
    (fromClipboard ? W().clipboardBtn : W().fileBtns[0])->Press();

    // What it holds, before anything is replaced.
    ASSERT_EQ(W().CurrentPage(), UISaveTransfer::Page::Confirm);
    EXPECT_EQ(W().planetsValue->GetText(), "2");
    EXPECT_EQ(W().coinsValue->GetText(),
              NUtils::FormatMoney(BigInt::Parse("123456789012345678901234567890")));
    EXPECT_EQ(W().gemsValue->GetText(), "42");
    EXPECT_EQ(W().lastPlayedValue->GetText(), "2025-03-05 12:00 UTC");
    EXPECT_EQ(W().questionText->GetText(), "save_confirm_question");
    // Reaching the confirm page must not touch the disk: the save is still the later game, and the
    // backup appears only after Yes.
    EXPECT_EQ(Disk(), later);
    EXPECT_FALSE(folder->Exists(SaveTransfer::kImportBackupName));

    W().yesBtn->Press();
    // The imported save is compared as a record without its unread flag, while the backup must be
    // the replaced file character for character.
    EXPECT_EQ(Record(Disk()), Record(exported));
    EXPECT_EQ(Disk(SaveTransfer::kImportBackupName), later);
    // The record in use is held so that nothing writes it over the imported save.
    EXPECT_FALSE(player->Initialized);
    EXPECT_EQ(ui->state(), UIState::Loading);
    EXPECT_FALSE(W().Active());
    EXPECT_FALSE(ui->settings->Active());
    // A second press while the game reloads does nothing more.
    const int reloadsBefore = reloads;
    W().yesBtn->Press();
    EXPECT_EQ(Disk(SaveTransfer::kImportBackupName), later);
    WaitForReload();
    // The count was taken after the first press, so one more means that both presses together led
    // to a single reload.
    EXPECT_EQ(reloads, reloadsBefore + 1);
    // The import closed the settings and left the game in its loading state; both are put back so
    // that the next round can press import again.
    ui->SetState(UIState::Game);
    ui->settings->Show();
  }
}

TEST_F(SaveTransferWindowTest, ARefusedTextShowsWhyInThePlayersWordsAndChangesNothing) {
  std::string good, error;
  ASSERT_TRUE(SaveTransfer(*folder).Export(good, error)) << error;
  nlohmann::json newer = nlohmann::json::parse(Disk());
  // Nothing but the version is changed, so the save is otherwise well formed and is refused for
  // that number alone.
  newer["GlobalVersion"] = 999;
  std::string changed = good;
  // Swaps one character in the middle for another. Choosing B where an A already stands makes sure
  // the text really changes, and since the length stays the same, a length check alone would miss
  // it.
  changed[good.size() / 2] = changed[good.size() / 2] == 'A' ? 'B' : 'A';
  struct Case {
    const char* what;
    std::optional<std::string> clipboard;
    const char* says;
  };
  // Each case fails for one reason. The foreign text keeps the exported body and changes only the
  // first 20 characters, the length of the real opening. The last two are packed properly, so they
  // can be refused only for what is inside.
  const std::vector<Case> cases = {
      {"nothing on the clipboard", std::nullopt, "save_refused_empty"},
      {"only spaces", std::string(" \n\t "), "save_refused_empty"},
      {"cut", good.substr(0, good.size() - 10), "save_refused_damaged"},
      {"one character changed", changed, "save_refused_damaged"},
      {"another game's text", "OTHER-GAME-SAVE 1 " + good.substr(20), "save_refused_foreign"},
      {"a chat message", std::string("see you tomorrow"), "save_refused_foreign"},
      {"a newer game's save", SaveTransferText::Pack(newer.dump()), "save_refused_newer"},
      {"not a save inside", SaveTransferText::Pack(R"({"hello":1})"), "save_refused_unusable"},
  };
  const std::string before = Disk();
  const std::string backup = Disk(SaveFile::kBackupName);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the text of the case before, which the case with nothing on the clipboard would
    // otherwise still find.
    engine::Clipboard::ResetMemory();
    if (c.clipboard) engine::Clipboard::SetText(*c.clipboard);
    ui->settings->importBtn->Press();
    W().clipboardBtn->Press();
    ASSERT_EQ(W().CurrentPage(), UISaveTransfer::Page::Message);
    EXPECT_NE(W().MessageText().find(c.says), std::string::npos) << W().MessageText();
    EXPECT_NE(W().MessageText().find("save_nothing_changed"), std::string::npos);
    // Yes cannot be reached from a refusal, and pressing it anyway replaces nothing.
    W().yesBtn->Press();
    // A refusal must leave everything as it was: the save, its regular backup, no import backup,
    // and a player record that may still be saved.
    EXPECT_EQ(Disk(), before);
    EXPECT_EQ(Disk(SaveFile::kBackupName), backup);
    EXPECT_FALSE(folder->Exists(SaveTransfer::kImportBackupName));
    EXPECT_TRUE(player->Initialized);
    W().okBtn->Press();
  }
}

TEST_F(SaveTransferWindowTest, NoKeepsTheCurrentSave) {
  ui->settings->exportBtn->Press();
  const std::string later = PlayOn();
  ui->settings->importBtn->Press();
  W().clipboardBtn->Press();
  ASSERT_EQ(W().CurrentPage(), UISaveTransfer::Page::Confirm);
  W().noBtn->Press();
  EXPECT_FALSE(W().Active());
  // The save on disk is the later game, untouched, although the clipboard text had already been
  // read and shown.
  EXPECT_EQ(Disk(), later);
  EXPECT_FALSE(folder->Exists(SaveTransfer::kImportBackupName));
  // The record is held back only after Yes, so after No the game can go on saving.
  EXPECT_TRUE(player->Initialized);
}

TEST_F(SaveTransferWindowTest, OnlyPlainSaveFilesOfTheTwoFoldersAreOffered) {
  std::string good, error;
  ASSERT_TRUE(SaveTransfer(*folder).Export(good, error)) << error;
  const fs::path imports = dir / SaveTransferFolder::kImports;
  fs::create_directories(imports);
  // Lies beside the game's data folder, so a link to it from the imports folder leads out of the
  // two folders that may be offered.
  const fs::path outside = statetest::MakeTempDir("outside");
  // Binary mode writes the text as it is, without changing line ends on platforms that would.
  auto write = [](const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
  };
  write(outside / "elsewhere.txt", good);
  write(imports / "from-my-phone.txt", good);
  // From here on, each entry breaks one rule: a hidden name, another extension, no content, one
  // byte over the limit, a link, and a folder named like a file. Those that hold text worth
  // importing hold the good one, so it is not their content that keeps them out.
  write(imports / ".hidden.txt", good);
  write(imports / "notes.doc", good);
  write(imports / "empty.txt", "");
  write(imports / "huge.txt", std::string(SaveTransferFolder::kMaxFileBytes + 1, 'A'));
  fs::create_symlink(outside / "elsewhere.txt", imports / "link.txt");
  fs::create_directories(imports / "folder.txt");

  ui->settings->importBtn->Press();
  ASSERT_TRUE(W().fileBtns[0]->GetNode().ActiveSelf());
  EXPECT_EQ(W().fileLabels[0]->GetText(), "imports/from-my-phone.txt");
  EXPECT_FALSE(W().fileBtns[1]->GetNode().ActiveSelf());
  // The hint names the full path of the imports folder, so the player knows where to put a file.
  EXPECT_NE(W().importHint->GetText().find(imports.string()), std::string::npos);

  // A file that turned into a link after it was listed is not read.
  fs::remove(imports / "from-my-phone.txt");
  fs::create_symlink(outside / "elsewhere.txt", imports / "from-my-phone.txt");
  const std::string before = Disk();
  W().fileBtns[0]->Press();
  ASSERT_EQ(W().CurrentPage(), UISaveTransfer::Page::Message);
  EXPECT_NE(W().MessageText().find("save_refused_file"), std::string::npos) << W().MessageText();
  EXPECT_EQ(Disk(), before);
  fs::remove_all(outside);
}

TEST_F(SaveTransferWindowTest, TheRestoreIsOfferedOnlyWithABackupAndBringsItBack) {
  EXPECT_FALSE(ui->settings->restoreBtn->GetNode().ActiveSelf());
  // The button is hidden without a backup, so the page is opened directly to see what it says in
  // that case.
  W().OpenRestore();
  EXPECT_EQ(W().MessageText(), "save_no_backup");

  ui->settings->exportBtn->Press();
  const std::string exported = Disk();
  const std::string later = PlayOn();
  ui->settings->importBtn->Press();
  W().clipboardBtn->Press();
  W().yesBtn->Press();
  ASSERT_EQ(Disk(SaveTransfer::kImportBackupName), later);
  WaitForReload();

  // The import held the player record; in the real game the reload would bring a fresh one, so the
  // test marks it as usable again.
  player->Initialized = true;
  ui->SetState(UIState::Game);
  ui->settings->Show();
  ASSERT_TRUE(ui->settings->restoreBtn->GetNode().ActiveSelf());
  ui->settings->restoreBtn->Press();
  ASSERT_EQ(W().CurrentPage(), UISaveTransfer::Page::Confirm);
  EXPECT_EQ(W().questionText->GetText(), "save_restore_question");
  // The 7 coins are those of PlayOn, so the page describes the backup and not the save now in use.
  EXPECT_EQ(W().coinsValue->GetText(), "7");
  W().yesBtn->Press();
  // Restoring swaps the two files: the later game is the save again, and the imported one becomes
  // the backup, so a restore can itself be undone.
  EXPECT_EQ(Record(Disk()), Record(later));
  EXPECT_EQ(Record(Disk(SaveTransfer::kImportBackupName)), Record(exported));
  WaitForReload();
  // One reload for the import and one for the restore.
  EXPECT_EQ(reloads, 2);
}

TEST_F(SaveTransferWindowTest, WithoutAUsableSaveTheExportSaysSoAndWritesNothing) {
  ASSERT_TRUE(folder->Write(SaveFile::kSaveName, "{ not a save"));
  // Without the regular backup there is no second file to fall back on, so the export has nothing
  // it could pack.
  folder->Delete(SaveFile::kBackupName);
  ui->settings->exportBtn->Press();
  ASSERT_EQ(W().CurrentPage(), UISaveTransfer::Page::Message);
  EXPECT_EQ(W().MessageText(), "save_export_failed");
  EXPECT_EQ(W().title->GetText(), "settings_export_save");
  EXPECT_FALSE(engine::Clipboard::GetText());
  // Not even the folder is created, so a failed export leaves no trace on disk.
  EXPECT_FALSE(fs::exists(dir / SaveTransferFolder::kExports));
}

}  // namespace
