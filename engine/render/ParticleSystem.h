#pragma once
// Particles for coins bursting out of a chest, sparkles on a merge, smoke on the board. A
// system emits continuously (emissionRate per second) and in bursts at given times of its
// cycle; each particle lives a random lifetime, starts with a random speed in a cone, falls
// with gravity, and changes colour and size over its life. Particles come from a fixed pool of
// maxParticles made once, so emitting allocates nothing.
//
// Positions are in the node's own space: world units for a system on the board (drawn through
// the main camera over the sprites) and canvas units for a system under a canvas (drawn by the
// UI in hierarchy order).
#include <cstdint>
#include <vector>

#include "engine/io/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  struct Burst {
    float time = 0;
    int count = 10;
  };
  struct ColorKey {
    float t;
    Color color;
  };
  struct FloatKey {
    float t;
    float value;
  };

  bool playOnAwake = true;
  bool looping = true;
  float duration = 2;  // seconds of one cycle
  int maxParticles = 200;
  float emissionRate = 10;
  std::vector<Burst> bursts;
  Vec2 lifetime{1.0f, 1.5f};   // min, max seconds
  Vec2 speed{100, 200};        // units per second
  Vec2 size{20, 30};           // units
  Vec2 startRotation{0, 0};    // degrees
  Vec2 angularVelocity{0, 0};  // degrees per second
  float direction = 90;        // degrees counter-clockwise from +x (90: up)
  float spread = 360;          // cone width in degrees
  float shapeRadius = 0;       // particles start anywhere in a circle of this radius
  Vec2 gravity{0, 0};          // units per second squared, y up
  float drag = 0;              // fraction of speed lost per second
  std::vector<ColorKey> colorOverLife{{0, Color::White()}, {1, Color::White().WithAlpha(0)}};
  std::vector<FloatKey> sizeOverLife{{0, 1}, {1, 1}};
  TexturePtr texture;  // nullptr: soft round dots
  bool useUnscaledTime = false;
  uint64_t seed = 0;  // 0: a random seed

  void Play();
  // Stops emitting; live particles finish their lives unless clear is set.
  void Stop(bool clear = false);
  void Emit(int count);
  void Clear();
  bool IsEmitting() const { return playing_; }
  // Still playing or with live particles.
  bool IsAlive() const { return playing_ || alive_ > 0; }
  int ParticleCount() const { return alive_; }
  float CycleTime() const { return cycleTime_; }

  // Advances the simulation (Update calls this with the frame time).
  void Simulate(float dt);
  // Draws the live particles through a transform from the node's space to screen pixels.
  void Draw(Renderer& renderer, const Affine2D& toScreen, float alpha);
  // Every enabled system not under a canvas, through the main camera.
  static void DrawWorld(Renderer& renderer);
  // Tells DrawWorld which systems another module draws (the UI sets it: those under a canvas).
  static inline bool (*drawnElsewhere)(const ParticleSystem&) = nullptr;

  static Color SampleColor(const std::vector<ColorKey>& keys, float t);
  static float SampleFloat(const std::vector<FloatKey>& keys, float t);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Particle {
    Vec2 position, velocity;
    float age, life, size, rotation, spin;
  };
  void EnsurePool();
  void Spawn(float age);

  std::vector<Particle> pool_;
  int alive_ = 0;
  bool playing_ = false;
  float cycleTime_ = 0;
  float emitDebt_ = 0;
  size_t nextBurst_ = 0;
  Random random_{1};
  std::vector<Vertex> verts_;
  std::vector<int> indices_;
};

}  // namespace engine
