// The save beside its peer: SaveLocal of a large record (20 planets with full boards, 100 timers)
// against a plain write, fsync and rename of the same bytes; the serialization alone; and how long
// the main thread waits per save when the writing happens in the background.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "engine/io/Random.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "game/config/GameData.h"
#include "game/config/TextLoader.h"
#include "game/core/TimeManager.h"
#include "game/state/AuthManager.h"
#include "game/state/BoostersManager.h"
#include "game/state/PlayerData.h"
#include "game/state/StateHooks.h"
#include "game/state/StateServices.h"

namespace {

using Clock = std::chrono::steady_clock;

struct BenchWorld {
  std::unique_ptr<GameData> data = std::make_unique<GameData>();
  std::filesystem::path dir;
  std::unique_ptr<engine::DataFolder> folder;
  std::unique_ptr<engine::Preferences> prefs;
  TimeManager time;
  BoostersManager boosters;
  engine::Random random{3};
  PlayerData player;

  BenchWorld() {
    engine::Log::SetPrintEnabled(false);
    auto content = std::filesystem::path(ME_TEST_DATA_DIR) / "state" / "content";
    data->Init(FolderTextLoader(content.string()));
    std::string pattern =
        (std::filesystem::temp_directory_path() / "me-save-bench-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    folder = std::make_unique<engine::DataFolder>(dir);
    prefs = std::make_unique<engine::Preferences>(*folder);
    StateServices::SetData(data.get());
    StateServices::SetTime(&time);
    StateServices::SetBoosters(&boosters);
    StateServices::SetPreferences(prefs.get());
    StateServices::SetRandom(&random);
    StateServices::SetPlayer(&player);
    StateHooks::Get().DeleteAllLocalKeys = [] {};
    time.requestTime();
    Fill();
  }
  ~BenchWorld() {
    StateServices::SetPlayer(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // 20 planets with 60 creatures on each board, their collections, purchases, upgrades and
  // killable creatures, and 100 running timers.
  void Fill() {
    player.DefaultStart();
    player.MoneySoft = BigInt::Parse("987654321098765432109876543210987654321");
    player.MoneyHard = BigInt(123456);
    for (int i = 0; i < 100; ++i)
      player.Timers.AddTimer(1000 + i)->InitializeStartTime(time.serverTime());
    PlanetsSave& ps = player.PlanetsSave;
    for (int id = 2; id <= 19; ++id) {
      // The test content has planets 1-3 and 101; the board of a planet only needs its id here.
      auto p = std::make_shared<PlanetSave>();
      p->planetId = id;
      ps.planets.push_back(p);
    }
    ps.AddPlanet(101, false, 101);
    for (auto& p : ps.planets) {
      for (int c = 0; c < 60; ++c) p->creatures.push_back(1 + c % 12);
      p->creaturesInBox = std::vector<int>{1, 2, 3};
      for (int c = 1; c <= 12; ++c) {
        p->collection.push_back(c);
        p->creaturePurchases.push_back({c, 40 + c, c});
      }
      p->epochs = {1, 2, 3, 4};
      for (int u = 0; u < 10; ++u)
        p->upgradesProgress.push_back({static_cast<UpgradeType>(u), 3, 0});
      p->eventMoneySoft = BigInt::Parse("12345678901234567890");
      p->carnage.carnageCurrentScore = BigInt::Parse("99999999999999");
      for (int k = 0; k < 5; ++k) {
        KillableCreatureSave s;
        s.guid = random.NewGuid();
        s.id = 1;
        s.hp = 7;
        s.maxHp = 10;
        s.epochId = 101;
        p->killableCreatures.push_back(s);
      }
    }
    for (int c = 1; c <= 12; ++c) ps.collection.push_back(c);
    ps.CreateGameEventTimer(1, 101, 3600);
  }

  std::string Text() const {
    std::string text;
    player.WriteJson(text);
    return text;
  }
};

BenchWorld& World() {
  static BenchWorld world;
  return world;
}

// The peer: the same bytes written the plain way, then flushed and renamed over the file.
void PlainWriteSyncRename(const std::filesystem::path& dir, const std::string& bytes) {
  std::string tmp = (dir / "plain.tmp").string();
  int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  fsync(fd);
  close(fd);
  rename(tmp.c_str(), (dir / "plain").c_str());
}

void BM_SaveSerializationOnly(benchmark::State& state) {
  BenchWorld& w = World();
  size_t size = 0;
  for (auto _ : state) {
    std::string text;
    text.reserve(size + 256);
    w.player.WriteJson(text);
    size = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(size);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_SaveSerializationOnly);

// SaveLocal written in place (serialization, the spare written over, cut and flushed, the names
// swapped, the folder flushed) and the plain write of the same bytes, alternating in one loop.
// The ratio of the averages and of the medians (the median shrugs off a flush that waited for
// another program's); the goal is 1.3 at most.
void BM_SaveLocalVersusPlainWrite(benchmark::State& state) {
  BenchWorld& w = World();
  AuthManager auth(*w.folder, w.player, SaveWriter::Mode::Inline);
  const std::string bytes = w.Text();
  std::vector<double> ours, peer;
  for (auto _ : state) {
    auto t0 = Clock::now();
    auth.SaveLocal();
    auto t1 = Clock::now();
    PlainWriteSyncRename(w.dir, bytes);
    auto t2 = Clock::now();
    ours.push_back(std::chrono::duration<double>(t1 - t0).count());
    peer.push_back(std::chrono::duration<double>(t2 - t1).count());
  }
  auto average = [](const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return v.empty() ? 0 : sum / static_cast<double>(v.size());
  };
  auto median = [](std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
  };
  const double oursAverage = average(ours), peerAverage = average(peer);
  const double oursMedian = median(ours), peerMedian = median(peer);
  state.counters["save_local_us"] = oursAverage * 1e6;
  state.counters["plain_write_us"] = peerAverage * 1e6;
  state.counters["ratio"] = peerAverage > 0 ? oursAverage / peerAverage : 0;
  state.counters["ratio_median"] = peerMedian > 0 ? oursMedian / peerMedian : 0;
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_SaveLocalVersusPlainWrite)->UseRealTime();

// The game's own mode: SaveLocal hands the text to the writer thread, and the changes of one
// frame after its first are written together at the frame's end. One iteration is one frame of
// 16 ms with `range(0)` changes in it (1: a coin; 100: a hundred timers stepping together);
// measured is what the main thread spends on saving in that frame, average and longest.
void BM_SaveLocalMainThreadPerFrame(benchmark::State& state) {
  BenchWorld& w = World();
  AuthManager auth(*w.folder, w.player, SaveWriter::Mode::Background);
  const int changes = static_cast<int>(state.range(0));
  engine::Time::Reset();
  double total = 0, longest = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    engine::Time::Advance(1.0 / 60);
    engine::Scheduler::RunDue();  // the end-of-frame save of the frame before
    for (int i = 0; i < changes; ++i) {
      w.player.Version += 1;
      auth.SaveLocal();
    }
    double took = std::chrono::duration<double>(Clock::now() - t0).count();
    total += took;
    longest = std::max(longest, took);
    state.PauseTiming();
    usleep(16000);
    state.ResumeTiming();
  }
  auth.Flush();
  SaveWriter::Status s = auth.Writer().GetStatus();
  engine::Scheduler::Clear();
  state.counters["main_thread_avg_us"] = total / static_cast<double>(state.iterations()) * 1e6;
  state.counters["main_thread_max_us"] = longest * 1e6;
  state.counters["longest_save_us"] = auth.LongestSaveSeconds() * 1e6;
  state.counters["written"] = static_cast<double>(s.written);
  state.counters["merged"] = static_cast<double>(s.coalesced);
}
BENCHMARK(BM_SaveLocalMainThreadPerFrame)->Arg(1)->Arg(100)->Iterations(120)->UseRealTime();

}  // namespace
