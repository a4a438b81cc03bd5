/*
 * Provides the by-value arithmetic on which node placement, depth and tinting rest. Vec2 holds
 * flat positions and scales, while Vec3 adds a depth that takes no part in the matrix work.
 * Affine2D maps local points to world points, and its products nest one space inside another. The
 * types hold plain numbers and share no state.
 */
#pragma once
// Small value types shared by the whole engine: vectors, colours, rectangles and the 2D affine
// transform that nodes compose from their parents.
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  // Compares exactly, without a tolerance, so two results of different calculations may differ in
  // the last bit and be unequal.
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 can be passed where a Vec3 is expected; the depth is then 0.
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 XY() const { return {x, y}; }
  // t is not clamped: 1.5 goes half the distance beyond b. Color::Lerp, in contrast, limits t to
  // 0..1.
  static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

struct Color {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr Color() = default;
  constexpr Color(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  // 0xRRGGBB or 0xRRGGBBAA written as a number.
  static constexpr Color Hex(uint32_t rgb, uint8_t alpha = 255) {
    return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
            static_cast<uint8_t>(rgb), alpha};
  }
  // Replaces the alpha by a fraction of the present one, so repeated calls multiply: 200 with 0.5
  // gives 100, and again 50.
  constexpr Color WithAlpha(float a01) const {
    float v = a01 < 0 ? 0 : (a01 > 1 ? 1 : a01);
    return {r, g, b, static_cast<uint8_t>(a * v + 0.5f)};
  }
  static Color Lerp(Color a, Color b, float t);
  static constexpr Color White() { return {255, 255, 255, 255}; }
  static constexpr Color Black() { return {0, 0, 0, 255}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct RectF {
  float x = 0, y = 0, w = 0, h = 0;
  // The left and top-value edges follow a half-open rule: x = 0, w = 10 contains 0 but not 10, so
  // of two adjoining rectangles just one claims the shared edge. A width or height of 0 contains
  // nothing.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  constexpr bool operator==(const RectF&) const = default;
};

// A 2D affine transform: world = M * local, with the column vectors (a, b), (c, d), (tx, ty).
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  static Affine2D TRS(Vec2 t, float rotationDegrees, Vec2 s);
  // The right operand is applied first, so a parent's matrix belongs on the left of its child's.
  Affine2D operator*(const Affine2D& o) const;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Leaves out the translation, for directions and offsets rather than points.
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2D Inverse() const;
  float RotationDegrees() const;
  Vec2 Scale() const;
};

inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace engine
