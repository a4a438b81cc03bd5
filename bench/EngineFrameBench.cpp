// The engine's own cost per frame with 500 sprites offscreen: the update pass (lifecycle of 500
// components) and the draw pass (sorting and drawing 500 sprites) measured separately, next to a
// peer that draws the same 500 textures straight through the renderer without the engine.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/platform/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

class Wanderer : public Component {
 public:
  float phase = 0;

 protected:
  void Update() override {
    phase += Time::DeltaTime();
    Vec3 p = GetNode().LocalPosition();
    GetNode().SetLocalPosition({p.x + 0.01f * std::sin(phase), p.y + 0.01f * std::cos(phase), p.z});
  }
};

// Each benchmark builds its own world and tears it down, so that sprites of another benchmark's
// world (the sprite list is global) never stand in this one's frame.
struct World {
  std::unique_ptr<Engine> engine;
  std::vector<TexturePtr> textures;
  World() {
    EngineOptions o;
    o.offscreen = true;
    o.drawOffscreenFrames = true;
    engine = std::make_unique<Engine>(o);
    std::string err;
    engine->Start(err);
    Node* cam = engine->Scenes().CreateNode("Camera");
    cam->AddComponent<Camera>()->orthographicSize = 8;
    const char* pics[] = {"🦠", "🐟", "🦎", "🦖", "🐒", "🧑", "🤖", "🌌"};
    for (int i = 0; i < 500; ++i) {
      Node* n = engine->Scenes().CreateNode("s" + std::to_string(i));
      n->SetLocalPosition({-4.0f + static_cast<float>(i % 20) * 0.4f,
                           -7.0f + static_cast<float>(i / 20) * 0.55f, 0});
      n->SetLocalScale(0.5f);
      auto* s = n->AddComponent<SpriteRenderer>();
      s->texture = engine->Textures().Get(std::string("emoji:") + pics[i % 8]);
      textures.push_back(s->texture);
      s->sortingOrder = i % 7;
      n->AddComponent<Wanderer>()->phase = static_cast<float>(i);
    }
    engine->Frame();
  }
};

void BM_Frame500_Update(benchmark::State& state) {
  World w;
  SceneManager& s = w.engine->Scenes();
  for (auto _ : state) {
    Time::Advance(1.0 / 60);
    s.RunStarts();
    s.RunUpdate();
    s.RunLateUpdate();
    s.EndOfFrame();
  }
}
BENCHMARK(BM_Frame500_Update);

void BM_Frame500_Draw(benchmark::State& state) {
  World w;
  Renderer& r = w.engine->GetRenderer();
  Camera* cam = Camera::Main();
  for (auto _ : state) {
    r.ResetStats();
    r.Clear(cam->backgroundColor);
    SpriteRenderer::DrawAll(r, *cam);
  }
  state.counters["draw_calls"] = r.DrawCalls();
}
BENCHMARK(BM_Frame500_Draw)->Unit(benchmark::kMillisecond);

// The peer: the same 500 textured quads straight through the renderer, nothing sorted or
// transformed. The difference to BM_Frame500_Draw is the engine's own drawing overhead.
void BM_Frame500_Draw_RawRenderer(benchmark::State& state) {
  World w;
  Renderer& r = w.engine->GetRenderer();
  for (auto _ : state) {
    r.Clear(Color::Black());
    for (size_t i = 0; i < w.textures.size(); ++i)
      r.DrawTexture(*w.textures[i], {static_cast<float>(i % 20) * 27.0f,
                                           static_cast<float>(i / 20) * 38.0f, 34, 32});
  }
}
BENCHMARK(BM_Frame500_Draw_RawRenderer)->Unit(benchmark::kMillisecond);

}  // namespace
