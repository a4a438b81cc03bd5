#pragma once
// Something the UI draws: a picture, a shape, a text. Graphics draw in hierarchy order and are
// what touches hit: a graphic with raycastTarget set takes a touch inside its rect, and the
// pointer handlers on it or its ancestors (buttons, scroll views) receive it.
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class RectTransform;

// What a graphic needs to draw itself: the renderer, its rect, the transform from its local
// canvas units to screen pixels, the alpha of the canvas groups above, and the canvas scale.
struct UIDrawContext {
  Renderer& renderer;
  RectF rect;  // local, relative to the pivot, y up
  Affine2D toScreen;
  float alpha = 1;
  float canvasScale = 1;  // screen pixels per canvas unit, without node scales
  // Local units per screen pixel, node scales included (for feathering edges); for a shape drawn
  // at its own size and copied scaled (RestScale), per pixel of that size.
  float PixelSize() const;
  // How much node scales (an animation) enlarge an upright shape beyond its own size, when its
  // shape is drawn once at its own size and copied scaled; 1 when it is drawn at the size shown.
  float RestScale() const;
  // Maps the mesh's vertices to the screen, multiplies their alpha and draws.
  void DrawMesh(const Mesh& mesh, const Texture* texture) const;
  // As DrawMesh for an untextured shape that stays the same from frame to frame: drawn once
  // into a texture of the renderer's shape cache and copied afterwards.
  void DrawShape(const Mesh& mesh) const;
};

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  RectTransform& Rect();
  // The tint a button's state puts over the colour (multiplied).
  void SetStateTint(Color tint) { stateTint_ = tint; }
  Color StateTint() const { return stateTint_; }
  Color EffectiveColor() const;

  virtual void Draw(const UIDrawContext& ctx) = 0;
  // The size this graphic would like in canvas units, for layout groups and size fitters; a
  // negative component means "no preference". widthHint is the width it will get (or < 0).
  virtual Vec2 PreferredSize(float widthHint) const {
    (void)widthHint;
    return {-1, -1};
  }

 protected:
  void Awake() override;

 private:
  RectTransform* rect_ = nullptr;
  Color stateTint_ = Color::White();
};

}  // namespace engine
