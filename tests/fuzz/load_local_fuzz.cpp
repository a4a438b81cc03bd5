// Fuzz target for loading the save: whatever the save and backup files hold, LoadLocal never
// crashes and always ends with a playable record (initialised, on a normal planet it holds), and
// that record can be played, saved and loaded again.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/io/DataFolder.h"
#include "engine/io/FileOps.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "engine/io/Random.h"
#include "game/config/GameData.h"
#include "game/config/TextLoader.h"
#include "game/core/TimeManager.h"
#include "game/state/AuthManager.h"
#include "game/state/BoostersManager.h"
#include "game/state/PlayerData.h"
#include "game/state/StateHooks.h"
#include "game/state/StateServices.h"
#include "game/state/TimersManager.h"

namespace {

// Plain file calls without the flushes to the disk, which only slow a fuzz run down.
class NoSyncOps : public engine::FileOps {
 public:
  int Open(const char* path, int flags, mode_t mode) override {
    return inner->Open(path, flags, mode);
  }
  ssize_t Write(int fd, const void* data, size_t size) override {
    return inner->Write(fd, data, size);
  }
  // Reports success without reaching the inner object, so a caller that checks the result goes on
  // with its write sequence as it would after a real flush.
  int Fsync(int) override { return 0; }
  int Close(int fd) override { return inner->Close(fd); }
  int Rename(const char* from, const char* to) override { return inner->Rename(from, to); }
  int FsyncDir(const char*) override { return 0; }
  int Unlink(const char* path) override { return inner->Unlink(path); }
  ssize_t Read(int fd, void* data, size_t size) override { return inner->Read(fd, data, size); }
  int Truncate(int fd, off_t size) override { return inner->Truncate(fd, size); }
  int Exchange(const char* a, const char* b) override { return inner->Exchange(a, b); }

 private:
  std::shared_ptr<engine::FileOps> inner = engine::FileOps::Posix();
};

// The set-up that all inputs of one process share: the game data, a temporary folder and the
// services the state code looks up. The services are given plain addresses of these members, so
// the World has to outlive every record that is loaded through them.
struct World {
  std::unique_ptr<GameData> data;
  std::filesystem::path dir;
  // The preferences are built on this folder, so it is declared before them: members are destroyed
  // in reverse order, and the folder outlasts its user.
  std::unique_ptr<engine::DataFolder> folder;
  std::unique_ptr<engine::Preferences> prefs;
  TimeManager time;
  BoostersManager boosters;
  engine::Random random{1};

  World() {
    engine::Log::SetPrintEnabled(false);
    data = std::make_unique<GameData>();
    auto content = std::filesystem::path(ME_TEST_DATA_DIR) / "state" / "content";
    data->Init(FolderTextLoader(content.string()));
    // mkdtemp replaces the six X characters in place, which is why the pattern is a modifiable
    // string and is passed through data().
    std::string pattern = (std::filesystem::temp_directory_path() / "me-load-fuzz-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    folder = std::make_unique<engine::DataFolder>(dir, std::make_shared<NoSyncOps>());
    prefs = std::make_unique<engine::Preferences>(*folder);
    StateServices::SetData(data.get());
    StateServices::SetTime(&time);
    StateServices::SetBoosters(&boosters);
    StateServices::SetPreferences(prefs.get());
    StateServices::SetRandom(&random);
    StateHooks::Get().DeleteAllLocalKeys = [] {};
    // This stub drops the callback it receives, so work that the state code delays through this
    // hook does not run here.
    StateHooks::Get().WaitBefore = [](float, std::function<void()>) {};
    StateHooks::Get().CoreInitialized = [] { return true; };
    time.requestTime();
  }
  ~World() {
    // The error_code overload reports a failed removal without throwing, which matters in a
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // Empties the folder so that one input's save and backup cannot reach the next. The preferences
  // file stays, because the Preferences object built on it lives on across inputs.
  void Clean() {
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(dir, ec))
      if (e.path().filename() != engine::Preferences::kFileName)
        std::filesystem::remove(e.path(), ec);
  }
};

// Replaces the whole file. With size zero it still leaves an empty file, which is a different case
// for the loader than a missing one.
void Put(const std::filesystem::path& p, const uint8_t* data, size_t size) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// The null test has to come before IsEvent, which is called through the same pointer. Aborting is
// how the fuzzer learns of a failure.
void RequirePlayable(const PlayerData& p, const char* when) {
  const PlanetSave* current = p.PlanetsSave.CurrentPlanet();
  if (!p.Initialized || current == nullptr || current->IsEvent()) {
    std::fprintf(stderr, "not a playable record %s\n", when);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Built on the first call only, so the content tables are read once and not for each input.
  static World world;
  world.Clean();
  // The first byte chooses where the input goes: the save, the backup beside a broken save, or
  // the backup alone.
  uint8_t mode = size > 0 ? data[0] % 3 : 0;
  // For the bytes 4, '{', '}' the mode is 4 % 3 = 1 and the body is "{}", which goes to save.bak
  // beside a save holding a lone "{".
  const uint8_t* body = size > 0 ? data + 1 : data;
  // Without the test for zero, size - 1 would wrap round to the largest size_t on an empty input.
  size_t bodySize = size > 0 ? size - 1 : 0;
  if (mode == 0) Put(world.dir / "save", body, bodySize);
  if (mode == 1) {
    Put(world.dir / "save", reinterpret_cast<const uint8_t*>("{"), 1);
    Put(world.dir / "save.bak", body, bodySize);
  }
  if (mode == 2) Put(world.dir / "save.bak", body, bodySize);

  PlayerData player;
  // Declared after the record it refers to, so it is destroyed first; the same holds for scope2
  // and the second record below.
  StateServices::PlayerScope scope(player);
  AuthManager auth(*world.folder, player, SaveWriter::Mode::Inline);
  auth.LoadLocal();
  RequirePlayable(player, "after loading");

  // Play a little: the clock catches up, money and a creature arrive, a timer starts.
  TimersManager timers;
  timers.Init();
  timers.Tick(1.5f);
  player.AddMoney(MoneyType::Soft, BigInt(10));
  // The pointer is used without a test because RequirePlayable has already aborted if there was no
  // current planet.
  player.PlanetsSave.CurrentPlanet()->AddCreature(1);
  player.Timers.AddTimer(30);
  auth.SaveLocal();

  // A separate record and manager start from nothing in memory, so what they end up with has to
  // come through the files in the folder.
  PlayerData again;
  StateServices::PlayerScope scope2(again);
  AuthManager auth2(*world.folder, again, SaveWriter::Mode::Inline);
  auth2.LoadLocal();
  RequirePlayable(again, "after saving and loading again");
  // A record obtained from another source could pass RequirePlayable too, so the source is checked
  // to show that the save just written was the one accepted.
  if (auth2.LastLoadSource() != AuthManager::LoadSource::Save) {
    std::fprintf(stderr, "a record the game wrote did not load back\n");
    std::abort();
  }
  return 0;
}
