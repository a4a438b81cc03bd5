/*
 * Draws the board's pictures on the CPU and hands them out as textures. A Painter holds an RGBA
 * buffer, PaintEpoch picks a scene by epoch id and layers soft shapes on it from back to front,
 * and PaintEpochBackground returns the finished bytes. EpochBackground prefers a picture from the
 * resources and paints one only when that gives nothing. The texture functions build on first use
 * and then share the stored texture. Without a current engine they return null and store nothing,
 * so a later call can still succeed.
 */
#include "game/board/BoardArt.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/io/Random.h"
#include "engine/io/Resources.h"
#include "engine/platform/Engine.h"
#include "engine/render/TextureCache.h"

namespace {

// Channels run from 0 to 255, not 0 to 1, and stay floats so that mixing keeps fractions until a
// byte is written.
struct Rgb {
  float r, g, b;
};

// Takes 0xRRGGBB: 0x1f6f78 becomes 31, 111, 120. Bits above the lowest 24 are ignored.
Rgb Hex(uint32_t v) {
  return {static_cast<float>((v >> 16) & 255), static_cast<float>((v >> 8) & 255),
          static_cast<float>(v & 255)};
}

// t is not clamped here: 0 gives a, 1 gives b, and a value outside that range would run past both
// colours.
Rgb Mix(Rgb a, Rgb b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// A painter over an RGBA buffer, y down, with alpha blending of soft shapes.
class Painter {
 public:
  // Every byte starts at 255, so the canvas is opaque white. The size is widened to size_t before
  // multiplying, so a large picture does not overflow int.
  Painter(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4, 255) {}
  int W() const { return w_; }
  int H() const { return h_; }
  // Gives out the buffer itself, so the owner can move it away. Nothing may be drawn after that,
  // because the other methods index into it.
  std::vector<uint8_t>& Pixels() { return px_; }

  // The one place where shapes reach the buffer, so clipping here lets them hang over the borders.
  // Alpha weighs the new colour against the old: 100 blended with 200 at 0.25 gives 125. The
  // fourth byte is left alone, which keeps the picture opaque.
  void Blend(int x, int y, Rgb c, float a) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || a <= 0) return;
    // Above 1 the mix would overshoot the target colour and could leave the byte range.
    a = std::min(a, 1.0f);
    uint8_t* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
    p[0] = static_cast<uint8_t>(p[0] + (c.r - p[0]) * a);
    p[1] = static_cast<uint8_t>(p[1] + (c.g - p[1]) * a);
    p[2] = static_cast<uint8_t>(p[2] + (c.b - p[2]) * a);
  }

  // Three stops from top to bottom, with a small dither against banding.
  void Gradient(Rgb top, Rgb mid, Rgb bottom) {
    // The fixed seed repeats the same dither pattern for every gradient.
    engine::Random rng(7);
    for (int y = 0; y < h_; ++y) {
      // Dividing by h_ - 1 makes the last row reach exactly 1, so the picture must be at least two
      // rows high.
      float t = static_cast<float>(y) / static_cast<float>(h_ - 1);
      // Each half gets its own 0 to 1 range: t = 0.25 is halfway from top to mid, and t = 0.5 is
      // exactly mid, so the halves join without a seam.
      Rgb c = t < 0.5f ? Mix(top, mid, t * 2) : Mix(mid, bottom, (t - 0.5f) * 2);
      for (int x = 0; x < w_; ++x) {
        // One offset serves all three channels, so the dither shifts brightness and barely touches
        // the hue.
        float d = rng.Range(-1.5f, 1.5f);
        uint8_t* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
        p[0] = Clamp(c.r + d);
        p[1] = Clamp(c.g + d);
        p[2] = Clamp(c.b + d);
        // Pixels are overwritten here, not blended, so a gradient has to come before the other
        // shapes of a scene.
        p[3] = 255;
      }
    }
  }

  // A disc whose edge fades over `soft` pixels (soft = r gives a glow).
  void Disc(float cx, float cy, float r, Rgb c, float alpha, float soft = 1.5f) {
    // Only the disc's bounding box is visited, with a pixel of margin for the truncation to int.
    // The loops then cut the box to the canvas.
    int x0 = static_cast<int>(cx - r - 1), x1 = static_cast<int>(cx + r + 1);
    int y0 = static_cast<int>(cy - r - 1), y1 = static_cast<int>(cy + r + 1);
    for (int y = std::max(0, y0); y <= std::min(h_ - 1, y1); ++y)
      for (int x = std::max(0, x0); x <= std::min(w_ - 1, x1); ++x) {
        float d = std::hypot(static_cast<float>(x) - cx, static_cast<float>(y) - cy);
        // The fade runs inward from the radius. With r = 10 and soft = 4 the disc is full up to 6
        // pixels from the centre, half at 8 and gone at 10. When soft exceeds r even the centre
        // stays below full strength, at r / soft. soft must not be zero.
        float k = std::clamp((r - d) / soft, 0.0f, 1.0f);
        Blend(x, y, c, alpha * k);
      }
  }

  void Ring(float cx, float cy, float r, float width, Rgb c, float alpha) {
    int x0 = static_cast<int>(cx - r - width - 1), x1 = static_cast<int>(cx + r + width + 1);
    int y0 = static_cast<int>(cy - r - width - 1), y1 = static_cast<int>(cy + r + width + 1);
    for (int y = std::max(0, y0); y <= std::min(h_ - 1, y1); ++y)
      for (int x = std::max(0, x0); x <= std::min(w_ - 1, x1); ++x) {
        float d = std::fabs(std::hypot(static_cast<float>(x) - cx, static_cast<float>(y) - cy) - r);
        // d is the distance from the circle's line, and coverage falls from 1 to 0 over 1.2 pixels
        // around half the width. For width 2.5 it is one half at d = 1.25 and zero from d = 1.85.
        Blend(x, y, c, alpha * std::clamp((width * 0.5f - d) / 1.2f + 0.5f, 0.0f, 1.0f));
      }
  }

  // Everything below a wavy line: base at `baseY`, two sine waves on top.
  void Hills(float baseY, float amp1, float freq1, float amp2, float freq2, float phase, Rgb c,
             float alpha = 1) {
    // The frequencies count waves across the picture, since 6.2832 is a full turn. The sines are
    // subtracted because y grows downwards, so a positive sine raises the crest. Scaling the phase
    // by 1.7 shifts the second wave differently from the first.
    for (int x = 0; x < w_; ++x) {
      float fx = static_cast<float>(x) / static_cast<float>(w_);
      float top = baseY - amp1 * std::sin(fx * freq1 * 6.2832f + phase) -
                  amp2 * std::sin(fx * freq2 * 6.2832f + phase * 1.7f);
      // The crest is smoothed by coverage: with top = 100.3, row 99 gets 0, row 100 gets 0.2 and
      // row 101 is full. The fill runs to the bottom, so a nearer hill must be drawn after a
      // farther one.
      for (int y = std::max(0, static_cast<int>(top) - 1); y < h_; ++y)
        Blend(x, y, c, alpha * std::clamp(static_cast<float>(y) - top + 0.5f, 0.0f, 1.0f));
    }
  }

  // Edges snap to whole pixels without smoothing, and the far edge is exclusive: x = 10.6 with w =
  // 5 fills columns 10 to 14.
  void Rect(float x, float y, float w, float h, Rgb c, float alpha = 1) {
    for (int yy = std::max(0, static_cast<int>(y)); yy < std::min(h_, static_cast<int>(y + h));
         ++yy)
      for (int xx = std::max(0, static_cast<int>(x)); xx < std::min(w_, static_cast<int>(x + w));
           ++xx)
        Blend(xx, yy, c, alpha);
  }

  // Soft light beams fanning down from a point above the picture.
  void Rays(float cx, float cy, int count, Rgb c, float alpha, uint64_t seed) {
    // Angles and widths are drawn once before the pixel loops, so each beam keeps its direction
    // over the whole picture.
    engine::Random rng(seed);
    std::vector<float> angles, widths;
    for (int i = 0; i < count; ++i) {
      angles.push_back(rng.Range(-0.55f, 0.55f));
      widths.push_back(rng.Range(0.03f, 0.07f));
    }
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        // With x given first, atan2 measures from straight down: 0 is below the source and
        // positive angles lean right. A source above the picture keeps the second argument
        // positive.
        float a = std::atan2(static_cast<float>(x) - cx, static_cast<float>(y) - cy);
        float fade = 1.0f - static_cast<float>(y) / static_cast<float>(h_);
        for (int i = 0; i < count; ++i) {
          float d = std::fabs(a - angles[static_cast<size_t>(i)]);
          float wv = widths[static_cast<size_t>(i)];
          // Strength is full on the beam's axis and falls to zero at wv, so halfway out it is
          // half. Overlapping beams blend one after another and brighten each other.
          if (d < wv) Blend(x, y, c, alpha * fade * (1 - d / wv));
        }
      }
  }

  // Each star takes four random numbers in a fixed order, so adding or removing a draw changes all
  // the stars after it. Radii are in pixels and do not grow with the canvas.
  void Stars(int count, uint64_t seed, float maxY, float alpha = 1) {
    engine::Random rng(seed);
    for (int i = 0; i < count; ++i) {
      float x = rng.Range(0.0f, static_cast<float>(w_));
      float y = rng.Range(0.0f, maxY);
      float r = rng.Range(0.6f, 2.2f);
      float a = rng.Range(0.35f, 1.0f) * alpha;
      Disc(x, y, r, {255, 255, 245}, a, 1.2f);
      // Only the largest stars get a faint bluish halo: a radius of 2 gives one 8 pixels wide to
      // each side, fading from its very centre.
      if (r > 1.9f) Disc(x, y, r * 4, {200, 210, 255}, a * 0.15f, r * 4);
    }
  }

  void Vignette(float strength) {
    float cx = static_cast<float>(w_) / 2, cy = static_cast<float>(h_) / 2;
    float maxD = std::hypot(cx, cy);
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        float d = std::hypot(static_cast<float>(x) - cx, static_cast<float>(y) - cy) / maxD;
        // Distance is 1 at the corners, and nothing darkens within 0.55. At 540 x 960 and strength
        // 0.55 the corners get an alpha of about 0.54, the middle of the top edge about 0.39, and
        // the middle of the side edges nothing.
        Blend(x, y, {8, 6, 20}, strength * std::max(0.0f, d - 0.55f) * 2.2f);
      }
  }

 private:
  // The clamp has to come before the cast, because converting a negative or too large float to a
  // byte is undefined.
  static uint8_t Clamp(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f)); }
  int w_, h_;
  std::vector<uint8_t> px_;
};

// Each bubble is a thin ring with a small highlight up and to the left of its centre. Sizes are in
// pixels, whatever the canvas width.
void Bubbles(Painter& p, int count, uint64_t seed, Rgb c) {
  engine::Random rng(seed);
  for (int i = 0; i < count; ++i) {
    float x = rng.Range(0.0f, static_cast<float>(p.W()));
    float y = rng.Range(0.0f, static_cast<float>(p.H()));
    float r = rng.Range(4.0f, 16.0f);
    p.Ring(x, y, r, 1.6f, c, 0.2f);
    p.Disc(x - r * 0.35f, y - r * 0.35f, r * 0.22f, {255, 255, 255}, 0.2f);
  }
}

void Cloud(Painter& p, float x, float y, float s, float alpha) {
  Rgb white{255, 255, 255};
  p.Disc(x, y, 34 * s, white, alpha, 6);
  p.Disc(x + 40 * s, y + 8 * s, 28 * s, white, alpha, 6);
  p.Disc(x - 38 * s, y + 10 * s, 24 * s, white, alpha, 6);
  p.Disc(x + 10 * s, y + 16 * s, 30 * s, white, alpha, 6);
}

// groundY is the foot of the trunk, and the crown's three discs sit above it. One flat colour
// makes the tree a silhouette that merges with ground of the same colour.
void Tree(Painter& p, float x, float groundY, float s, Rgb c) {
  p.Rect(x - 5 * s, groundY - 90 * s, 10 * s, 90 * s, c);
  p.Disc(x, groundY - 110 * s, 42 * s, c, 1, 2);
  p.Disc(x - 30 * s, groundY - 85 * s, 30 * s, c, 1, 2);
  p.Disc(x + 30 * s, groundY - 88 * s, 32 * s, c, 1, 2);
}

// Each scene starts with a gradient that fills the canvas, then adds shapes from far to near.
// Reordering the calls changes what hides what. Random details use fixed seeds, or the epoch id in
// the default scene, so a scene does not change between runs.
void PaintEpoch(Painter& p, int epochId) {
  float W = static_cast<float>(p.W()), H = static_cast<float>(p.H());
  // Positions mostly follow W and H while sizes follow u, which depends on width alone: a canvas
  // 1080 wide doubles them.
  float u = W / 540.0f;  // details are designed at 540 x 960
  switch (epochId) {
    case 1: {  // the first cells: a warm green soup with drifting cells
      p.Gradient(Hex(0x1f6f78), Hex(0x1d4e5a), Hex(0x12303b));
      engine::Random rng(11);
      for (int i = 0; i < 14; ++i) {
        float x = rng.Range(0.0f, W), y = rng.Range(0.0f, H), r = rng.Range(18.0f, 46.0f) * u;
        // A cell is three layers: a faint body, a ring at 0.8 of its radius, and a brighter core
        // set slightly off centre.
        p.Disc(x, y, r, Hex(0x7ee0b0), 0.10f, r * 0.5f);
        p.Ring(x, y, r * 0.8f, 2.5f * u, Hex(0x9ff0c8), 0.18f);
        p.Disc(x + r * 0.2f, y - r * 0.1f, r * 0.22f, Hex(0xd0ffe4), 0.22f, 3);
      }
      Bubbles(p, 14, 12, Hex(0xc8fff0));
      p.Hills(H * 0.9f, 14 * u, 2.5f, 6 * u, 7, 0.6f, Hex(0x0d2229), 0.8f);
      break;
    }
    case 2: {  // the ancient sea: light from above, weeds below
      p.Gradient(Hex(0x3fa9d6), Hex(0x1b5f9e), Hex(0x0b2a5a));
      p.Rays(W * 0.5f, -H * 0.3f, 7, Hex(0xd8f4ff), 0.16f, 21);
      Bubbles(p, 12, 22, Hex(0xe0f8ff));
      p.Hills(H * 0.86f, 30 * u, 3, 12 * u, 11, 1.3f, Hex(0x175040), 0.85f);
      p.Hills(H * 0.93f, 18 * u, 2, 8 * u, 9, 0.2f, Hex(0x0c2d3a), 1);
      break;
    }
    case 3: {  // onto land: a sunny shore
      p.Gradient(Hex(0x8fd3ff), Hex(0xffd9a8), Hex(0xe9b877));
      p.Disc(W * 0.78f, H * 0.16f, 52 * u, Hex(0xfff3b0), 0.95f, 3);
      p.Disc(W * 0.78f, H * 0.16f, 120 * u, Hex(0xfff3b0), 0.25f, 90 * u);
      // The sea reaches down to 0.48 H, lower than the deepest dip of the sand drawn next at 540 x
      // 960, so the wavy shore leaves no gap.
      p.Rect(0, H * 0.36f, W, H * 0.12f, Hex(0x3e9fd4), 0.85f);
      p.Hills(H * 0.46f, 10 * u, 1.5f, 4 * u, 6, 0.4f, Hex(0xf2cf8c), 1);
      p.Hills(H * 0.82f, 24 * u, 1.2f, 8 * u, 4, 2.0f, Hex(0xd9a865), 0.7f);
      Cloud(p, W * 0.25f, H * 0.12f, 0.9f * u, 0.8f);
      break;
    }
    case 4: {  // giant reptiles: a smoking volcano under an orange sky
      p.Gradient(Hex(0xff9a52), Hex(0xd4583b), Hex(0x4a2a25));
      p.Disc(W * 0.55f, H * 0.26f, 140 * u, Hex(0xffd08a), 0.25f, 110 * u);
      // The cone is built from strips one row high: half its width grows from 30 u at the crater
      // to nearly 230 u at the foot.
      for (int y = static_cast<int>(H * 0.2f); y < static_cast<int>(H * 0.5f); ++y) {
        float t = (static_cast<float>(y) - H * 0.2f) / (H * 0.3f);
        float half = 30 * u + t * 200 * u;
        p.Rect(W * 0.55f - half, static_cast<float>(y), half * 2, 1, Hex(0x3a1f1c));
      }
      p.Disc(W * 0.55f, H * 0.2f, 26 * u, Hex(0xffb347), 0.8f, 10 * u);
      engine::Random rng(41);
      // The smoke widens as it climbs: the first puff sits at 0.14 H with radius 26 u, the last at
      // 0.04 H with radius 66 u.
      for (int i = 0; i < 6; ++i)
        p.Disc(W * 0.55f + rng.Range(-30.0f, 50.0f) * u, H * (0.14f - 0.02f * i), (26 + 8 * i) * u,
               Hex(0x5a4a4a), 0.35f, 12 * u);
      p.Hills(H * 0.55f, 22 * u, 1.6f, 10 * u, 5, 0.9f, Hex(0x5b3a2a), 1);
      p.Hills(H * 0.9f, 16 * u, 2.2f, 6 * u, 8, 2.4f, Hex(0x2f6b35), 0.8f);
      break;
    }
    case 5: {  // feathers: a wide sky with clouds over blue mountains
      p.Gradient(Hex(0x5ab8ff), Hex(0xa8dcff), Hex(0xe8f6ff));
      // Two mountain ranges go far to near, the paler one first, so the darker range covers its
      // foot.
      p.Hills(H * 0.52f, 80 * u, 1.3f, 30 * u, 3.1f, 0.3f, Hex(0x8fb2d8), 1);
      p.Hills(H * 0.6f, 50 * u, 1.8f, 20 * u, 4.3f, 1.8f, Hex(0x6f93bd), 1);
      p.Hills(H * 0.8f, 18 * u, 1.5f, 8 * u, 5, 0.8f, Hex(0x9fd07a), 0.9f);
      Cloud(p, W * 0.2f, H * 0.12f, 1.1f * u, 0.9f);
      Cloud(p, W * 0.75f, H * 0.22f, 0.8f * u, 0.85f);
      Cloud(p, W * 0.5f, H * 0.36f, 0.6f * u, 0.7f);
      break;
    }
    case 6: {  // mammals: rolling meadows
      p.Gradient(Hex(0x7fd0ff), Hex(0xcdeec0), Hex(0x7cc45d));
      p.Disc(W * 0.2f, H * 0.12f, 44 * u, Hex(0xfff6c0), 0.95f, 3);
      p.Disc(W * 0.2f, H * 0.12f, 110 * u, Hex(0xfff6c0), 0.25f, 80 * u);
      p.Hills(H * 0.42f, 30 * u, 1.1f, 12 * u, 2.7f, 0.5f, Hex(0x9ad27a), 1);
      p.Hills(H * 0.55f, 26 * u, 1.4f, 10 * u, 3.3f, 2.2f, Hex(0x7fc062), 1);
      p.Hills(H * 0.75f, 20 * u, 1.0f, 8 * u, 4.1f, 4.0f, Hex(0x69ad4f), 1);
      Cloud(p, W * 0.7f, H * 0.1f, 0.7f * u, 0.85f);
      break;
    }
    case 7: {  // primates: layered jungle
      p.Gradient(Hex(0xbfe8a0), Hex(0x4f9c4a), Hex(0x1f4d2a));
      engine::Random rng(71);
      // Layers go from back to front: the ground drops from 0.4 H to 0.52 H and 0.64 H, while the
      // trees grow from 0.9 to 1.25 and 1.6 and darken.
      for (int layer = 0; layer < 3; ++layer) {
        Rgb c = layer == 0 ? Hex(0x6cab5c) : layer == 1 ? Hex(0x3f7e3f) : Hex(0x24562c);
        float ground = H * (0.4f + 0.12f * static_cast<float>(layer));
        for (int i = 0; i < 5; ++i)
          Tree(p, rng.Range(0.0f, W), ground, (0.9f + 0.35f * static_cast<float>(layer)) * u, c);
        // Ground in the trees' own colour joins the trunks into one mass and covers whatever the
        // layer behind drew below this line.
        p.Hills(ground, 8 * u, 2, 4 * u, 7, static_cast<float>(layer), c, 1);
      }
      p.Rays(W * 0.3f, -H * 0.2f, 5, Hex(0xf4ffd8), 0.1f, 72);
      break;
    }
    case 8: {  // people: a town at dusk
      p.Gradient(Hex(0x3b2c6b), Hex(0xe0766a), Hex(0xf7c38a));
      p.Disc(W * 0.5f, H * 0.45f, 70 * u, Hex(0xffe0a0), 0.9f, 3);
      p.Disc(W * 0.5f, H * 0.45f, 170 * u, Hex(0xffc08a), 0.25f, 120 * u);
      engine::Random rng(81);
      float x = 0;
      // Houses are placed side by side until the width is used up. Each is at least 34 u wide, so
      // the loop ends, and the painter clips the last one at the right edge.
      while (x < W) {
        float bw = rng.Range(34.0f, 70.0f) * u, bh = rng.Range(60.0f, 210.0f) * u;
        float top = H * 0.55f - bh;
        p.Rect(x, top, bw - 3 * u, H * 0.55f - top + 2, Hex(0x2a1f45));
        // Each window slot takes one random number, lit or not, from the generator that also sizes
        // the houses. Changing the window spacing therefore reshapes every later house.
        for (float wy = top + 10 * u; wy < H * 0.55f - 12 * u; wy += 18 * u)
          for (float wx = x + 7 * u; wx < x + bw - 14 * u; wx += 14 * u)
            if (rng.Value() < 0.45f) p.Rect(wx, wy, 6 * u, 8 * u, Hex(0xffd27a), 0.9f);
        x += bw;
      }
      // Drawn after the houses, so it covers the two pixels by which they reach below the ground
      // line.
      p.Rect(0, H * 0.55f, W, H * 0.45f, Hex(0x6a5a78), 1);
      p.Hills(H * 0.7f, 10 * u, 1, 4 * u, 3, 0.3f, Hex(0x7c8a5a), 1);
      break;
    }
    case 9: {  // machines: a neon grid
      p.Gradient(Hex(0x0b0f2e), Hex(0x24125a), Hex(0x3a0f4f));
      float horizon = H * 0.42f;
      for (int i = -12; i <= 12; ++i) {
        float bx = W * 0.5f + static_cast<float>(i) * 70 * u;
        for (int y = static_cast<int>(horizon); y < p.H(); ++y) {
          float t = (static_cast<float>(y) - horizon) / (H - horizon);
          float xx = W * 0.5f + (bx - W * 0.5f) * t * 2.2f;
          p.Blend(static_cast<int>(xx), y, Hex(0xff4fd8), 0.55f * t + 0.1f);
          // A fainter second pixel thickens the line towards the viewer and vanishes at the
          // horizon, where t is 0.
          p.Blend(static_cast<int>(xx) + 1, y, Hex(0xff4fd8), 0.3f * t);
        }
      }
      for (int k = 1; k < 14; ++k) {
        // Squaring k spaces the rows in perspective: the first lies at 0.005 of the way down, the
        // last at 169 / 196, about 0.86, with gaps widening towards the viewer.
        float t = static_cast<float>(k * k) / 196.0f;
        p.Rect(0, horizon + t * (H - horizon), W, 2, Hex(0x4fd8ff), 0.35f + 0.4f * t);
      }
      p.Disc(W * 0.5f, horizon - 60 * u, 90 * u, Hex(0xffb04f), 0.85f, 3);
      // Bars in the gradient's middle colour cross the sun from its centre down, 5 u high every 14
      // u, and read as slits in the disc.
      for (int s = 0; s < 6; ++s)
        p.Rect(W * 0.5f - 95 * u, horizon - 60 * u + static_cast<float>(s) * 14 * u, 190 * u, 5 * u,
               Hex(0x24125a), 1);
      p.Stars(60, 91, horizon - 100 * u, 0.7f);
      break;
    }
    case 10: {  // cosmic life: deep space and a ringed planet
      p.Gradient(Hex(0x050816), Hex(0x101c45), Hex(0x1b0f3a));
      p.Stars(260, 101, H);
      p.Disc(W * 0.3f, H * 0.2f, 150 * u, Hex(0x4f6bff), 0.2f, 150 * u);
      p.Disc(W * 0.72f, H * 0.18f, 60 * u, Hex(0xf0a860), 1, 2);
      // A darker disc shifted down and to the right shades the planet and leaves its upper left
      // edge lit.
      p.Disc(W * 0.72f + 14 * u, H * 0.18f + 10 * u, 60 * u, Hex(0xb86d3a), 0.45f, 40 * u);
      // The ring is a flat ellipse with half axes 130 and 8. Keeping e between 0.55 and 1 leaves
      // it hollow, and skipping the upper half where x is within 58 makes it pass behind the
      // planet of radius 60. The x / 6 term tilts it, lifting the right end by 21 and lowering the
      // left by as much.
      for (int y = -8; y <= 8; ++y)
        for (int x = -130; x <= 130; ++x) {
          float e = std::pow(static_cast<float>(x) / 130.0f, 2) +
                    std::pow(static_cast<float>(y) / 8.0f, 2);
          if (e <= 1 && e > 0.55f && !(y < 0 && std::abs(x) < 58))
            p.Blend(static_cast<int>(W * 0.72f + static_cast<float>(x) * u),
                    static_cast<int>(H * 0.18f + static_cast<float>(y - x / 6) * u), Hex(0xffe2b0),
                    0.8f);
        }
      break;
    }
    case 11: {  // the final form: a glowing nebula
      p.Gradient(Hex(0x1a0630), Hex(0x4a0f5e), Hex(0x120420));
      engine::Random rng(111);
      // Three colours take turns over nine large clouds. Radii start at 90 u with a fade of 150 u,
      // so the smallest reach only 0.6 of their alpha at the centre.
      for (int i = 0; i < 9; ++i) {
        Rgb c = i % 3 == 0 ? Hex(0xff5fd1) : i % 3 == 1 ? Hex(0x6f7bff) : Hex(0x5fffe0);
        p.Disc(rng.Range(0.0f, W), rng.Range(0.0f, H), rng.Range(90.0f, 200.0f) * u, c, 0.16f,
               150 * u);
      }
      p.Stars(220, 112, H);
      break;
    }
    case 101: {  // the alien invasion: a red world under a crowded sky
      p.Gradient(Hex(0x190a24), Hex(0x6b1a2e), Hex(0xc0452f));
      p.Stars(150, 1011, H * 0.5f);
      p.Disc(W * 0.24f, H * 0.14f, 140 * u, Hex(0x9cff6a), 0.2f, 100 * u);
      p.Disc(W * 0.24f, H * 0.14f, 60 * u, Hex(0x9cff6a), 0.95f, 3);
      p.Disc(W * 0.24f + 18 * u, H * 0.14f + 10 * u, 52 * u, Hex(0x3f8a3a), 0.45f, 30 * u);
      p.Disc(W * 0.24f - 20 * u, H * 0.14f - 14 * u, 11 * u, Hex(0x6fcc4a), 0.8f, 3);
      p.Disc(W * 0.24f + 14 * u, H * 0.14f + 22 * u, 8 * u, Hex(0x5fb83f), 0.8f, 3);
      p.Hills(H * 0.5f, 26 * u, 1.7f, 10 * u, 4.2f, 0.7f, Hex(0x8a2f2a), 1);
      p.Hills(H * 0.62f, 14 * u, 2.4f, 6 * u, 6.2f, 2.1f, Hex(0xa8432f), 1);
      engine::Random rng(1012);
      for (int i = 0; i < 9; ++i) {
        float x = rng.Range(0.0f, W), y = rng.Range(H * 0.66f, H * 0.96f),
              r = rng.Range(16.0f, 40.0f) * u;
        p.Disc(x, y, r, Hex(0x6d2320), 0.55f, 4);
        // The lighter floor is smaller and shifted up and to the right, which leaves a dark
        // crescent at the crater's lower left.
        p.Disc(x + r * 0.15f, y - r * 0.12f, r * 0.8f, Hex(0xc2553a), 0.5f, 4);
      }
      break;
    }
    default: {  // an epoch without its own picture: a calm gradient with a soft light
      // The seed comes from the id, so such epochs differ in where the light and stars fall, yet
      // each keeps its own picture.
      engine::Random rng(static_cast<uint64_t>(epochId) * 977);
      Rgb a = Hex(0x2b3a7a), b = Hex(0x5a4f9a), c = Hex(0x1b2340);
      p.Gradient(a, b, c);
      p.Disc(rng.Range(0.0f, W), H * 0.2f, 160 * u, Hex(0xffffff), 0.12f, 140 * u);
      p.Stars(80, static_cast<uint64_t>(epochId), H * 0.6f, 0.6f);
      break;
    }
  }
  // Comes last so that it darkens the corners of the finished scene, whichever case drew it.
  p.Vignette(0.55f);
}

// Asked for at each use rather than stored, and null when no engine is current. The caller does
// not own the result.
engine::Renderer* CurrentRenderer() {
  engine::Engine* e = engine::Engine::Current();
  return e ? &e->GetRenderer() : nullptr;
}

}  // namespace

namespace board {

// Needs no engine or renderer. The result holds width x height x 4 bytes, rows from the top.
std::vector<uint8_t> PaintEpochBackground(int epochId, int width, int height) {
  Painter p(width, height);
  PaintEpoch(p, epochId);
  // Pixels() returns a reference, so without the move the whole buffer would be copied. The
  // painter is local and not used again.
  return std::move(p.Pixels());
}

// The pictures the board makes are kept for the rest of the program and never destroyed at exit:
// by then the engine has closed the renderer and SDL has freed their textures with it, so
// destroying them again read freed memory (and could crash the closing game).
engine::TexturePtr EpochBackground(int epochId, int /*planetId*/) {
  // Keyed by epoch alone, so every planet shares the picture of the same epoch id.
  static auto& cache = *new std::map<int, engine::TexturePtr>();
  auto it = cache.find(epochId);
  if (it != cache.end()) return it->second;
  engine::TexturePtr texture;
  std::string path = "EpochSprites/" + std::to_string(epochId);
  // If there is no such resource, no texture cache, or the load gives null, the pointer stays
  // empty and the painted picture takes over.
  if (engine::Resources::Default().Exists(path) && engine::TextureCache::Current())
    texture = engine::TextureCache::Current()->Png(path);
  if (!texture) {
    engine::Renderer* r = CurrentRenderer();
    // Returning before the cache is written lets a later call, made once a renderer exists, try
    // again.
    if (!r) return nullptr;
    // At this size u is 1, so details come out exactly as designed.
    std::vector<uint8_t> px = PaintEpochBackground(epochId, 540, 960);
    texture = r->CreateTexture(540, 960, px.data());
  }
  cache[epochId] = texture;
  return texture;
}

// A soft dark ellipse: the colour is constant and the shape lives only in the alpha.
engine::TexturePtr ShadowTexture() {
  static auto& texture = *new engine::TexturePtr();
  if (texture) return texture;
  engine::Renderer* r = CurrentRenderer();
  if (!r) return nullptr;
  const int w = 128, h = 48;
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Adding 0.5 measures from the pixel's centre, which keeps the shape symmetric. Dividing by
      // the half size turns the ellipse into a unit circle: column 0 of 128 is at -0.992.
      float dx = (static_cast<float>(x) + 0.5f - w / 2.0f) / (w / 2.0f);
      float dy = (static_cast<float>(y) + 0.5f - h / 2.0f) / (h / 2.0f);
      float d = std::sqrt(dx * dx + dy * dy);
      float a = std::clamp(1.0f - d, 0.0f, 1.0f);
      uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = 10, p[1] = 8, p[2] = 24;
      // This smooth curve is flat at both ends, so the shadow has no visible rim: a = 0.5 gives
      // 127. a is already within 0 to 1, so the byte cannot overflow.
      p[3] = static_cast<uint8_t>(255 * a * a * (3 - 2 * a));
    }
  texture = r->CreateTexture(w, h, px.data());
  return texture;
}

engine::TexturePtr BarTexture() {
  static auto& texture = *new engine::TexturePtr();
  if (texture) return texture;
  engine::Renderer* r = CurrentRenderer();
  if (!r) return nullptr;
  const int w = 96, h = 16;
  // Must stay at or below half the height, or the clamp bounds for cy would cross.
  const float radius = 7.5f;
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 255);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // cx and cy are the nearest point of the bar's inner core, so the distance to it rounds the
      // ends. Pixel (0, 0) is about 9.9 away and transparent, while in the middle columns the top
      // row is 7 away and still opaque.
      float cx = std::clamp(static_cast<float>(x) + 0.5f, radius, w - radius);
      float cy = std::clamp(static_cast<float>(y) + 0.5f, radius, h - radius);
      float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
      float a = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
      // A light top half gives the bar a little shine.
      float shine = y < h / 2 ? 1.0f : 0.82f;
      uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
      // White above and a grey of 209 below.
      p[0] = p[1] = p[2] = static_cast<uint8_t>(255 * shine);
      p[3] = static_cast<uint8_t>(255 * a);
    }
  texture = r->CreateTexture(w, h, px.data());
  return texture;
}

engine::TexturePtr SparkTexture() {
  static auto& texture = *new engine::TexturePtr();
  if (texture) return texture;
  engine::Renderer* r = CurrentRenderer();
  if (!r) return nullptr;
  const int s = 32;
  std::vector<uint8_t> px(static_cast<size_t>(s) * s * 4, 255);
  for (int y = 0; y < s; ++y)
    for (int x = 0; x < s; ++x) {
      // The absolute values fold the four quarters into one, so the product used for the star is
      // never negative.
      float dx = std::fabs(static_cast<float>(x) + 0.5f - s / 2.0f) / (s / 2.0f);
      float dy = std::fabs(static_cast<float>(y) + 0.5f - s / 2.0f) / (s / 2.0f);
      // The product is almost zero along the axes and grows quickly off them, which leaves four
      // thin arms: at (0.3, 0.3) it alone takes away 0.9, and the star is gone.
      float star = std::max(0.0f, 1.0f - (dx * dy * 10 + std::sqrt(dx * dx + dy * dy)));
      float glow = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy)) * 0.5f;
      // Only alpha is written, so the spark stays white. The squared glow fills in between the
      // arms, about 21 of 255 at (0.3, 0.3), and the cap keeps the bright centre within a byte.
      px[(static_cast<size_t>(y) * s + x) * 4 + 3] =
          static_cast<uint8_t>(255 * std::min(1.0f, star + glow * glow));
    }
  texture = r->CreateTexture(s, s, px.data());
  return texture;
}

}  // namespace board
