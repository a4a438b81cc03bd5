#pragma once
// Geometry for the pictures the UI draws without art: rounded rectangles (filled, with an
// optional vertical gradient, or as an outline ring), circles, soft shadows, and the quads of
// pictures: plain, nine-sliced, and filled by an amount (horizontally, vertically or radially
// around the centre). Everything is built into a Mesh in the caller's units with y up; the
// caller maps the vertices to the screen. Edges get a feather ring fading to transparent, so
// shapes look smooth on the software renderer too.
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  void Clear() {
    vertices.clear();
    indices.clear();
  }
  // Signed area of the triangles (positive when counter-clockwise); tests use it.
  float Area() const;
};

enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where the fill starts. Horizontal: Left 0, Right 1. Vertical: Bottom 0, Top 1.
// Radial360: Bottom 0, Right 1, Top 2, Left 3.
using FillOrigin = int;

namespace shapes {

// rect: x, y is the bottom left (y up). radius is clamped to half the shorter side.
// feather: the width of the fading edge (about one screen pixel in the caller's units).
void RoundedRect(Mesh& m, RectF rect, float radius, Color bottom, Color top, float feather);
void RoundedRectRing(Mesh& m, RectF rect, float radius, float width, Color color, float feather);
void Ellipse(Mesh& m, RectF rect, Color color, float feather);
// A shadow under a rounded rectangle: full colour inside, fading out over `blur`.
void SoftShadow(Mesh& m, RectF rect, float radius, float blur, Color color);

// A textured quad; uv is the part of the texture (0..1, v down as textures are stored).
void Quad(Mesh& m, RectF rect, RectF uv, Color color);
// Nine-slice: border (left, bottom, right, top) in the caller's units on screen and borderUv
// the same borders as fractions of the texture.
void NineSlice(Mesh& m, RectF rect, const float border[4], const float borderUv[4], RectF uv,
               Color color);
// The part of a quad shown for a fill amount 0..1.
void Filled(Mesh& m, RectF rect, RectF uv, Color color, FillMethod method, FillOrigin origin,
            float amount, bool clockwise);
// A radial fill clipped to the ellipse inside rect (a pie), for round progress pictures.
void Pie(Mesh& m, RectF rect, Color color, FillOrigin origin, float amount, bool clockwise,
         float feather);

}  // namespace shapes
}  // namespace engine
