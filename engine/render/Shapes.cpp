/*
 * Turns shapes into coloured triangles appended to the caller's Mesh, which holds vertices and a
 * flat index list read three at a time. Nothing here clears the mesh, so several shapes can share
 * one, and each function bases its indices on the vertex count it finds. Curved shapes first
 * sample an outline of points with outward normals, then move those points along the normals to
 * make solid areas and faded edges. Textured shapes place texture coordinates at the vertices
 * instead. Here y grows upwards and angles run counter-clockwise, while v grows downwards in the
 * texture.
 */
#include "engine/render/Shapes.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;

int AddVertex(Mesh& m, Vec2 p, Color c, Vec2 uv = {0, 0}) {
  m.vertices.push_back({p, c, uv});
  return static_cast<int>(m.vertices.size()) - 1;
}

void Tri(Mesh& m, int a, int b, int c) {
  m.indices.push_back(a);
  m.indices.push_back(b);
  m.indices.push_back(c);
}

// The outline of a rounded rectangle, counter-clockwise from the bottom right corner's arc,
// each point with its outward normal.
void RoundedOutline(RectF r, float radius, std::vector<Vec2>& pts, std::vector<Vec2>& normals) {
  radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) / 2);
  // About one segment per 2.5 pixels of radius: a radius of 20 gives 8 segments, so 9 points per
  // corner and 36 in all. The straight sides need no points of their own, since the last point of
  // one arc is joined to the first of the next.
  int seg = radius <= 0 ? 0 : std::clamp(static_cast<int>(radius / 2.5f), 3, 16);
  Vec2 centres[4] = {{r.x + r.w - radius, r.y + radius},
                     {r.x + r.w - radius, r.y + r.h - radius},
                     {r.x + radius, r.y + r.h - radius},
                     {r.x + radius, r.y + radius}};
  float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};
  for (int c = 0; c < 4; ++c) {
    if (seg == 0) {
      float a = starts[c] + kPi / 4;
      Vec2 n{std::cos(a), std::sin(a)};
      pts.push_back(centres[c]);
      // A square corner has a single point whose normal is lengthened to the square root of 2,
      // making it (±1, ±1). Moving it by half a pixel then shifts both adjoining edges by exactly
      // half a pixel.
      normals.push_back(n * 1.41421356f);
      continue;
    }
    for (int i = 0; i <= seg; ++i) {
      float a = starts[c] + (kPi / 2) * static_cast<float>(i) / static_cast<float>(seg);
      Vec2 n{std::cos(a), std::sin(a)};
      pts.push_back(centres[c] + n * radius);
      normals.push_back(n);
    }
  }
}

Color Mix(Color bottom, Color top, float t) {
  return Color::Lerp(bottom, top, Clamp01(t));
}

// Fans triangles from the rect's centre to the outline, so every outline point must be visible
// from there. The modulo closes the loop, and the outline must not repeat its first point at the
// end.
void FilledOutline(Mesh& m, const std::vector<Vec2>& pts, const std::vector<Vec2>& normals, RectF r,
                   Color bottom, Color top, float feather) {
  Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
  auto colorAt = [&](Vec2 p) { return Mix(bottom, top, r.h > 0 ? (p.y - r.y) / r.h : 0); };
  int c = AddVertex(m, centre, colorAt(centre));
  size_t n = pts.size();
  int first = static_cast<int>(m.vertices.size());
  float half = feather / 2;
  // The solid edge is pulled in by half the feather and the transparent one pushed out by half, so
  // a feather of 1 fades across the true outline. Both take the colour of the unmoved point, so
  // only alpha changes across the fade.
  for (size_t i = 0; i < n; ++i) AddVertex(m, pts[i] - normals[i] * half, colorAt(pts[i]));
  for (size_t i = 0; i < n; ++i) {
    int a = first + static_cast<int>(i), b = first + static_cast<int>((i + 1) % n);
    Tri(m, c, a, b);
  }
  if (feather > 0) {
    int outer = static_cast<int>(m.vertices.size());
    for (size_t i = 0; i < n; ++i)
      AddVertex(m, pts[i] + normals[i] * half, colorAt(pts[i]).WithAlpha(0));
    for (size_t i = 0; i < n; ++i) {
      int a = first + static_cast<int>(i), b = first + static_cast<int>((i + 1) % n);
      int oa = outer + static_cast<int>(i), ob = outer + static_cast<int>((i + 1) % n);
      Tri(m, a, oa, ob);
      Tri(m, a, ob, b);
    }
  }
}

// Where a ray from the rect's centre at angle a (radians, counter-clockwise from +x) leaves it.
Vec2 RayToRect(RectF r, float a) {
  Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
  float dx = std::cos(a), dy = std::sin(a);
  // A ray parallel to a pair of sides never meets them; the huge distance lets the other pair win
  // and avoids dividing by zero. In a 100 x 50 rect, angle 0 gives tx = 50 and leaves at the
  // middle of the right side.
  float tx = std::fabs(dx) > 1e-6f ? (r.w / 2) / std::fabs(dx) : 1e30f;
  float ty = std::fabs(dy) > 1e-6f ? (r.h / 2) / std::fabs(dy) : 1e30f;
  float t = std::min(tx, ty);
  return {c.x + dx * t, c.y + dy * t};
}

float OriginAngle(FillOrigin origin) {
  switch (origin) {
    case 0:
      return -kPi / 2;  // bottom
    case 1:
      return 0;  // right
    case 2:
      return kPi / 2;  // top
    default:
      return kPi;  // left
  }
}

Vec2 UvAt(RectF rect, RectF uv, Vec2 p) {
  float u = rect.w > 0 ? (p.x - rect.x) / rect.w : 0;
  float v = rect.h > 0 ? (p.y - rect.y) / rect.h : 0;
  // The flip makes the rect's bottom edge read uv.y + uv.h and its top edge uv.y.
  return {uv.x + u * uv.w, uv.y + (1 - v) * uv.h};
}
}  // namespace

// Each triangle counts with its sign, positive when counter-clockwise, so opposite windings cancel
// and overlaps count twice. Indices are not checked against the vertex count.
float Mesh::Area() const {
  float a = 0;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    Vec2 p = vertices[static_cast<size_t>(indices[i])].position;
    Vec2 q = vertices[static_cast<size_t>(indices[i + 1])].position;
    Vec2 r = vertices[static_cast<size_t>(indices[i + 2])].position;
    a += ((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
  }
  return a;
}

namespace shapes {

void RoundedRect(Mesh& m, RectF r, float radius, Color bottom, Color top, float feather) {
  if (r.w <= 0 || r.h <= 0) return;
  std::vector<Vec2> pts, normals;
  RoundedOutline(r, radius, pts, normals);
  FilledOutline(m, pts, normals, r, bottom, top, feather);
}

void Ellipse(Mesh& m, RectF r, Color color, float feather) {
  if (r.w <= 0 || r.h <= 0) return;
  // A longest side of 120 pixels gives 40 segments; the limits keep small ellipses round and large
  // ones affordable.
  int seg = std::clamp(static_cast<int>(std::max(r.w, r.h) / 3), 16, 96);
  std::vector<Vec2> pts, normals;
  Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
  for (int i = 0; i < seg; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(seg);
    Vec2 p{c.x + std::cos(a) * r.w / 2, c.y + std::sin(a) * r.h / 2};
    // The true normal of an ellipse, not the direction from its centre: each component is scaled
    // by the other axis. This keeps the feather equally wide all round when the width and height
    // differ.
    Vec2 n{std::cos(a) * r.h, std::sin(a) * r.w};
    float len = n.Length();
    pts.push_back(p);
    normals.push_back(len > 0 ? n / len : Vec2{0, 0});
  }
  FilledOutline(m, pts, normals, r, color, color, feather);
}

// The band lies inward from the outline. With width 4 and feather 1 the offsets are 0.5, -0.5,
// -3.5 and -4.5, and three strips of quads join the four loops.
void RoundedRectRing(Mesh& m, RectF r, float radius, float width, Color color, float feather) {
  if (r.w <= 0 || r.h <= 0 || width <= 0) return;
  std::vector<Vec2> pts, normals;
  RoundedOutline(r, radius, pts, normals);
  size_t n = pts.size();
  float half = feather / 2;
  // Four rings: transparent outside, solid band, transparent inside.
  float offsets[4] = {half, -half, -width + half, -width - half};
  Color cols[4] = {color.WithAlpha(0), color, color, color.WithAlpha(0)};
  int base = static_cast<int>(m.vertices.size());
  for (int k = 0; k < 4; ++k)
    for (size_t i = 0; i < n; ++i) AddVertex(m, pts[i] + normals[i] * offsets[k], cols[k]);
  for (int k = 0; k < 3; ++k)
    for (size_t i = 0; i < n; ++i) {
      int a = base + k * static_cast<int>(n) + static_cast<int>(i);
      int b = base + k * static_cast<int>(n) + static_cast<int>((i + 1) % n);
      int a2 = a + static_cast<int>(n), b2 = b + static_cast<int>(n);
      Tri(m, a, b, b2);
      Tri(m, a, b2, a2);
    }
}

void SoftShadow(Mesh& m, RectF r, float radius, float blur, Color color) {
  if (r.w <= 0 || r.h <= 0 || color.a == 0) return;
  // Without this floor a negative blur would grow the core and send the rings inwards; zero
  // becomes an almost hard edge.
  blur = std::max(blur, 0.01f);
  // The solid core is inset by half the blur; rings fade out to blur/2 beyond the rect, with a
  // smoothstep falloff so the shadow has no visible band.
  RectF core{r.x + blur / 2, r.y + blur / 2, std::max(0.0f, r.w - blur),
             std::max(0.0f, r.h - blur)};
  // Less radius by the same amount as the inset keeps the corner arcs concentric with the rect's
  // own, as long as the radius is at least half the blur.
  float coreRadius = std::max(0.0f, radius - blur / 2);
  std::vector<Vec2> pts, normals;
  RoundedOutline(core, coreRadius, pts, normals);
  size_t n = pts.size();
  constexpr int kRings = 6;
  int centre = AddVertex(m, {core.x + core.w / 2, core.y + core.h / 2}, color);
  int base = static_cast<int>(m.vertices.size());
  for (int k = 0; k <= kRings; ++k) {
    float t = static_cast<float>(k) / kRings;
    // Falls from 1 at the core to 0 at the last ring. Halfway, at k = 3, it is 0.5, which is where
    // the ring meets the rect's straight sides.
    float fade = 1 - t * t * (3 - 2 * t);
    for (size_t i = 0; i < n; ++i)
      AddVertex(m, pts[i] + normals[i] * (blur * t), color.WithAlpha(fade));
  }
  for (size_t i = 0; i < n; ++i)
    Tri(m, centre, base + static_cast<int>(i), base + static_cast<int>((i + 1) % n));
  for (int k = 0; k < kRings; ++k)
    for (size_t i = 0; i < n; ++i) {
      int a = base + k * static_cast<int>(n) + static_cast<int>(i);
      int b = base + k * static_cast<int>(n) + static_cast<int>((i + 1) % n);
      Tri(m, a, b, b + static_cast<int>(n));
      Tri(m, a, b + static_cast<int>(n), a + static_cast<int>(n));
    }
}

void Quad(Mesh& m, RectF r, RectF uv, Color color) {
  int a = AddVertex(m, {r.x, r.y}, color, {uv.x, uv.y + uv.h});
  int b = AddVertex(m, {r.x + r.w, r.y}, color, {uv.x + uv.w, uv.y + uv.h});
  int c = AddVertex(m, {r.x + r.w, r.y + r.h}, color, {uv.x + uv.w, uv.y});
  int d = AddVertex(m, {r.x, r.y + r.h}, color, {uv.x, uv.y});
  Tri(m, a, b, c);
  Tri(m, a, c, d);
}

// Both border arrays run left, bottom, right, top; `border` is in the rect's units and `borderUv`
// in fractions of the uv rect.
void NineSlice(Mesh& m, RectF r, const float border[4], const float borderUv[4], RectF uv,
               Color color) {
  // Borders shrink together when the rect is smaller than they are.
  float bl = border[0], bb = border[1], br = border[2], bt = border[3];
  if (bl + br > r.w && bl + br > 0) {
    // Two borders of 20 in a width of 30 give k = 0.75, so 15 each and no middle column. The
    // texture coordinates stay as they were, so the border art is squeezed rather than cropped.
    float k = r.w / (bl + br);
    bl *= k;
    br *= k;
  }
  if (bb + bt > r.h && bb + bt > 0) {
    float k = r.h / (bb + bt);
    bb *= k;
    bt *= k;
  }
  float xs[4] = {r.x, r.x + bl, r.x + r.w - br, r.x + r.w};
  float ys[4] = {r.y, r.y + bb, r.y + r.h - bt, r.y + r.h};
  float us[4] = {uv.x, uv.x + borderUv[0] * uv.w, uv.x + uv.w - borderUv[2] * uv.w, uv.x + uv.w};
  // v runs down the texture while y runs up the screen.
  float vs[4] = {uv.y + uv.h, uv.y + uv.h - borderUv[1] * uv.h, uv.y + borderUv[3] * uv.h, uv.y};
  int base = static_cast<int>(m.vertices.size());
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) AddVertex(m, {xs[i], ys[j]}, color, {us[i], vs[j]});
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Empty cells get no triangles, but all 16 vertices are still added, as the index arithmetic
      // counts on rows of four.
      if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
      int a = base + j * 4 + i;
      Tri(m, a, a + 1, a + 5);
      Tri(m, a, a + 5, a + 4);
    }
}

void Filled(Mesh& m, RectF r, RectF uv, Color color, FillMethod method, FillOrigin origin,
            float amount, bool clockwise) {
  amount = Clamp01(amount);
  if (amount <= 0 || r.w <= 0 || r.h <= 0) return;
  if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
    RectF part = r;
    if (method == FillMethod::Horizontal) {
      part.w = r.w * amount;
      // For straight fills origin 1 is the far end, right or top, and other values start at left
      // or bottom; radial fills read the same number as a side. A quarter of a 200 wide rect from
      // the right is 50 wide and starts at r.x + 150.
      if (origin == 1) part.x = r.x + r.w - part.w;
    } else {
      part.h = r.h * amount;
      if (origin == 1) part.y = r.y + r.h - part.h;
    }
    // The texture part is cut to match, so a growing fill uncovers the picture instead of
    // stretching it. The first point is the part's top left because v runs down.
    Vec2 uv0 = UvAt(r, uv, {part.x, part.y + part.h}), uv1 = UvAt(r, uv, {part.x + part.w, part.y});
    Quad(m, part, {uv0.x, uv0.y, uv1.x - uv0.x, uv1.y - uv0.y}, color);
    return;
  }
  // Radial: a fan from the centre through the rect's boundary, with the corners it passes.
  float start = OriginAngle(origin);
  float sweep = 2 * kPi * amount * (clockwise ? -1.0f : 1.0f);
  Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
  std::vector<float> angles{start};
  float cornerAngles[4] = {std::atan2(r.h / 2, r.w / 2), std::atan2(r.h / 2, -r.w / 2),
                           std::atan2(-r.h / 2, -r.w / 2), std::atan2(-r.h / 2, r.w / 2)};
  // The sweep can leave the range atan2 returns, so each corner is also tried a full turn either
  // way. Clockwise by half from the bottom runs from -90 to -270 degrees: in a square it takes the
  // corner at -135, and the one at 135 as -225.
  for (int turn = -1; turn <= 1; ++turn)
    for (float ca : cornerAngles) {
      float a = ca + 2 * kPi * static_cast<float>(turn);
      // Position along the sweep from 0 to 1, in either direction as the signs cancel. Corners at
      // the very ends are dropped, since the start and end angles already put points there.
      float rel = (a - start) / sweep;
      if (rel > 1e-5f && rel < 1 - 1e-5f) angles.push_back(a);
    }
  angles.push_back(start + sweep);
  // Corners were gathered by turn, not in sweep order, and the fan needs them in order. The first
  // and last entries are left out of the sort because they are the fixed ends.
  std::sort(angles.begin() + 1, angles.end() - 1,
            [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
  int cv = AddVertex(m, c, color, UvAt(r, uv, c));
  int prev = -1;
  for (float a : angles) {
    Vec2 p = RayToRect(r, a);
    int v = AddVertex(m, p, color, UvAt(r, uv, p));
    // Swapping the two outer points when going clockwise keeps the triangles wound
    // counter-clockwise.
    if (prev >= 0) clockwise ? Tri(m, cv, v, prev) : Tri(m, cv, prev, v);
    prev = v;
  }
}

void Pie(Mesh& m, RectF r, Color color, FillOrigin origin, float amount, bool clockwise,
         float feather) {
  amount = Clamp01(amount);
  if (amount <= 0 || r.w <= 0 || r.h <= 0) return;
  if (amount >= 1) {
    Ellipse(m, r, color, feather);
    return;
  }
  float start = OriginAngle(origin);
  float sweep = 2 * kPi * amount * (clockwise ? -1.0f : 1.0f);
  // A full turn would take 64 segments, so a quarter pie takes 16; even a sliver gets two.
  int seg = std::max(2, static_cast<int>(std::ceil(64 * amount)));
  Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
  int cv = AddVertex(m, c, color);
  int prev = -1;
  for (int i = 0; i <= seg; ++i) {
    float a = start + sweep * static_cast<float>(i) / static_cast<float>(seg);
    // The angle is applied before scaling by width and height, so in a rect that is not square the
    // cut edges lean towards the longer axis.
    int v = AddVertex(m, {c.x + std::cos(a) * r.w / 2, c.y + std::sin(a) * r.h / 2}, color);
    if (prev >= 0) clockwise ? Tri(m, cv, v, prev) : Tri(m, cv, prev, v);
    prev = v;
  }
}

}  // namespace shapes
}  // namespace engine
