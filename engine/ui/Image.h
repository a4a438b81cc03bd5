#pragma once
// A picture or a shape. With a sprite it draws the texture: Simple (stretched to the rect, or
// fitted with preserveAspect), Sliced (nine-slice: the borders keep their size while the middle
// stretches) or Filled (only fillAmount of it, growing horizontally, vertically or around the
// centre, from fillOrigin). Without a sprite it draws a shape in its colour: a rectangle, a
// rounded rectangle or a circle, with an optional vertical gradient, outline and soft shadow,
// so panels and buttons look finished without art files. Filled works for shapes too (a
// progress bar, a round timer).
#include <optional>
#include <string_view>

#include "engine/render/Shapes.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class Shape { Rectangle, RoundedRect, Circle };
  struct Shadow {
    Color color{0, 0, 0, 0};  // transparent: no shadow
    Vec2 offset{0, -10};      // canvas units, y up
    float blur = 30;
    float spread = 0;
  };

  TexturePtr sprite;
  Type type = Type::Simple;
  bool preserveAspect = false;
  // Nine-slice borders in texture pixels (left, bottom, right, top) and how many canvas units
  // one border pixel takes on screen.
  float sliceBorder[4] = {0, 0, 0, 0};
  float sliceScale = 1;

  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;

  Shape shape = Shape::Rectangle;
  float cornerRadius = 0;            // canvas units
  std::optional<Color> gradientTop;  // the colour at the top; `color` is the bottom
  float outlineWidth = 0;
  Color outlineColor = Color::White();
  Shadow shadow;

  // A picture by reference ("emoji:🐣" or a PNG resource path), through the texture cache.
  void SetPicture(std::string_view reference);
  // The sprite's size in texture pixels.
  Vec2 PreferredSize(float widthHint) const override;
  void Draw(const UIDrawContext& ctx) override;
  // The rect the picture fills inside `rect` (preserveAspect fits it).
  RectF PictureRect(RectF rect) const;
};

}  // namespace engine
