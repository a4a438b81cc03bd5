/*
 * Draws a picture or a generated shape in its colour and state tint. Draw puts the soft shadow
 * down first, then either the sprite, which ends the call, or the shape, whose body and outline
 * are gathered in one mesh. Shadows and whole shapes go through DrawShape, so an unchanged mesh
 * can be copied from the shape cache, while sprites go straight to the renderer or through
 * DrawMesh.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/render/TextureCache.h"

namespace engine {
namespace {
Color Mul(Color c, float a) {
  return c.WithAlpha(a);
}
}  // namespace

void Image::SetPicture(std::string_view reference) {
  // With no current texture cache the sprite stays as it was.
  if (TextureCache* tc = TextureCache::Current()) sprite = tc->Get(reference);
}

Vec2 Image::PreferredSize(float) const {
  if (!sprite) return {-1, -1};
  return {static_cast<float>(sprite->Width()), static_cast<float>(sprite->Height())};
}

// Fits the sprite's proportions into the rect and centres it: a 200 by 100 sprite in a 300 by 300
// rect becomes 300 by 150, with 75 free below and above. Sizes of zero return the rect as it is,
// which also keeps them out of the divisions.
RectF Image::PictureRect(RectF r) const {
  if (!preserveAspect || !sprite || sprite->Width() <= 0 || sprite->Height() <= 0 || r.w <= 0 ||
      r.h <= 0)
    return r;
  float aspect = static_cast<float>(sprite->Width()) / static_cast<float>(sprite->Height());
  if (r.w / r.h > aspect) {
    float w = r.h * aspect;
    return {r.x + (r.w - w) / 2, r.y, w, r.h};
  }
  float h = r.w / aspect;
  return {r.x, r.y + (r.h - h) / 2, r.w, h};
}

void Image::Draw(const UIDrawContext& ctx) {
  Color col = EffectiveColor();
  RectF r = PictureRect(ctx.rect);
  float px = ctx.PixelSize();
  Mesh mesh;
  float radius = shape == Shape::Circle ? std::min(r.w, r.h) / 2
                                        : (shape == Shape::RoundedRect ? cornerRadius : 0);

  if (shadow.color.a > 0) {
    RectF s{r.x + shadow.offset.x - shadow.spread, r.y + shadow.offset.y - shadow.spread,
            r.w + 2 * shadow.spread, r.h + 2 * shadow.spread};
    Color sc = shadow.color;
    // The shadow fades along with the graphic's own colour.
    sc.a = static_cast<uint8_t>(sc.a * col.a / 255);
    shapes::SoftShadow(mesh, s, radius + shadow.spread, shadow.blur, sc);
    ctx.DrawShape(mesh);
    mesh.Clear();
  }

  if (sprite) {
    RectF uv{0, 0, 1, 1};
    const Affine2D& m = ctx.toScreen;
    bool axisAligned = std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f;
    if (type == Type::Simple || (type == Type::Filled && fillAmount >= 1)) {
      if (axisAligned) {
        // Straight copies scale with the renderer's filtering and keep their edges crisp.
        Vec2 a = m.Apply({r.x, r.y + r.h}), b = m.Apply({r.x + r.w, r.y});
        // Either corner can come out first on the screen, so min and fabs keep the size positive.
        // The direction lost by that is passed on through the signs of a and d.
        RectF dst{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                  std::fabs(b.y - a.y)};
        ctx.renderer.DrawTexture(*sprite, dst, nullptr, Mul(col, ctx.alpha), 0, {-1, -1},
                                 m.a<0, m.d> 0);
        return;
      }
      shapes::Quad(mesh, r, uv, col);
    } else if (type == Type::Sliced) {
      float tw = static_cast<float>(sprite->Width()), th = static_cast<float>(sprite->Height());
      float border[4], borderUv[4];
      for (int i = 0; i < 4; ++i) {
        border[i] = sliceBorder[i] * sliceScale;
        // Borders run left, bottom, right, top, so even entries are shares of the texture's width
        // and odd ones of its height. sliceScale changes only the size on screen: a 20 pixel
        // border of a 100 pixel wide sprite is 0.2 at any scale.
        borderUv[i] = sliceBorder[i] / ((i % 2 == 0) ? tw : th);
      }
      shapes::NineSlice(mesh, r, border, borderUv, uv, col);
    } else {
      shapes::Filled(mesh, r, uv, col, fillMethod, fillOrigin, fillAmount, fillClockwise);
    }
    ctx.DrawMesh(mesh, sprite.get());
    return;
  }

  Color top = gradientTop ? *gradientTop : col;
  // The gradient's own top colour has not been through EffectiveColor, so the state tint is
  // applied to it here: first the alpha, then red, green and blue.
  if (gradientTop) top = {top.r, top.g, top.b, static_cast<uint8_t>(top.a * StateTint().a / 255)};
  if (gradientTop && StateTint() != Color::White()) {
    Color t = StateTint();
    top = {static_cast<uint8_t>(top.r * t.r / 255), static_cast<uint8_t>(top.g * t.g / 255),
           static_cast<uint8_t>(top.b * t.b / 255), top.a};
  }
  // Remembers whether a clip was really pushed, because PopClip at the end has to match it for the
  // graphics drawn later.
  bool pushedClip = false;
  if (type == Type::Filled && fillAmount < 1) {
    // A wedge cannot be cut out by a clip rectangle, so a radial fill is built as geometry and
    // drawn at once.
    if (fillMethod == FillMethod::Radial360) {
      if (shape == Shape::Circle)
        shapes::Pie(mesh, r, col, fillOrigin, fillAmount, fillClockwise, px);
      else
        shapes::Filled(mesh, r, {0, 0, 1, 1}, col, fillMethod, fillOrigin, fillAmount,
                       fillClockwise);
      ctx.DrawMesh(mesh, nullptr);
      return;
    }
    if (fillAmount <= 0) return;
    // A bar keeps its rounded ends: the whole shape is drawn, clipped to the filled part.
    Mesh part;
    shapes::Filled(part, r, {0, 0, 1, 1}, col, fillMethod, fillOrigin, fillAmount, fillClockwise);
    // This quad is built only for its place: two opposite corners, mapped to the screen, give the
    // clip. Its corner is rounded down and its size up with a pixel to spare, so the fill's edge
    // is not cut short.
    if (part.vertices.size() == 4) {
      Vec2 a = ctx.toScreen.Apply(part.vertices[0].position),
           b = ctx.toScreen.Apply(part.vertices[2].position);
      ctx.renderer.PushClip({std::floor(std::min(a.x, b.x)), std::floor(std::min(a.y, b.y)),
                             std::ceil(std::fabs(b.x - a.x)) + 1,
                             std::ceil(std::fabs(b.y - a.y)) + 1});
      pushedClip = true;
    }
  }
  if (shape == Shape::Rectangle && !gradientTop) {
    shapes::Quad(mesh, r, {0, 0, 1, 1}, col);
  } else if (shape == Shape::Circle && std::fabs(r.w - r.h) > 0.5f) {
    shapes::Ellipse(mesh, r, col, px);
  } else {
    // A circle in a nearly square rect is drawn here too, its radius being half the shorter side.
    shapes::RoundedRect(mesh, r, radius, col, top, shape == Shape::Rectangle ? 0 : px);
  }
  if (outlineWidth > 0) {
    Color oc = outlineColor;
    oc.a = static_cast<uint8_t>(oc.a * StateTint().a / 255);
    shapes::RoundedRectRing(mesh, r, radius, outlineWidth, oc, px);
  }
  ctx.DrawShape(mesh);
  if (pushedClip) ctx.renderer.PopClip();
}

}  // namespace engine
