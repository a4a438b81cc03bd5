// One UI frame with 200 labels whose text changes every frame, against the same frame with the
// labels unchanged (the frame's fixed cost: layout, drawing, presenting). Latin counters are
// drawn from the glyph atlas, so changing them should cost little more than not changing them;
// the shaped variant (Arabic, through the string cache with a new string every frame) shows
// what the atlas saves.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/io/Log.h"
#include "engine/platform/Engine.h"
#include "engine/render/TextEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// Builds the scene every benchmark here measures: 200 labels in a grid under one canvas, with an
// engine of its own per benchmark. The labels are reached through raw pointers gathered while the
// nodes are made, so a benchmark changes text without searching the scene.
struct LabelsFrame {
  std::unique_ptr<Engine> engine;
  std::vector<Text*> labels;
  int64_t frame = 0;

  LabelsFrame() {
    Log::SetPrintEnabled(false);
    engine = std::make_unique<Engine>(EngineOptions{.offscreen = true, .drawOffscreenFrames = true});
    std::string err;
    if (!engine->Start(err)) return;
    Node* canvas = engine->Scenes().CreateNode("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    Node* grid = canvas->CreateChild("Grid");
    grid->AddComponent<RectTransform>()->Stretch(20, 20, 20, 20);
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {200, 90};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // Five columns for 200 labels give 40 rows, 3600 units of cell height at 90 each.
    g->constraintCount = 5;
    for (int i = 0; i < 200; ++i) {
      Node* n = grid->CreateChild("Label");
      n->AddComponent<RectTransform>();
      auto* t = n->AddComponent<Text>();
      t->fontSize = 34;
      t->SetText("0");
      labels.push_back(t);
    }
    // One frame runs here so that the first layout and drawing of the labels fall outside the
    // measured loop.
    engine->Frame();
  }
  ~LabelsFrame() { Log::SetPrintEnabled(true); }
};

// Gives a text that no other label or frame shares: a label would have to differ by a multiple of
// 7919 to collide, and there are only 200. Frame 1, label 2 gives 1000000 + 7919 + 209458 =
// "1217377".
std::string Counter(int64_t frame, int i) {
  return std::to_string(1000000 + frame * 7919 + i * 104729);
}

void BM_Labels200_TextChangesEveryFrame(benchmark::State& state) {
  LabelsFrame f;
  // Read after the set-up frame, so that textures made while building the scene are not counted.
  int64_t before = TextEngine::Get().GetStats().texturesCreated;
  for (auto _ : state) {
    ++f.frame;
    for (size_t i = 0; i < f.labels.size(); ++i)
      f.labels[i]->SetText(Counter(f.frame, static_cast<int>(i)));
    f.engine->Frame();
  }
  // kAvgIterations divides by the iteration count: 400 new textures over 100 iterations show as 4.
  state.counters["textures_made_per_frame"] =
      benchmark::Counter(static_cast<double>(TextEngine::Get().GetStats().texturesCreated - before),
                         benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Labels200_TextChangesEveryFrame)->Unit(benchmark::kMillisecond);

// The loop still formats each string and calls SetText, exactly as the changing variant does, so
// the difference between the two is the cost of a changed text and not of making the strings.
void BM_Labels200_TextUnchanged(benchmark::State& state) {
  LabelsFrame f;
  for (size_t i = 0; i < f.labels.size(); ++i)
    f.labels[i]->SetText(Counter(0, static_cast<int>(i)));
  f.engine->Frame();
  for (auto _ : state) {
    for (size_t i = 0; i < f.labels.size(); ++i)
      f.labels[i]->SetText(Counter(0, static_cast<int>(i)));
    f.engine->Frame();
  }
}
BENCHMARK(BM_Labels200_TextUnchanged)->Unit(benchmark::kMillisecond);

// Because Counter never repeats, each frame asks for 200 strings that have not been drawn before,
// and a cache keyed by string cannot help.
void BM_Labels200_ShapedTextChangesEveryFrame(benchmark::State& state) {
  LabelsFrame f;
  int64_t before = TextEngine::Get().GetStats().texturesCreated;
  for (auto _ : state) {
    ++f.frame;
    for (size_t i = 0; i < f.labels.size(); ++i)
      f.labels[i]->SetText("المستوى " + Counter(f.frame, static_cast<int>(i)));
    f.engine->Frame();
  }
  state.counters["textures_made_per_frame"] =
      benchmark::Counter(static_cast<double>(TextEngine::Get().GetStats().texturesCreated - before),
                         benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Labels200_ShapedTextChangesEveryFrame)->Unit(benchmark::kMillisecond);

void BM_Labels200_ShapedTextUnchanged(benchmark::State& state) {
  LabelsFrame f;
  for (size_t i = 0; i < f.labels.size(); ++i)
    f.labels[i]->SetText("المستوى " + Counter(0, static_cast<int>(i)));
  // Shapes and draws the 200 strings once before timing, so that the loop only asks for texts
  // already seen.
  f.engine->Frame();
  for (auto _ : state) {
    for (size_t i = 0; i < f.labels.size(); ++i)
      f.labels[i]->SetText("المستوى " + Counter(0, static_cast<int>(i)));
    f.engine->Frame();
  }
}
BENCHMARK(BM_Labels200_ShapedTextUnchanged)->Unit(benchmark::kMillisecond);

}  // namespace
