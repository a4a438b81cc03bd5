#pragma once
// The board's generated pictures: one background per epoch (a gradient with a few drawn
// details that tell the epochs apart: the first cells' soup, the ancient sea's light rays and
// weeds, the shore, volcanoes, clouds, meadows, jungle, a city at dusk, a neon machine grid,
// space with a ringed planet, a nebula, and the red sky of the alien invasion), the soft shadow
// under every creature, the health-bar pieces and a sparkle for the particle effects. Each is
// drawn once and cached. A PNG at the epoch's sprite path ("EpochSprites/<id>") in the content
// folder takes the place of the drawn background, so an artist's picture needs no code.
#include "engine/render/Renderer.h"

namespace board {

// Alpha of the shadow under a creature at full opacity.
inline constexpr float kShadowAlpha = 110;

// Null when there is no renderer (tests without a window or offscreen backend).
engine::TexturePtr EpochBackground(int epochId, int planetId);
engine::TexturePtr ShadowTexture();
engine::TexturePtr BarTexture();
engine::TexturePtr SparkTexture();

// The drawn background as RGBA bytes, width x height (the benchmark and tests use it).
std::vector<uint8_t> PaintEpochBackground(int epochId, int width, int height);

}  // namespace board
