/*
 * Measures text for layout and draws it as textured quads. The text engine works in pixels while
 * rects are in canvas units, so sizes are multiplied by the canvas scale on the way in and divided
 * on the way out. Measuring, best fit and layout each keep their last inputs and result, and run
 * again when those inputs differ. Draw then turns the cached quads into vertices, batched by
 * texture.
 */
#include "engine/ui/Text.h"

#include <cmath>
#include <unordered_map>

#include "engine/ui/UISystem.h"

namespace engine {
namespace {
// Relies on TextAnchor listing three columns per row: MiddleRight is 5, and 5 % 3 = 2 gives Right.
TextAlignH HAlign(TextAnchor a) {
  switch (static_cast<int>(a) % 3) {
    case 0:
      return TextAlignH::Left;
    case 1:
      return TextAlignH::Center;
    default:
      return TextAlignH::Right;
  }
}
float VAlign(TextAnchor a) {
  // The row becomes the share of spare height above the text: 0, 0.5 or 1.
  return static_cast<float>(static_cast<int>(a) / 3) / 2;
}
}  // namespace

void Text::SetText(std::string_view text) {
  if (text == text_) return;
  text_.assign(text);
}

TextStyle Text::StyleAt(float scale, int pixelSize) const {
  TextStyle st;
  st.pixelSize = pixelSize;
  st.bold = bold;
  // A wanted outline is at least one pixel, so a thin one does not vanish on small screens.
  st.outline =
      outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth * scale))) : 0;
  st.lineSpacing = lineSpacing;
  st.language = language;
  st.direction = direction;
  return st;
}

Vec2 Text::PreferredSize(float widthHint) const {
  float scale = UISystem::CurrentCanvasScale();
  if (scale <= 0) scale = 1;
  if (measuredText_ == text_ && measuredScale_ == scale && measuredHint_ == widthHint &&
      measuredFont_ == fontSize)
    return measured_;
  int px = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
  TextStyle st = StyleAt(scale, px);
  // A hint of zero or less, such as the -1 from MinSize, measures without wrapping.
  float wrapPx = wrap && widthHint > 0 ? widthHint * scale : 0;
  TextLayout l = TextEngine::Get().Measure(text_, st, {wrapPx, 0, TextAlignH::Left});
  // The width is rounded up to a whole pixel before scaling back, so the text fits its own
  // preferred width: 100.2 pixels at scale 2 becomes 50.5 units. Empty text still takes one line's
  // height.
  measured_ = {std::ceil(l.width) / scale, (l.LineCount() == 0 ? l.lineHeight : l.height) / scale};
  measuredText_ = text_;
  measuredScale_ = scale;
  measuredHint_ = widthHint;
  measuredFont_ = fontSize;
  return measured_;
}

void Text::Draw(const UIDrawContext& ctx) {
  if (text_.empty()) return;
  float scale = ctx.canvasScale > 0 ? ctx.canvasScale : 1;
  RectF r = ctx.rect;
  float boxW = r.w * scale, boxH = r.h * scale;
  int px = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
  if (bestFit) {
    // The size search runs only when one of these values changes, as it would be costly to repeat
    // each frame.
    FitKey fk{text_, boxW, boxH, scale, minSize, maxSize, bold, wrap};
    if (!(fk == fitKey_)) {
      fitKey_ = fk;
      fitSize_ = TextEngine::Get().BestFitSize(
          text_, StyleAt(scale, px), std::max(1, static_cast<int>(minSize * scale)),
          std::max(1, static_cast<int>(maxSize * scale)), boxW, boxH, wrap);
    }
    px = fitSize_;
  }
  // The box width is part of the key even without wrapping, because alignment depends on it. The
  // renderer is included since the layout is made for it.
  Key key{text_, StyleAt(scale, px), wrap ? boxW : 0, boxW, HAlign(alignment), &ctx.renderer};
  if (!(key == key_)) {
    key_ = key;
    layout_ = TextEngine::Get().Layout(ctx.renderer, text_, key.style,
                                       {key.wrapWidth, key.boxWidth, key.align});
    // The direction is known only after a first layout, so right-to-left text is laid out a second
    // time with left and right swapped. key_ keeps the unswapped alignment, so the next frame
    // still matches.
    if (mirrorForRightToLeft && layout_.firstParagraphRightToLeft &&
        key.align != TextAlignH::Center) {
      TextAlignH mirrored = key.align == TextAlignH::Left ? TextAlignH::Right : TextAlignH::Left;
      layout_ = TextEngine::Get().Layout(ctx.renderer, text_, key.style,
                                         {key.wrapWidth, key.boxWidth, mirrored});
    }
    ++rebuilds_;
  }
  if (layout_.quads.empty()) return;

  // Text 40 pixels high in a box of 100 moves down 30 for a middle alignment.
  float offY = (boxH - layout_.height) * VAlign(alignment);
  const Affine2D& m = ctx.toScreen;
  Vec2 ms = m.Scale();
  // Snapping to whole pixels keeps glyphs sharp, but only suits text drawn at its laid-out size:
  // no rotation, no scale beyond the canvas's and no mirroring. m.d is negative for upright text
  // because canvas y runs up and screen y down.
  bool snap = std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f &&
              std::fabs(std::fabs(ms.x) - scale) < 1e-3f &&
              std::fabs(std::fabs(ms.y) - scale) < 1e-3f && m.a > 0 && m.d < 0;
  Vec2 origin = m.Apply({r.x, r.y + r.h});  // the box's top left on screen
  origin = {std::round(origin.x), std::round(origin.y + offY)};
  float inv = 1.0f / scale;

  Color fill = EffectiveColor().WithAlpha(ctx.alpha);
  Color outline = outlineColor;
  // The outline fades with the text: an opaque outline over a fill alpha of 128 gets 128.
  outline.a = static_cast<uint8_t>(outline.a * fill.a / 255);
  // Glyphs with their own colours take only the opacity, not the text colour.
  Color white = Color::White().WithAlpha(ctx.alpha * EffectiveColor().a / 255.0f);

  // Shared by the texts drawn on a thread to avoid allocating per call; flush empties them, so
  // each Draw starts clean.
  thread_local std::vector<Vertex> verts;
  thread_local std::vector<int> idx;
  auto flush = [&](const Texture* t) {
    if (!idx.empty() && t)
      ctx.renderer.DrawGeometry(t, verts.data(), static_cast<int>(verts.size()), idx.data(),
                                static_cast<int>(idx.size()));
    verts.clear();
    idx.clear();
  };
  const Texture* current = nullptr;
  for (const TextQuad& q : layout_.quads) {
    // A draw call takes one texture, so the pending quads go out before switching. Quad order is
    // kept, which preserves what overlaps what.
    if (q.texture != current) {
      flush(current);
      current = q.texture;
    }
    Color c = q.outline ? outline : (q.colored ? white : fill);
    float tw = static_cast<float>(q.texture->Width()), th = static_cast<float>(q.texture->Height());
    Vec2 uv0{q.src.x / tw, q.src.y / th}, uv1{(q.src.x + q.src.w) / tw, (q.src.y + q.src.h) / th};
    Vec2 p[4];
    if (snap) {
      float x0 = origin.x + q.dst.x, y0 = origin.y + q.dst.y;
      p[0] = {x0, y0};
      p[1] = {x0 + q.dst.w, y0};
      p[2] = {x0 + q.dst.w, y0 + q.dst.h};
      p[3] = {x0, y0 + q.dst.h};
    } else {
      // Quads are in pixels from the top left, so they are scaled back to canvas units and y is
      // subtracted before the full transform applies. Nothing is rounded here, which keeps
      // rotating or scaling text moving smoothly.
      float top = r.y + r.h - offY * inv;
      auto L = [&](float x, float y) { return m.Apply({r.x + x * inv, top - y * inv}); };
      p[0] = L(q.dst.x, q.dst.y);
      p[1] = L(q.dst.x + q.dst.w, q.dst.y);
      p[2] = L(q.dst.x + q.dst.w, q.dst.y + q.dst.h);
      p[3] = L(q.dst.x, q.dst.y + q.dst.h);
    }
    int base = static_cast<int>(verts.size());
    verts.push_back({p[0], c, {uv0.x, uv0.y}});
    verts.push_back({p[1], c, {uv1.x, uv0.y}});
    verts.push_back({p[2], c, {uv1.x, uv1.y}});
    verts.push_back({p[3], c, {uv0.x, uv1.y}});
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  // The last texture's quads are still pending after the loop.
  flush(current);
}

}  // namespace engine
