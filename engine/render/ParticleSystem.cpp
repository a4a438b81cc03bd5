/*
 * Spawns, ages, moves and draws particles held in a fixed pool. The living ones fill the front of
 * the pool, up to alive_: Spawn takes the next slot and Simulate fills the gap of a dead one with
 * the last, so their order is not stable. Each frame Update steps the simulation, which first
 * moves what lives and then emits if playing. DrawWorld goes through the shared registry of
 * enabled systems and draws them with the main camera.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
constexpr float kDeg = 3.14159265358979f / 180;

std::vector<ParticleSystem*>& Registry() {
  static std::vector<ParticleSystem*> r;
  return r;
}
}  // namespace

// Keys must be in ascending t; outside their range the nearest end holds. Between keys at 0.2 and
// 0.6, t = 0.3 blends a quarter of the way. Two keys at the same t make a sudden step.
Color ParticleSystem::SampleColor(const std::vector<ColorKey>& k, float t) {
  if (k.empty()) return Color::White();
  if (t <= k.front().t) return k.front().color;
  for (size_t i = 1; i < k.size(); ++i)
    if (t <= k[i].t) {
      float span = k[i].t - k[i - 1].t;
      return Color::Lerp(k[i - 1].color, k[i].color, span > 0 ? (t - k[i - 1].t) / span : 1);
    }
  return k.back().color;
}

float ParticleSystem::SampleFloat(const std::vector<FloatKey>& k, float t) {
  // No keys means a factor of 1, which leaves the particle's size as it is.
  if (k.empty()) return 1;
  if (t <= k.front().t) return k.front().value;
  for (size_t i = 1; i < k.size(); ++i)
    if (t <= k[i].t) {
      float span = k[i].t - k[i - 1].t;
      return Lerp(k[i - 1].value, k[i].value, span > 0 ? (t - k[i - 1].t) / span : 1);
    }
  return k.back().value;
}

void ParticleSystem::EnsurePool() {
  // The limit may change while running, so this is called before spawning or stepping. Zero or
  // less still gives one slot.
  int n = std::max(1, maxParticles);
  if (static_cast<int>(pool_.size()) != n) {
    pool_.assign(static_cast<size_t>(n), Particle{});
    alive_ = std::min(alive_, n);
  }
}

void ParticleSystem::Awake() {
  // A seed other than zero makes the random sequence repeatable; zero takes a fresh one from the
  // shared generator.
  random_.Seed(seed ? seed : Random::Shared().NextU64());
  EnsurePool();
  if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
  Registry().push_back(this);
}
void ParticleSystem::OnDisable() {
  std::erase(Registry(), this);
}

// Restarts the emission cycle but leaves living particles alone; call Clear first for an empty
// start.
void ParticleSystem::Play() {
  EnsurePool();
  playing_ = true;
  cycleTime_ = 0;
  emitDebt_ = 0;
  nextBurst_ = 0;
}

void ParticleSystem::Stop(bool clear) {
  // Without clear, living particles finish their lives, because Simulate moves them before it
  // looks at this flag.
  playing_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() {
  alive_ = 0;
}

void ParticleSystem::Spawn(float age) {
  // With the pool full, new particles are dropped and the living ones are kept.
  if (alive_ >= static_cast<int>(pool_.size())) return;
  // The slot may still hold a dead particle's values, so a field added to Particle must be set
  // here too.
  Particle& p = pool_[static_cast<size_t>(alive_++)];
  float angle = (direction + random_.Range(-spread / 2, spread / 2)) * kDeg;
  float sp = random_.Range(speed.x, speed.y);
  Vec2 start{0, 0};
  if (shapeRadius > 0) {
    // The square root spreads the starts evenly over the disc: a quarter of them fall within half
    // the radius, which is a quarter of the area. Without it they would crowd the centre.
    float a = random_.Range(0.0f, 360.0f) * kDeg, r = shapeRadius * std::sqrt(random_.Value());
    start = {std::cos(a) * r, std::sin(a) * r};
  }
  p.position = start;
  p.velocity = {std::cos(angle) * sp, std::sin(angle) * sp};
  p.age = age;
  // Draw divides by the life, so it must stay above zero.
  p.life = std::max(0.01f, random_.Range(lifetime.x, lifetime.y));
  p.size = random_.Range(size.x, size.y);
  p.rotation = random_.Range(startRotation.x, startRotation.y);
  p.spin = random_.Range(angularVelocity.x, angularVelocity.y);
}

void ParticleSystem::Emit(int count) {
  EnsurePool();
  for (int i = 0; i < count; ++i) Spawn(0);
}

void ParticleSystem::Update() {
  Simulate(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  EnsurePool();
  // Age and move; dead particles are swapped out so the live ones stay at the front.
  float keep = drag > 0 ? std::max(0.0f, 1 - drag * dt) : 1;
  for (int i = 0; i < alive_;) {
    Particle& p = pool_[static_cast<size_t>(i)];
    p.age += dt;
    if (p.age >= p.life) {
      // The particle moved in has not been stepped yet, so i stays where it is and the loop takes
      // this slot again.
      p = pool_[static_cast<size_t>(--alive_)];
      continue;
    }
    p.velocity += gravity * dt;
    // Drag 2 over 0.1 s keeps 0.8 of the velocity; the factor stops at 0, so a long step cannot
    // turn a particle round.
    p.velocity = p.velocity * keep;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
    ++i;
  }
  if (!playing_) return;
  float before = cycleTime_;
  cycleTime_ += dt;
  // nextBurst_ counts in time order, while the bursts may be listed in any order; sorting a copy
  // leaves that list untouched.
  std::vector<Burst> sorted = bursts;
  std::sort(sorted.begin(), sorted.end(),
            [](const Burst& a, const Burst& b) { return a.time < b.time; });
  // A step from 0.48 to 0.52 fires a burst set at 0.5, and its particles start with age 0.02.
  while (nextBurst_ < sorted.size() && sorted[nextBurst_].time <= cycleTime_) {
    // Particles born during the frame are as old as the time since their moment.
    if (sorted[nextBurst_].time >= before || before == 0)
      for (int k = 0; k < sorted[nextBurst_].count; ++k)
        Spawn(cycleTime_ - sorted[nextBurst_].time);
    ++nextBurst_;
  }
  // The fraction left over carries to the next step: 30 a second at 60 steps a second owes 0.5
  // each time, so one particle comes every second step.
  emitDebt_ += emissionRate * dt;
  int n = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(n);
  // Ages are spread over the step so that a steady stream does not pulse: 4 particles in 0.02 s
  // start at 0, 0.005, 0.01 and 0.015.
  for (int k = 0; k < n; ++k) Spawn(dt * static_cast<float>(k) / static_cast<float>(n));
  if (cycleTime_ >= duration) {
    if (looping) {
      // With duration 1, a time of 1.03 wraps to 0.03, and bursts set before 0.03 fire at once in
      // the new cycle. The lower limit keeps a zero duration out of fmod.
      cycleTime_ = std::fmod(cycleTime_, std::max(0.001f, duration));
      nextBurst_ = 0;
      while (nextBurst_ < sorted.size() && sorted[nextBurst_].time < cycleTime_) {
        for (int k = 0; k < sorted[nextBurst_].count; ++k)
          Spawn(cycleTime_ - sorted[nextBurst_].time);
        ++nextBurst_;
      }
    } else {
      playing_ = false;
    }
  }
}

void ParticleSystem::Draw(Renderer& r, const Affine2D& m, float alpha) {
  if (alive_ == 0) return;
  verts_.clear();
  indices_.clear();
  for (int i = 0; i < alive_; ++i) {
    const Particle& p = pool_[static_cast<size_t>(i)];
    float t = p.age / p.life;
    Color c = SampleColor(colorOverLife, t).WithAlpha(alpha);
    float half = p.size * SampleFloat(sizeOverLife, t) / 2;
    if (half <= 0 || c.a == 0) continue;
    int base = static_cast<int>(verts_.size());
    if (texture) {
      float cr = std::cos(p.rotation * kDeg), sr = std::sin(p.rotation * kDeg);
      Vec2 ax{cr * half, sr * half}, ay{-sr * half, cr * half};
      Vec2 corners[4] = {p.position - ax - ay, p.position + ax - ay, p.position + ax + ay,
                         p.position - ax + ay};
      // Local y points up while the picture's rows run down, so the lower corners take v = 1.
      Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
      for (int k = 0; k < 4; ++k) verts_.push_back({m.Apply(corners[k]), c, uvs[k]});
      for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
    } else {
      // A soft dot: a solid core and a ring that fades out.
      constexpr int kSeg = 10;
      verts_.push_back({m.Apply(p.position), c, {0, 0}});
      for (int ring = 0; ring < 2; ++ring)
        for (int k = 0; k < kSeg; ++k) {
          float a = 2 * 3.14159265f * static_cast<float>(k) / kSeg;
          float rad = ring == 0 ? half * 0.55f : half;
          Vec2 q{p.position.x + std::cos(a) * rad, p.position.y + std::sin(a) * rad};
          verts_.push_back({m.Apply(q), ring == 0 ? c.WithAlpha(0.8f) : c.WithAlpha(0), {0, 0}});
        }
      // Each dot has 21 vertices: the centre, 10 on the inner ring and 10 on the outer, where a +
      // kSeg lies at the same angle as a. Each segment adds one core triangle and two for the
      // fading band; the modulo joins the last segment to the first.
      for (int k = 0; k < kSeg; ++k) {
        int a = base + 1 + k, b = base + 1 + (k + 1) % kSeg;
        indices_.insert(indices_.end(), {base, a, b, a, a + kSeg, b + kSeg, a, b + kSeg, b});
      }
    }
  }
  if (!indices_.empty())
    r.DrawGeometry(texture.get(), verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                   static_cast<int>(indices_.size()));
}

void ParticleSystem::DrawWorld(Renderer& r) {
  Camera* cam = Camera::Main();
  if (!cam) return;
  // The camera's mapping is linear plus an offset, so the images of the origin and the two unit
  // axes describe it fully. At 108 pixels per unit the axes become (108, 0) and (0, -108).
  Vec3 o = cam->WorldToScreenPoint({0, 0, 0});
  Vec3 ex = cam->WorldToScreenPoint({1, 0, 0}) - o, ey = cam->WorldToScreenPoint({0, 1, 0}) - o;
  Affine2D camM{ex.x, ex.y, ey.x, ey.y, o.x, o.y};
  for (ParticleSystem* ps : Registry()) {
    if ((drawnElsewhere && drawnElsewhere(*ps)) || !ps->GetNode().ActiveInHierarchy()) continue;
    // Particles live in their node's space, so moving the node carries along those already in
    // flight.
    ps->Draw(r, camM * ps->GetNode().WorldMatrix(), 1);
  }
}

}  // namespace engine
