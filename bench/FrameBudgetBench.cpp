// Whole frames as a player on a machine without a GPU driver gets them: the real game offscreen
// (SDL's software renderer) at the window's default size, 540 x 960, the main screen of a late
// game over a full board and then the shop over it (bench/frame-budget.script), played once with
// the shapes of the interface drawn once into textures and once drawn from their triangles every
// frame, side by side. Reported: the median and 99th percentile frame time (update and draw), the
// draw calls of a frame and its distinct textures. Goals: the 99th percentile within a 60 fps
// frame (16.7 ms) and no more draw calls than distinct textures plus ten. The shop's opening (its
// first one and a half seconds, the window growing in and its shapes made) is reported beside
// them with its slowest frame, for the hitch a player sees.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

struct Figures {
  nlohmann::json main, shop, opening;
  bool ok = false;
};

Figures Play(bool shapeCache) {
  namespace fs = std::filesystem;
  Figures f;
  // A folder of this run's own: runs of several checkouts at once must not share one.
  std::string pattern = (fs::temp_directory_path() / "merge-epochs-frame-budget-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return f;
  fs::path work = pattern;
  fs::path script = work / "play.script";
  {
    // ME_FRAME_BUDGET_FRAMES shortens the recordings (the smoke run of make test).
    const char* frames = std::getenv("ME_FRAME_BUDGET_FRAMES");
    std::ifstream in(ME_BENCH_DIR "/frame-budget.script");
    std::ofstream out(script);
    if (!shapeCache) out << "shape-cache off\n";
    for (std::string line; std::getline(in, line);) {
      if (frames && line.rfind("frames ", 0) == 0) line = std::string("frames ") + frames;
      out << line << "\n";
    }
  }
  std::string cmd = "cd '" + work.string() + "' && '" + ME_GAME_BINARY +
                    "' --offscreen --seed 1 --log-level error --data-dir data --script '" +
                    script.string() + "' >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) {
    fs::remove_all(work);
    return f;
  }
  try {
    std::ifstream m(work / "main-screen.json"), s(work / "shop.json"),
        o(work / "shop-opening.json");
    f.main = nlohmann::json::parse(m);
    f.shop = nlohmann::json::parse(s);
    f.opening = nlohmann::json::parse(o);
    f.ok = true;
  } catch (const std::exception&) {
  }
  fs::remove_all(work);
  return f;
}

void Report(benchmark::State& state, const nlohmann::json& scene) {
  const double p99 = scene.value("p99_ms", 0.0);
  const double calls = scene.value("draw_calls", 0.0);
  const double textures = scene.value("distinct_textures", 0.0);
  state.counters["median_ms"] = scene.value("median_ms", 0.0);
  state.counters["p99_ms"] = p99;
  state.counters["draw_calls"] = calls;
  state.counters["distinct_textures"] = textures;
  // Both at or below 1 when the goals hold.
  state.counters["p99_of_16.7ms"] = p99 / 16.7;
  state.counters["calls_of_textures+10"] = calls / (textures + 10);
  double slowest = 0;
  for (double ms : scene.value("frame_ms", std::vector<double>{})) slowest = std::max(slowest, ms);
  state.counters["max_ms"] = slowest;
}

void BM_FrameBudget(benchmark::State& state) {
  const bool cached = state.range(0) == 1;
  const int scene = static_cast<int>(state.range(1));  // main screen, shop, the shop opening
  Figures f;
  for (auto _ : state) {
    f = Play(cached);
    if (!f.ok) {
      state.SkipWithError("the game did not play the frame script");
      return;
    }
  }
  static const char* const kNames[] = {"main screen over the board", "shop over the board",
                                       "the shop opening over the board"};
  Report(state, scene == 0 ? f.main : (scene == 1 ? f.shop : f.opening));
  state.SetLabel(std::string(kNames[scene]) +
                 (cached ? ", shapes cached" : ", shapes from triangles"));
}
BENCHMARK(BM_FrameBudget)
    ->ArgsProduct({{1, 0}, {0, 1, 2}})
    ->ArgNames({"cached", "scene"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
