/*
 * Builds, combines, inverts and takes apart the matrices that place nodes, and blends colours. A
 * parent's matrix times a child's gives the child's placement in the parent's space; Inverse, then
 * RotationDegrees and Scale, lead back to local values.
 */
#include "engine/scene/Math.h"

#include <numbers>

namespace engine {

Color Color::Lerp(Color x, Color y, float t) {
  t = Clamp01(t);
  auto l = [t](uint8_t p, uint8_t q) {
    // Adding 0.5 rounds to nearest before the cast cuts the fraction: 0 to 255 at t = 0.5 gives
    // 127.5, stored as 128.
    return static_cast<uint8_t>(static_cast<float>(p) + (static_cast<float>(q) - p) * t + 0.5f);
  };
  return {l(x.r, y.r), l(x.g, y.g), l(x.b, y.b), l(x.a, y.a)};
}

Affine2D Affine2D::TRS(Vec2 t, float rotationDegrees, Vec2 s) {
  float r = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
  // Most nodes are not turned; the sine of a zero keeps its sign, as std::sin would.
  float cs = 1, sn = r;
  if (r != 0) {
    cs = std::cos(r);
    sn = std::sin(r);
  }
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Affine2D Affine2D::operator*(const Affine2D& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2D Affine2D::Inverse() const {
  float det = a * d - b * c;
  // A scale of 0 on an axis makes the determinant 0; the identity is returned instead of dividing
  // by it.
  if (det == 0) return {};
  float id = 1.0f / det;
  Affine2D r{d * id, -b * id, -c * id, a * id, 0, 0};
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

float Affine2D::RotationDegrees() const {
  return std::atan2(b, a) * 180.0f / std::numbers::pi_v<float>;
}

Vec2 Affine2D::Scale() const {
  float sx = std::sqrt(a * a + b * b);
  float det = a * d - b * c;
  // The determinant's sign goes to y: a scale of (-1, 1) reads back as (1, -1) with a half turn.
  float sy = sx == 0 ? 0 : det / sx;
  return {sx, sy};
}

}  // namespace engine
