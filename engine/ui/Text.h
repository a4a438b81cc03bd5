#pragma once
// A label. Text in any of the game's languages, emoji included, laid out inside the node's
// rect: wrapped at the rect's width (wrap), aligned by `alignment` (mirrored for a right-to-left
// paragraph when mirrorForRightToLeft is set, so one layout serves Arabic and Hebrew too),
// optionally shrunk to fit (bestFit between minSize and maxSize), with a colour and an outline.
// Sizes are canvas units. Setting the same text again does nothing; the layout and its
// textures are rebuilt only when the text, the size or the style changes.
#include <string>
#include <string_view>

#include "engine/render/TextEngine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  void SetText(std::string_view text);
  const std::string& GetText() const { return text_; }

  float fontSize = 48;
  bool bold = false;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool mirrorForRightToLeft = true;
  bool wrap = true;
  bool bestFit = false;
  float minSize = 20, maxSize = 72;
  float lineSpacing = 1.0f;
  float outlineWidth = 0;
  Color outlineColor = Color::Black();
  std::string language;  // "ja", "ko", "zh-s", "zh-t": the design of Han characters
  TextDirection direction = TextDirection::Auto;

  // The unwrapped width (or the height at widthHint when wrapping), canvas units.
  Vec2 PreferredSize(float widthHint) const override;
  void Draw(const UIDrawContext& ctx) override;

  // From the last drawn layout.
  int LineCount() const { return layout_.LineCount(); }
  float RenderedPixelSize() const { return static_cast<float>(key_.style.pixelSize); }
  Vec2 RenderedSizePixels() const { return {layout_.width, layout_.height}; }
  // How many times the layout was rebuilt (tests: an unchanged label rebuilds nothing).
  int RebuildCount() const { return rebuilds_; }

 private:
  struct Key {
    std::string text;
    TextStyle style;
    float wrapWidth = -1, boxWidth = -1;
    TextAlignH align = TextAlignH::Left;
    const void* renderer = nullptr;
    bool operator==(const Key&) const = default;
  };
  TextStyle StyleAt(float scale, int pixelSize) const;

  std::string text_;
  Key key_;
  TextLayout layout_;
  int rebuilds_ = 0;
  // The last best-fit search, so an unchanged label does not search again.
  struct FitKey {
    std::string text;
    float w = -1, h = -1, scale = 0, minSize = 0, maxSize = 0;
    bool bold = false, wrap = false;
    bool operator==(const FitKey&) const = default;
  };
  FitKey fitKey_;
  int fitSize_ = 0;
  mutable std::string measuredText_;
  mutable float measuredScale_ = 0, measuredHint_ = -2, measuredFont_ = 0;
  mutable Vec2 measured_{};
};

}  // namespace engine
