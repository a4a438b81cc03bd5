// The board's cost per frame with every configured epoch full (16 entities each: creatures, and
// killable creatures in the event epoch), offscreen at 540 x 960: the update pass (the game
// manager's frame step, every view's wandering and passive taps, the depth sort, the floating
// texts) and the draw pass (background, sprites, shadows, health bars, particles and labels)
// measured separately, with the draw calls of one frame as a counter. The update's share of a
// 60 fps frame is reported as frame_pct (the goal is under 2); the whole engine frame (update,
// draw and the offscreen present) stands beside them for scale, and EngineFrameBench gives the
// engine's own cost for the same number of plain sprites.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "engine/platform/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "game/board/BuildBoard.h"
#include "game/board/EpochController.h"
#include "game/board/EpochsController.h"
#include "game/board/EpochsView.h"
#include "game/board/GameManager.h"
#include "game/board/KillableView.h"
#include "game/config/GameData.h"
#include "game/config/GameSettings.h"
#include "game/config/TextLoader.h"
#include "game/core/Core.h"
#include "game/state/PlanetSave.h"
#include "game/state/PlayerData.h"
#include "game/state/StateHooks.h"

namespace {

struct FullBoard {
  std::unique_ptr<engine::Engine> engine;
  GameData data;
  GameSettings settings;
  PlayerData player;
  std::filesystem::path dir;
  std::unique_ptr<engine::DataFolder> folder;
  std::unique_ptr<engine::Preferences> prefs;
  int drawCalls = 0;
  size_t entities = 0;

  FullBoard() {
    engine::Log::SetPrintEnabled(false);
    engine::EngineOptions o;
    o.offscreen = true;
    o.drawOffscreenFrames = true;
    engine = std::make_unique<engine::Engine>(o);
    std::string err;
    engine->Start(err);
    // A folder of this run's own: benchmarks of several checkouts may run at once.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "merge-epochs-board-bench-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    folder = std::make_unique<engine::DataFolder>(dir);
    prefs = std::make_unique<engine::Preferences>(*folder);
    Core::SetStorage(folder.get(), prefs.get());
    TextLoader loader = FolderTextLoader(ME_CONTENT_DIR);
    data.Init(loader);
    settings.Load(loader);
    Core::GameData = &data;
    Core::GameSettings = &settings;
    Core::Player = &player;
    StateHooks::Get().DeleteAllLocalKeys = [] {};
    player.DefaultStart();
    // A player who has seen the tutorials and every epoch.
    prefs->SetInt(GameManager::kTutorialStateKey, 0);
    PlanetSave* planet = player.PlanetsSave.CurrentPlanet();
    for (const EpochData& e : data.Epochs.epochs)
      if (!e.isEvent) planet->AddEpoch(e.id);

    engine->Scenes().Register("BoardBench", [](engine::Node& root) { BuildBoard(root); });
    engine->Scenes().LoadScene("BoardBench");
    engine->Frame();
    engine->Frame();

    EpochsController& model = GameManager::gameController();
    for (auto& epoch : model.epochsList) {
      const auto& line = epoch->epochData->creatures;
      for (int i = 0; epoch->EnoughSpaceForSpawn(); ++i) {
        if (epoch->epochData->isEvent && i % 2 == 0) {
          model.AddKillableCreature("", 1 + i % 3, epoch->epochId, true, false);
        } else {
          model.AddCreature(line[static_cast<size_t>(i) % line.size()],
                            GameManager::GetRandomPointInCameraView(), false, false, true);
        }
      }
    }
    for (int i = 0; i < 30; ++i) engine->Frame();
    drawCalls = engine->GetRenderer().DrawCalls();
    entities = GameManager::gameView ? GameManager::gameView->ActiveEntityCount() : 0;
  }
};

// Built once and never torn down: the board's class-wide model is itself a static that is
// destroyed before a static FullBoard would be, and the game keeps one board per process.
FullBoard& Board() {
  static FullBoard* board = new FullBoard;
  // The board itself is never destroyed; its data folder goes when the process ends.
  static const bool removeAtExit = std::atexit([] {
                                     std::error_code ignored;
                                     std::filesystem::remove_all(board->dir, ignored);
                                   }) == 0;
  (void)removeAtExit;
  return *board;
}

void UpdateOnce(engine::SceneManager& scenes) {
  engine::Time::Advance(1.0 / 60);
  engine::Scheduler::RunDue();
  scenes.RunStarts();
  scenes.RunUpdate();
  scenes.RunLateUpdate();
}

void BM_BoardUpdate(benchmark::State& state) {
  FullBoard& b = Board();
  engine::SceneManager& scenes = b.engine->Scenes();
  for (auto _ : state) UpdateOnce(scenes);
  state.counters["entities_per_epoch"] = EpochController::MAX_CREATURES;
  state.counters["epochs"] = static_cast<double>(GameManager::gameController().epochsList.size());
  state.counters["active_views"] = static_cast<double>(b.entities);
  state.counters["frame_pct"] =
      benchmark::Counter(static_cast<double>(state.iterations()) / 6000.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BoardUpdate)->Unit(benchmark::kMicrosecond);

void BM_BoardDraw(benchmark::State& state) {
  FullBoard& b = Board();
  engine::Renderer& r = b.engine->GetRenderer();
  engine::Camera* cam = GameManager::Camera();
  for (auto _ : state) {
    r.ResetStats();
    r.Clear(engine::Color::Black());
    if (cam) engine::SpriteRenderer::DrawAll(r, *cam);
    engine::ParticleSystem::DrawWorld(r);
    benchmark::DoNotOptimize(r.DrawCalls());
  }
  state.counters["draw_calls_world"] = r.DrawCalls();
  state.counters["draw_calls_frame"] = b.drawCalls;
}
BENCHMARK(BM_BoardDraw)->Unit(benchmark::kMicrosecond);

void BM_BoardWholeFrame(benchmark::State& state) {
  FullBoard& b = Board();
  for (auto _ : state) b.engine->Frame();
  state.counters["draw_calls_frame"] = b.engine->GetRenderer().DrawCalls();
}
BENCHMARK(BM_BoardWholeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
