/*
 * Runs AuthManager against files on disk: what a start loads when the save is present, missing,
 * old or damaged, how repeated saves move through the file names, and what survives failing
 * writes, a second running copy and sudden kills. A test usually saves through one AuthManager, or
 * puts bytes on disk by hand, and reads the result back through LoadFresh, which has a new record
 * and a DataFolder of its own. Inline mode lets a test look at the files right after SaveLocal,
 * while Background mode needs a flush first. The process tests start this same program again with
 * one disabled test selected.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "StateTestSupport.h"
#include "engine/io/FaultInjectingFileOps.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "game/state/AuthManager.h"
#include "game/state/StateServices.h"

// POSIX leaves it to the program to declare this; SpawnSelf copies it so that a child gets the
// parent's environment plus one entry.
extern char** environ;

using statetest::StateTest;

namespace {

// A file that cannot be opened reads as an empty string instead of throwing. Binary mode keeps the
// bytes exact, which the comparisons with damaged saves need.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Replaces the whole content and goes round DataFolder, so injected faults do not touch it. The
// stream closes when the function ends, so the bytes can be read back at once.
void WriteFile(const std::filesystem::path& p, const std::string& text) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f << text;
}

// Tells two names of one file from two separate files. Gives 0 when stat fails, for instance
// because the name does not exist.
uintmax_t Inode(const std::filesystem::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? static_cast<uintmax_t>(st.st_ino) : 0;
}

// Throws when the file is missing, does not parse or has no Version, and gtest reports that as a
// failed test. A check on the version therefore also shows that the file is complete JSON.
int64_t VersionIn(const std::filesystem::path& p) {
  return nlohmann::json::parse(ReadFile(p)).at("Version").get<int64_t>();
}

class AuthManagerTest : public StateTest {
 protected:
  // A record as loaded at start-up from `dir` into a fresh PlayerData.
  struct Loaded {
    // On the heap, so the record keeps its address when Loaded is moved.
    std::unique_ptr<PlayerData> record;
    AuthManager::LoadSource source;
  };
  // Plays a new start of the game on whatever is in `dir`. The DataFolder made here has no
  // injected faults, so a test can break writing and still read normally. The AuthManager is gone
  // on return and only the record and its source remain. Loading is not free of effects: a damaged
  // file is set aside, so a second call may find other files than the first.
  Loaded LoadFresh() {
    Loaded l;
    l.record = std::make_unique<PlayerData>();
    StateServices::PlayerScope scope(*l.record);
    engine::DataFolder clean(dir);
    AuthManager auth(clean, *l.record, SaveWriter::Mode::Inline);
    auth.LoadLocal();
    l.source = auth.LastLoadSource();
    return l;
  }
  std::filesystem::path SavePath() const { return dir / "save"; }
  std::filesystem::path BackupPath() const { return dir / "save.bak"; }
  // Directory order is unspecified, so a caller that compares contents has to sort them first.
  std::vector<std::string> BrokenFiles() const {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(dir))
      if (e.path().filename().string().find(".broken-") != std::string::npos)
        out.push_back(e.path().filename().string());
    return out;
  }
};

// LoadLocal fills the record in memory and leaves the disk alone; the file appears with the first
// SaveLocal. It carries Version 0 because no change has been counted yet.
TEST_F(AuthManagerTest, WithoutASaveANewGameStartsAndTheFirstSaveWritesIt) {
  AuthManager auth(*folder, *player, SaveWriter::Mode::Inline);
  auth.LoadLocal();
  EXPECT_EQ(auth.LastLoadSource(), AuthManager::LoadSource::NewGame);
  EXPECT_TRUE(player->Initialized);
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
  auth.SaveLocal();
  EXPECT_EQ(VersionIn(SavePath()), 0);
  EXPECT_TRUE(logErrors.empty());
}

// LoadLocal is left out here, so the record was never filled. Writing it would replace a player's
// real save with an empty one.
TEST_F(AuthManagerTest, AnUninitialisedRecordIsNeverWritten) {
  WriteFile(SavePath(), "keep me");
  AuthManager auth(*folder, *player, SaveWriter::Mode::Inline);
  auth.SaveLocal();
  EXPECT_EQ(ReadFile(SavePath()), "keep me");
}

// The soft amount is larger than 64 bits can hold, so a detour through an ordinary integer or a
// double on the way to the file or back would show. A creature and a timer cover nested data.
TEST_F(AuthManagerTest, ASavedRecordLoadsAsItWasSaved) {
  AuthManager auth(*folder, *player, SaveWriter::Mode::Inline);
  auth.LoadLocal();
  player->AddMoney(MoneyType::Soft, BigInt::Parse("98765432109876543210"));
  player->PlanetsSave.CurrentPlanet()->AddCreature(3);
  player->Timers.AddTimer(500);
  auth.SaveLocal();
  std::string saved;
  player->WriteJson(saved);

  Loaded l = LoadFresh();
  EXPECT_EQ(l.source, AuthManager::LoadSource::Save);
  std::string again;
  l.record->WriteJson(again);
  // Compared as parsed JSON, so neither spacing nor the order of keys matters.
  auto a = nlohmann::json::parse(saved);
  auto b = nlohmann::json::parse(again);
  // The first start was a new game; the loaded record was not.
  a.erase("DefaultData");
  b.erase("DefaultData");
  EXPECT_EQ(a, b);
}

struct FormatCase {
  const char* globalVersion;  // JSON text, or "" for no key
  // True when the old progress must be dropped, false when the save must be taken as it is.
  bool newGame;
};

class OldFormats : public AuthManagerTest, public ::testing::WithParamInterface<FormatCase> {};

// A valid save holding 500 soft money is changed in its GlobalVersion alone, so the outcome rests
// on that one value. With 75, 0, -3 or no key the record comes back at version 76 with 0 money and
// 20 spins, while 76 and 77 keep the 500. The source OldFormat sets this apart from a start
// without any file, which reports NewGame.
TEST_P(OldFormats, SavesOfVersion75OrLessStartANewGame) {
  NewGame();
  player->AddMoney(MoneyType::Soft, BigInt(500));
  auto doc = nlohmann::json::parse(SaveText());
  if (*GetParam().globalVersion) {
    // Parsed so that -3 goes in as a JSON number and not as a string.
    doc["GlobalVersion"] = nlohmann::json::parse(GetParam().globalVersion);
  } else {
    doc.erase("GlobalVersion");
  }
  WriteFile(SavePath(), doc.dump());
  Loaded l = LoadFresh();
  EXPECT_TRUE(l.record->Initialized);
  if (GetParam().newGame) {
    EXPECT_EQ(l.record->GlobalVersion, 76);
    EXPECT_EQ(l.source, AuthManager::LoadSource::OldFormat);
    EXPECT_EQ(l.record->MoneySoft, BigInt(0));
    EXPECT_EQ(l.record->SpinsNumber, 20);
  } else {
    EXPECT_EQ(l.source, AuthManager::LoadSource::Save);
    EXPECT_EQ(l.record->MoneySoft, BigInt(500));
  }
}

INSTANTIATE_TEST_SUITE_P(Table, OldFormats,
                         ::testing::Values(FormatCase{"75", true}, FormatCase{"", true},
                                           FormatCase{"0", true}, FormatCase{"-3", true},
                                           FormatCase{"76", false}, FormatCase{"77", false}));

// The save is written while event planet 101 is current. Loading moves the current planet to 1 but
// keeps 101 in the list, so its progress is not lost.
TEST_F(AuthManagerTest, ALoadedGameNeverOpensOnAnEventPlanet) {
  NewGame();
  player->PlanetsSave.AddPlanet(101);
  player->PlanetsSave.SetCurrentPlanet(101);
  WriteFile(SavePath(), SaveText());
  Loaded l = LoadFresh();
  EXPECT_EQ(l.record->PlanetsSave.currentPlanetId, 1);
  EXPECT_TRUE(l.record->PlanetsSave.HasPlanet(101));
}

// Four unknown ids go in: creature 999 on the board and again in the global collection, epoch 55
// and planet 77. Each is taken out by itself, its neighbours keep their order, and the save still
// counts as good rather than broken. The number of warnings is a lower bound, so further ones do
// not fail the test.
TEST_F(AuthManagerTest, IdsTheContentNoLongerHasAreDroppedWithAWarning) {
  NewGame();
  PlanetSave& p = *player->PlanetsSave.CurrentPlanet();
  p.creatures = {1, 999, 2};
  p.epochs = {1, 55};
  player->PlanetsSave.collection = {1, 2, 999};
  player->PlanetsSave.AddPlanet(77);
  WriteFile(SavePath(), SaveText());
  Loaded l = LoadFresh();
  EXPECT_EQ(l.source, AuthManager::LoadSource::Save);
  PlanetSave& q = *l.record->PlanetsSave.CurrentPlanet();
  EXPECT_EQ(q.creatures, (std::vector<int>{1, 2}));
  EXPECT_EQ(q.epochs, std::vector<int>{1});
  EXPECT_EQ(l.record->PlanetsSave.collection, (std::vector<int>{1, 2}));
  EXPECT_FALSE(l.record->PlanetsSave.HasPlanet(77));
  EXPECT_GE(logWarnings.size(), 4u);
}

TEST_F(AuthManagerTest, ACurrentPlanetThatIsNotHeldMovesToOneThatIs) {
  NewGame();
  player->PlanetsSave.AddPlanet(2);
  // Planet 1 leaves the list while currentPlanetId still says 1, so the file names a planet it
  // does not hold. The load repairs this and does not fall back to a backup.
  player->PlanetsSave.planets.erase(player->PlanetsSave.planets.begin());
  WriteFile(SavePath(), SaveText());
  Loaded l = LoadFresh();
  EXPECT_EQ(l.source, AuthManager::LoadSource::Save);
  EXPECT_EQ(l.record->PlanetsSave.currentPlanetId, 2);
}

// What a damaged save can look like.
const char* const kBroken[] = {
    "",
    "{\"MoneySoftStr\":\"12",
    "null",
    "[1,2,3]",
    "\x01\x02\xff\xfe garbage",
    "{\"GlobalVersion\":76,\"SpinsNumber\":\"many\"}",
    "{\"GlobalVersion\":76,\"MoneySoftStr\":\"12x\"}",
    "{\"GlobalVersion\":76,\"SpinsNumber\":99999999999}",
    "{\"GlobalVersion\":76,\"PlanetsSave\":{\"planets\":[{\"planetId\":1},{\"planetId\":1}],"
    "\"currentPlanetId\":1}}",
    "{\"GlobalVersion\":76,\"PlanetsSave\":{\"planets\":[],\"currentPlanetId\":1}}",
    "{\"GlobalVersion\":76,\"PlanetsSave\":{\"planets\":[{\"planetId\":101}],\"currentPlanetId\":"
    "101}}",
};

// The cases range from text that does not parse, through JSON whose root is no object and fields
// of a wrong type or size, to well-formed records that break a rule of the game: two planets with
// one id, no planet at all, or an event planet as the only one.
class BrokenSaves : public AuthManagerTest, public ::testing::WithParamInterface<const char*> {};

// It takes two saves to get a backup: the first, with 10 money, becomes save.bak when the second,
// with 20, takes its place. Once the newer file is damaged, the next start must come back with 10
// money and the version kept in `good`, so only the last change is lost.
TEST_P(BrokenSaves, ABrokenSaveFallsBackToTheBackupAndIsKeptAside) {
  AuthManager auth(*folder, *player, SaveWriter::Mode::Inline);
  auth.LoadLocal();
  player->AddMoney(MoneyType::Soft, BigInt(10));
  auth.SaveLocal();
  int64_t good = player->Version;
  player->AddMoney(MoneyType::Soft, BigInt(10));
  auth.SaveLocal();
  ASSERT_EQ(VersionIn(BackupPath()), good);
  WriteFile(SavePath(), GetParam());

  PlayerData record;
  StateServices::PlayerScope scope(record);
  AuthManager again(*folder, record, SaveWriter::Mode::Inline);
  again.LoadLocal();
  EXPECT_EQ(again.LastLoadSource(), AuthManager::LoadSource::Backup);
  EXPECT_EQ(record.Version, good);
  EXPECT_EQ(record.MoneySoft, BigInt(10));
  // KeptAsideSave gives a file name relative to the data folder. The file behind it must hold the
  // damaged bytes unchanged, so that nothing is destroyed by the recovery.
  ASSERT_FALSE(again.KeptAsideSave().empty());
  EXPECT_EQ(ReadFile(dir / again.KeptAsideSave()), GetParam());
  EXPECT_FALSE(logErrors.empty());
  // The next saves keep the good backup rather than the broken file.
  record.AddMoney(MoneyType::Soft, BigInt(1));
  again.SaveLocal();
  EXPECT_EQ(VersionIn(BackupPath()), good);
  EXPECT_EQ(VersionIn(SavePath()), record.Version);
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenSaves, ::testing::ValuesIn(kBroken));

// RecoveredBroken is told apart from NewGame because there was data that could not be read. Both
// normal names are free afterwards, so the next start does not meet the same damage again.
TEST_F(AuthManagerTest, WhenSaveAndBackupAreBrokenBothAreKeptAndANewGameStarts) {
  WriteFile(SavePath(), "{\"Version\":");
  WriteFile(BackupPath(), "[]");
  Loaded l = LoadFresh();
  EXPECT_EQ(l.source, AuthManager::LoadSource::RecoveredBroken);
  EXPECT_TRUE(l.record->Initialized);
  EXPECT_NE(l.record->PlanetsSave.CurrentPlanet(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
  EXPECT_FALSE(std::filesystem::exists(BackupPath()));
  auto broken = BrokenFiles();
  ASSERT_EQ(broken.size(), 2u);
  std::vector<std::string> contents = {ReadFile(dir / broken[0]), ReadFile(dir / broken[1])};
  // Sorting makes the check independent of directory order; '[' comes before '{'.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"[]", "{\"Version\":"}));
  EXPECT_FALSE(logErrors.empty());
  // Breaking again later keeps the first broken files too.
  WriteFile(SavePath(), "x");
  // Called for its effect on the disk alone: the third damaged file must get a name that collides
  // with neither of the first two.
  LoadFresh();
  EXPECT_EQ(BrokenFiles().size(), 3u);
}

// The second SaveLocal may still be waiting in the background writer when the files are deleted.
// If it reached the disk after the deletion, the save would come back and the last start would not
// be a new game. The Flush before it makes sure that there is a file to delete.
TEST_F(AuthManagerTest, TheFullResetDeletesTheSaveAndItsBackup) {
  AuthManager auth(*folder, *player, SaveWriter::Mode::Background);
  auth.LoadLocal();
  player->AddMoney(MoneyType::Soft, BigInt(3));
  auth.SaveLocal();
  auth.Flush();
  auth.SaveLocal();
  auth.DeleteSaveFiles();
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
  EXPECT_FALSE(std::filesystem::exists(BackupPath()));
  EXPECT_EQ(LoadFresh().source, AuthManager::LoadSource::NewGame);
}

TEST_F(AuthManagerTest, AMissingSaveWithABackupLoadsTheBackup) {
  AuthManager auth(*folder, *player, SaveWriter::Mode::Inline);
  auth.LoadLocal();
  player->AddMoney(MoneyType::Soft, BigInt(3));
  auth.SaveLocal();
  // Saving again without a change still moves the first file to the backup, so both files hold 3
  // money before the save is removed. A missing save is not a damaged one, hence nothing is set
  // aside.
  auth.SaveLocal();
  std::filesystem::remove(SavePath());
  Loaded l = LoadFresh();
  EXPECT_EQ(l.source, AuthManager::LoadSource::Backup);
  EXPECT_EQ(l.record->MoneySoft, BigInt(3));
  EXPECT_TRUE(BrokenFiles().empty());
}

// Once the save, the backup and the spare exist, each save writes over the oldest of the three
// and the names move on: the same three files hold the newest save, the one before and the one
// before that, and no file is made or freed.
TEST_F(AuthManagerTest, SavesTakeTurnsInThreeFiles) {
  AuthManager auth(*folder, *player, SaveWriter::Mode::Inline);
  auth.LoadLocal();
  const std::filesystem::path spare = dir / SaveFile::kSpareName;
  std::vector<int64_t> versions;
  std::set<uintmax_t> files;
  for (int i = 0; i < 7; ++i) {
    player->AddMoney(MoneyType::Soft, BigInt(1));
    auth.SaveLocal();
    versions.push_back(player->Version);
    // All three names exist only from the third save on. At i = 2 the save, the backup and the
    // spare hold entries 2, 1 and 0 of `versions`.
    if (i < 2) continue;
    EXPECT_EQ(VersionIn(SavePath()), versions[i]);
    EXPECT_EQ(VersionIn(BackupPath()), versions[i - 1]);
    EXPECT_EQ(VersionIn(spare), versions[i - 2]);
    // Collected over all rounds: a save that put a new file beside the three would bring in a
    // fourth inode number.
    for (const auto& p : {SavePath(), BackupPath(), spare}) files.insert(Inode(p));
  }
  EXPECT_EQ(files.size(), 3u);
  EXPECT_EQ(auth.Writer().GetStatus().failed, 0u);

  // The spare holds an older save of the same player, so a reset has to remove it along with the
  // other two.
  auth.DeleteSaveFiles();
  for (const auto& p : {SavePath(), BackupPath(), spare}) EXPECT_FALSE(std::filesystem::exists(p));
}

// A spare that is a second name of the backup (made by hand, or left by an interrupted write of
// the renaming way) is not written through: the backup keeps the previous save.
TEST_F(AuthManagerTest, ASpareSharingTheBackupsFileGetsOneOfItsOwn) {
  AuthManager auth(*folder, *player, SaveWriter::Mode::Inline);
  auth.LoadLocal();
  const std::filesystem::path spare = dir / SaveFile::kSpareName;
  std::vector<int64_t> versions;
  // Makes one change, saves it and notes its version, so the checks can look up what each file
  // should hold by age.
  auto save = [&] {
    player->AddMoney(MoneyType::Soft, BigInt(1));
    auth.SaveLocal();
    versions.push_back(player->Version);
  };
  for (int i = 0; i < 3; ++i) save();
  std::filesystem::remove(spare);
  // From here writing into the spare in place would change the backup too, because both names lead
  // to one inode.
  std::filesystem::create_hard_link(BackupPath(), spare);
  // Just after linking, the backup and the spare both hold the second save. The fourth save must
  // leave saves 4, 3 and 2 under the three names, with the spare in a file of its own, and the
  // later rounds go on in the same way.
  for (int i = 0; i < 3; ++i) {
    save();
    size_t n = versions.size();
    EXPECT_EQ(VersionIn(SavePath()), versions[n - 1]);
    EXPECT_EQ(VersionIn(BackupPath()), versions[n - 2]);
    EXPECT_EQ(VersionIn(spare), versions[n - 3]);
    EXPECT_NE(Inode(spare), Inode(SavePath()));
    EXPECT_NE(Inode(spare), Inode(BackupPath()));
  }
}

// Where the file system cannot swap two names, saves are renamed into place; the first refusal
// is enough to learn it.
TEST_F(AuthManagerTest, WithoutSwappingNamesSavesAreRenamedIntoPlace) {
  auto faults = std::make_shared<engine::FaultInjectingFileOps>();
  // Armed before the first save, so this AuthManager never has a successful swap.
  faults->FailFromNow(engine::FileOp::Exchange, EINVAL);
  engine::DataFolder folderWithoutSwap(dir, faults);
  AuthManager auth(folderWithoutSwap, *player, SaveWriter::Mode::Inline);
  auth.LoadLocal();
  int64_t previous = -1;
  for (int i = 0; i < 4; ++i) {
    player->AddMoney(MoneyType::Soft, BigInt(1));
    auth.SaveLocal();
    EXPECT_EQ(VersionIn(SavePath()), player->Version);
    // The first save has no older one to turn into a backup, so this check starts with the second
    // round.
    if (previous >= 0) {
      EXPECT_EQ(VersionIn(BackupPath()), previous);
    }
    previous = player->Version;
  }
  // Four saves lead to a single attempt, so the refusal is remembered and not tried again. It
  // counts neither as a failed save nor as a warning.
  EXPECT_EQ(faults->Calls(engine::FileOp::Exchange), 1);
  EXPECT_FALSE(std::filesystem::exists(dir / SaveFile::kSpareName));
  SaveWriter::Status s = auth.Writer().GetStatus();
  EXPECT_EQ(s.failed, 0u);
  EXPECT_EQ(s.lastWarning, "");
}

TEST_F(AuthManagerTest, TheBackgroundWriterEndsWithTheNewestSave) {
  AuthManager auth(*folder, *player, SaveWriter::Mode::Background);
  auth.LoadLocal();
  player->OnChanged.Subscribe([&] { auth.SaveLocal(); });
  // Nothing advances the time in between, so all 300 save requests fall into one frame. Flush then
  // has to bring out the last of them and not just the one already being written.
  for (int i = 0; i < 300; ++i) player->AddMoney(MoneyType::Soft, BigInt(1));
  auth.Flush();
  EXPECT_EQ(VersionIn(SavePath()), player->Version);
  EXPECT_EQ(player->Version, 300);
  SaveWriter::Status s = auth.Writer().GetStatus();
  EXPECT_EQ(s.failed, 0u);
  // Within one frame the first change is written at once and the rest together after it.
  EXPECT_LE(s.written, 3u);
}

// The two flushes differ. AuthManager's also pushes out a save still waiting for the end of the
// frame, while the writer's only waits for what it was already handed. The checks use the
// writer's, because the other would bring the waiting save forward.
TEST_F(AuthManagerTest, EachFrameWritesItsFirstChangeAtOnceAndTheRestAtItsEnd) {
  AuthManager auth(*folder, *player, SaveWriter::Mode::Background);
  auth.LoadLocal();
  player->OnChanged.Subscribe([&] { auth.SaveLocal(); });
  engine::Time::Reset();
  for (int frame = 0; frame < 5; ++frame) {
    // Moving the clock begins a new frame, which makes the next change the first of its frame
    // again.
    engine::Time::Advance(1.0 / 60);
    engine::Scheduler::RunDue();  // the end-of-frame save of the frame before
    auth.Flush();
    int64_t before = auth.Writer().GetStatus().written;
    player->AddMoney(MoneyType::Soft, BigInt(1));
    auth.Writer().Flush();
    EXPECT_EQ(auth.Writer().GetStatus().written, before + 1)
        << "the first change is written at once";
    for (int i = 0; i < 20; ++i) player->AddMoney(MoneyType::Soft, BigInt(1));
    auth.Writer().Flush();
    EXPECT_EQ(auth.Writer().GetStatus().written, before + 1)
        << "the others wait for the frame's end";
    // Runs the save that was put off. The 20 further changes become a single write, so the frame
    // ends with two writes however many changes it had.
    engine::Scheduler::RunDue();
    auth.Writer().Flush();
    EXPECT_EQ(auth.Writer().GetStatus().written, before + 2);
    EXPECT_EQ(VersionIn(SavePath()), player->Version);
  }
  // Scheduler and Time are shared by the whole program, so tasks or time left over here would
  // carry into later tests.
  engine::Scheduler::Clear();
  engine::Time::Reset();
}

// --- Faults: every file call of a write failing, once and from then on ---

struct FaultCase {
  engine::FileOp op;
  int callsToPass;  // for FailAfter; -1 for every call
  int error;
  // True when every call of `op` fails until the faults are cleared, false for a single failure.
  bool fromNow;
  // The file system cannot swap two names, so saves take the renaming way.
  bool byRenames = false;
};

// gtest wants names that are unique within the suite and made of letters, digits and underscores.
// Results look like WriteFromNowENOSPC or RenameSecondOnceEIO; "Second" keeps the cases that let
// one call pass apart from the plain ones. An error other than ENOSPC and EIO is named EROFS, so a
// new error code needs a branch here.
std::string FaultName(const ::testing::TestParamInfo<FaultCase>& info) {
  const FaultCase& c = info.param;
  std::string e = c.error == ENOSPC ? "ENOSPC" : c.error == EIO ? "EIO" : "EROFS";
  // Indexed by the numeric value of engine::FileOp, so order and length must follow that enum.
  static const char* const kOps[] = {"Open",     "Write",  "Fsync", "Close",    "Rename",
                                     "FsyncDir", "Unlink", "Read",  "Truncate", "Exchange"};
  return std::string(kOps[static_cast<int>(c.op)]) + (c.callsToPass > 0 ? "Second" : "") +
         (c.fromNow ? "FromNow" : "Once") + e;
}

class SaveFaults : public AuthManagerTest, public ::testing::WithParamInterface<FaultCase> {};

// Two good saves are made before the fault is armed, three more run into it, and after each of
// them a new start must find a usable save. Then the faults are lifted and one more save has to
// succeed and take back the notice.
TEST_P(SaveFaults, AFailingWriteNeverLosesThePreviousSave) {
  const FaultCase& c = GetParam();
  auto faults = std::make_shared<engine::FaultInjectingFileOps>();
  // Has to be armed before the first save, so that the files on disk come from the renaming way
  // from the beginning.
  if (c.byRenames) faults->FailFromNow(engine::FileOp::Exchange, EINVAL);
  engine::DataFolder faulty(dir, faults);
  AuthManager auth(faulty, *player, SaveWriter::Mode::Inline);
  int problems = 0;
  auth.OnSaveProblemChanged.Subscribe([&] { ++problems; });
  auth.LoadLocal();
  player->AddMoney(MoneyType::Soft, BigInt(10));
  auth.SaveLocal();
  player->AddMoney(MoneyType::Soft, BigInt(10));
  auth.SaveLocal();
  const int64_t good = player->Version;
  ASSERT_EQ(VersionIn(SavePath()), good);

  // `fromNow` decides first, then a positive `callsToPass` lets that many calls succeed before the
  // failure; otherwise the next call fails once.
  if (c.fromNow) {
    faults->FailFromNow(c.op, c.error);
  } else if (c.callsToPass > 0) {
    faults->FailAfter(c.op, c.callsToPass, c.error);
  } else {
    faults->FailOnce(c.op, c.error);
  }
  const size_t errorsBefore = logErrors.size();
  for (int i = 0; i < 3; ++i) {
    player->AddMoney(MoneyType::Soft, BigInt(1));
    auth.SaveLocal();
    Loaded l = LoadFresh();
    ASSERT_TRUE(l.source == AuthManager::LoadSource::Save ||
                l.source == AuthManager::LoadSource::Backup)
        << static_cast<int>(l.source);
    // A failing write may cost the change being saved but nothing older than `good`, and the
    // loaded version can never be ahead of the record in memory.
    EXPECT_GE(l.record->Version, good);
    EXPECT_LE(l.record->Version, player->Version);
    EXPECT_TRUE(BrokenFiles().empty());
  }
  // A directory that cannot be synced does not make the save itself fail, so a lasting FsyncDir
  // fault is left out of the checks for a removed spare and for the notice.
  const bool savedAnyway = c.op == engine::FileOp::FsyncDir;
  // Nothing half-written is left behind: a failed write removes the spare it was writing, and a
  // spare that stays holds a whole older save.
  const std::filesystem::path spare = dir / SaveFile::kSpareName;
  if (c.fromNow && !savedAnyway) {
    EXPECT_FALSE(std::filesystem::exists(spare));
  } else if (std::filesystem::exists(spare)) {
    EXPECT_LT(VersionIn(spare), VersionIn(SavePath()));
  }
  if (c.fromNow && !savedAnyway) {
    EXPECT_TRUE(auth.CannotSave());
    // One error line however many saves failed.
    EXPECT_EQ(logErrors.size(), errorsBefore + 1);
    // Three failures in a row change the state once, from able to save to unable, so subscribers
    // are called once.
    EXPECT_EQ(problems, 1);
  }
  if (!c.fromNow) {
    // The next change after a single failure is saved again and the notice goes.
    EXPECT_FALSE(auth.CannotSave());
    EXPECT_EQ(VersionIn(SavePath()), player->Version);
  }
  faults->Clear();
  // Clear lifts the refused swap as well, so it is armed again for the cases that stand for a file
  // system without swapping.
  if (c.byRenames) faults->FailFromNow(engine::FileOp::Exchange, EINVAL);
  player->AddMoney(MoneyType::Soft, BigInt(1));
  auth.SaveLocal();
  auth.PollWriter();
  EXPECT_FALSE(auth.CannotSave());
  EXPECT_EQ(VersionIn(SavePath()), player->Version);
}

// Eight operations with three errors, each once and lasting, give 48 cases, and the loop at the
// end adds 6. The Rename cases set byRenames, because a rename fault only matters when saves take
// the renaming way.
std::vector<FaultCase> AllFaults() {
  std::vector<FaultCase> out;
  for (engine::FileOp op : {engine::FileOp::Open, engine::FileOp::Write, engine::FileOp::Truncate,
                            engine::FileOp::Fsync, engine::FileOp::Close, engine::FileOp::Exchange,
                            engine::FileOp::Rename, engine::FileOp::FsyncDir})
    for (int error : {ENOSPC, EIO, EROFS})
      for (bool fromNow : {false, true})
        out.push_back({op, -1, error, fromNow, op == engine::FileOp::Rename});
  for (int error : {ENOSPC, EIO, EROFS}) {
    // The second swap: the new save is in place when the previous one fails to become the
    // backup.
    out.push_back({engine::FileOp::Exchange, 1, error, false});
    // The second rename: the good save is already the backup when the new one fails to take its
    // place.
    out.push_back({engine::FileOp::Rename, 1, error, false, true});
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Table, SaveFaults, ::testing::ValuesIn(AllFaults()), FaultName);

// A write call may take fewer bytes than it was given. With at most 7 per call the writer has to
// go on from where the last call stopped; a save cut short would not parse in VersionIn.
TEST_F(AuthManagerTest, ADiskThatTakesAFewBytesAtATimeStillGetsAWholeSave) {
  auto faults = std::make_shared<engine::FaultInjectingFileOps>();
  faults->SetMaxBytesPerWrite(7);
  engine::DataFolder faulty(dir, faults);
  AuthManager auth(faulty, *player, SaveWriter::Mode::Inline);
  auth.LoadLocal();
  player->AddMoney(MoneyType::Soft, BigInt(10));
  auth.SaveLocal();
  EXPECT_EQ(VersionIn(SavePath()), player->Version);
}

// --- One copy of the game per data folder ---

struct Child {
  // Whoever holds a Child must reap it with waitpid, or it stays behind as a zombie after it ends.
  pid_t pid = -1;
  // Both descriptors are the parent's read ends of the child's output and must be closed, either
  // by ReadAll or by hand.
  int out = -1;
  int err = -1;
};

// Runs this test program again with one test selected and an extra environment variable.
Child SpawnSelf(const std::string& test, const std::string& env) {
  int outPipe[2], errPipe[2];
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
  // A copy of the read ends in the child would keep the pipes open for reading even after the
  // parent has closed its own.
  posix_spawn_file_actions_addclose(&actions, outPipe[0]);
  posix_spawn_file_actions_addclose(&actions, errPipe[0]);
  // This Linux link gives the program's path whatever the working directory or argv[0] is.
  std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string filter = "--gtest_filter=" + test;
  // The DISABLED_ prefix keeps the child tests out of a normal run, so the child needs the flag to
  // run its one test.
  std::vector<std::string> args = {exe, filter, "--gtest_also_run_disabled_tests"};
  // These pointers lead into the strings of `args`, so that vector must be complete before they
  // are taken; a later push_back could move the strings. The list has to end with a null pointer,
  // and the same holds for `envp`.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envs;
  for (char** e = environ; *e; ++e) envs.emplace_back(*e);
  envs.push_back(env);
  std::vector<char*> envp;
  for (auto& e : envs) envp.push_back(e.data());
  envp.push_back(nullptr);
  Child c;
  if (posix_spawn(&c.pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
    throw std::runtime_error("posix_spawn");
  posix_spawn_file_actions_destroy(&actions);
  // The parent must give up its copies of the write ends. While it held them, ReadAll would never
  // see the end of the output.
  close(outPipe[1]);
  close(errPipe[1]);
  c.out = outPipe[0];
  c.err = errPipe[0];
  return c;
}

// Blocks until every write end is closed, which normally means until the child has ended. A read
// error ends the loop just as the end of file does. The descriptor is closed here and must not be
// used again.
std::string ReadAll(int fd) {
  std::string s;
  char buf[4096];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) s.append(buf, static_cast<size_t>(n));
  close(fd);
  return s;
}

// Two DataFolder objects on one directory play the two copies. The claim belongs to the object and
// not to the process, so the refusal shows within one program, and Unlock frees the folder for the
// other.
TEST_F(AuthManagerTest, AnotherCopyOnTheSameFolderIsRefused) {
  engine::DataFolder first(dir);
  engine::DataFolder second(dir);
  EXPECT_TRUE(AuthManager::ClaimDataFolder(first));
  std::string message;
  EXPECT_FALSE(AuthManager::ClaimDataFolder(second, &message));
  EXPECT_NE(message.find("already running"), std::string::npos);
  first.Unlock();
  EXPECT_TRUE(AuthManager::ClaimDataFolder(second));
}

// The body of the child process in the next test. Without the variable it skips itself, so running
// disabled tests by hand does no harm. ExitIfAlreadyRunning should end the process, and the
// printed line shows that it came back instead.
TEST(SecondInstanceChild, DISABLED_Run) {
  const char* d = std::getenv("ME_STATE_SECOND_INSTANCE_DIR");
  if (!d) GTEST_SKIP();
  engine::DataFolder folder(d);
  AuthManager::ExitIfAlreadyRunning(folder);
  std::printf("not refused\n");
}

TEST_F(AuthManagerTest, ASecondCopyOfTheGameSaysSoInOneSentenceAndExits) {
  engine::DataFolder running(dir);
  ASSERT_TRUE(AuthManager::ClaimDataFolder(running));
  Child c =
      SpawnSelf("SecondInstanceChild.DISABLED_Run", "ME_STATE_SECOND_INSTANCE_DIR=" + dir.string());
  std::string out = ReadAll(c.out);
  std::string err = ReadAll(c.err);
  int status = 0;
  // Waiting comes after reading, because a child that filled a pipe nobody reads would never end.
  waitpid(c.pid, &status, 0);
  // WEXITSTATUS has a meaning only after a normal exit, so the test stops here if a signal ended
  // the child.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), AuthManager::kAlreadyRunningExitCode);
  EXPECT_EQ(err, "Merge Epochs is already running with the data folder " + dir.string() +
                     ", so this copy closes.\n");
  EXPECT_EQ(out.find("not refused"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

// --- Crash test: a game killed at random moments always finds a whole save ---

// The child: keeps changing its record and saving until it is killed. Every change adds one coin
// and copies the coin count into Timers.sn, so a record mixed from two saves would show.
TEST(SaveCrashChild, DISABLED_Run) {
  const char* d = std::getenv("ME_STATE_CRASH_DIR");
  if (!d) GTEST_SKIP();
  // The parent parses this process's output, so log lines are kept out of it.
  engine::Log::SetPrintEnabled(false);
  auto data = statetest::LoadContent();
  engine::DataFolder folder(d);
  if (!AuthManager::ClaimDataFolder(folder)) {
    std::printf("LOCKED\n");
    std::fflush(stdout);
    return;
  }
  engine::Preferences prefs(folder);
  PlayerData player;
  TimeManager time;
  BoostersManager boosters;
  // Seeded with the process id, so successive children make different changes.
  engine::Random random(static_cast<uint64_t>(getpid()));
  // A plain TEST has no StateTest fixture, so the services are wired by hand. They point at locals
  // of this function, which stay alive because the loop below runs until the process is killed.
  StateServices::SetData(data.get());
  StateServices::SetPlayer(&player);
  StateServices::SetTime(&time);
  StateServices::SetBoosters(&boosters);
  StateServices::SetPreferences(&prefs);
  StateServices::SetRandom(&random);
  StateHooks::Get().DeleteAllLocalKeys = [] {};
  AuthManager auth(folder, player, SaveWriter::Mode::Background);
  auth.LoadLocal();
  std::printf("READY %lld %d\n", static_cast<long long>(player.Version),
              static_cast<int>(auth.LastLoadSource()));
  // Output to a pipe is buffered in full, so without the flush the line would sit in memory and be
  // lost with the kill.
  std::fflush(stdout);
  for (uint64_t i = 0;; ++i) {
    player.AddMoney(MoneyType::Soft, BigInt(1));
    // Must come after AddMoney and before SaveLocal, so that the two numbers agree in every record
    // handed to the writer.
    player.Timers.sn = player.MoneySoft.ToInt64();
    PlanetSave& planet = *player.PlanetsSave.CurrentPlanet();
    // Creatures come and go at random and above 300 one is removed, so the save keeps changing its
    // size without growing for ever.
    if (random.Range(0, 3) == 0 || planet.creatures.size() > 300) {
      if (!planet.creatures.empty()) player.PlanetsSave.RemoveCreature(planet.creatures.back());
    } else {
      planet.AddCreature(random.Range(1, 7));
    }
    if (i % 7 == 0) player.Timers.AddTimer(random.Range(1, 1000));
    auth.SaveLocal();
    // One change per frame of the game.
    engine::Time::Advance(1.0 / 60);
    engine::Scheduler::RunDue();
    // At i = 7, 15, 23 and so on. The line is printed after the flush, because it promises the
    // parent that this version is on disk and that no later start may load an older one.
    if (i % 8 == 7) {
      auth.Flush();
      std::printf("DURABLE %lld\n",
                  static_cast<long long>(auth.Writer().GetStatus().lastWrittenVersion));
      std::fflush(stdout);
    }
  }
}

// Each run starts a child, waits for its READY line, kills it a little later and loads what it
// left. All runs share one `dir`, so each child goes on from the files of the one killed before
// it.
TEST_F(AuthManagerTest, AGameKilledAtRandomMomentsAlwaysLoadsAWholeSave) {
  const int kKills = 200;
  std::mt19937 rng(20261223);
  // The highest version that any child has reported as written, kept over all runs; -1 means none
  // yet.
  int64_t durable = -1;
  // Until a first save reaches the folder (a loaded machine can kill the first children before
  // they write anything) a child starts a new game; from then on every start must find a save.
  bool saved = false;
  int loadedFromBackup = 0;
  auto started = std::chrono::steady_clock::now();
  for (int run = 0; run < kKills; ++run) {
    Child c = SpawnSelf("SaveCrashChild.DISABLED_Run", "ME_STATE_CRASH_DIR=" + dir.string());
    // Nobody reads the child's error output here, and leaving it open would cost one descriptor
    // per run.
    close(c.err);
    std::string buffer;
    bool ready = false;
    // The largest time point means that no kill is planned yet; READY replaces it.
    auto killAt = std::chrono::steady_clock::time_point::max();
    for (;;) {
      auto now = std::chrono::steady_clock::now();
      if (now >= killAt) break;
      // A child that has not started within a minute is stuck, not slow.
      int waitMs =
          killAt == std::chrono::steady_clock::time_point::max()
              ? 60000
              : static_cast<int>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(killAt - now).count()) +
                    1;
      // duration_cast cuts fractions off, so 12.4 ms left becomes 12, and the added 1 makes the
      // wait reach past killAt instead of ending early.
      pollfd p{c.out, POLLIN, 0};
      int r = poll(&p, 1, waitMs);
      // Zero means that the time is up, either for the kill or for a stuck child, and a negative
      // value is an error. Each of them leads to the kill below.
      if (r <= 0) break;
      char buf[4096];
      ssize_t n = read(c.out, buf, sizeof buf);
      if (n <= 0) break;
      buffer.append(buf, static_cast<size_t>(n));
      // Searches everything received so far, since one read may bring only a part of a line.
      if (!ready && buffer.find("READY ") != std::string::npos) {
        ready = true;
        // A delay from 0 to 24.999 ms, so kills land before, during and between writes.
        killAt = std::chrono::steady_clock::now() + std::chrono::microseconds(rng() % 25000);
      }
    }
    // SIGKILL cannot be caught, so the child runs no destructor and no last flush.
    kill(c.pid, SIGKILL);
    // What the child had already put into the pipe can still be read after its death, and it may
    // contain a newer DURABLE line.
    buffer += ReadAll(c.out);
    int status = 0;
    // Returns once the child is gone, so the load below cannot meet a write still in progress.
    waitpid(c.pid, &status, 0);
    ASSERT_TRUE(ready) << "the child did not start: " << buffer;
    ASSERT_EQ(buffer.find("LOCKED"), std::string::npos) << "a killed game left its lock behind";

    std::istringstream lines(buffer);
    std::string line;
    while (std::getline(lines, line)) {
      long long v;
      int source;
      if (std::sscanf(line.c_str(), "DURABLE %lld", &v) == 1)
        durable = std::max<int64_t>(durable, v);
      if (saved && std::sscanf(line.c_str(), "READY %lld %d", &v, &source) == 2) {
        EXPECT_TRUE(source == static_cast<int>(AuthManager::LoadSource::Save) ||
                    source == static_cast<int>(AuthManager::LoadSource::Backup))
            << "run " << run << " started from source " << source;
      }
    }

    Loaded l = LoadFresh();
    // Once a child has reported a written save, or one has been loaded, an empty folder would be a
    // lost save and must reach the assertion.
    if (!saved && durable < 0 && l.source == AuthManager::LoadSource::NewGame) continue;
    ASSERT_TRUE(l.source == AuthManager::LoadSource::Save ||
                l.source == AuthManager::LoadSource::Backup)
        << "run " << run << ": loaded from " << static_cast<int>(l.source);
    saved = true;
    if (l.source == AuthManager::LoadSource::Backup) ++loadedFromBackup;
    // If a child printed DURABLE 40, this start must load version 40 or a newer one.
    EXPECT_GE(l.record->Version, durable) << "run " << run;
    EXPECT_EQ(l.record->Timers.sn, l.record->MoneySoft.ToInt64()) << "run " << run;
    ASSERT_TRUE(BrokenFiles().empty()) << "run " << run;
  }
  // Without any DURABLE line the comparison above would hold against -1 and prove nothing.
  EXPECT_GT(durable, 0);
  double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // These go into gtest's report for reading and are not checked.
  RecordProperty("kills", kKills);
  RecordProperty("from_backup", loadedFromBackup);
  RecordProperty("seconds", std::to_string(seconds));
}

}  // namespace
