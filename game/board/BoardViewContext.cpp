/*
 * Answers the views' questions about the visible area and the two modes. Region turns camera
 * height and screen shape into a spawn band, and RandomPointInView draws from it.
 */
#include "game/board/BoardViewContext.h"

#include "engine/io/Random.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/board/BoardContext.h"
#include "game/board/CarnageMode.h"
#include "game/board/TapChallengeMode.h"

engine::Camera* BoardViewContext::Camera() const {
  return camera ? camera : engine::Camera::Main();
}

BoardViewContext::SpawnRegion BoardViewContext::Region() const {
  engine::Camera* cam = Camera();
  SpawnRegion r;
  r.visibleHeight = cam ? cam->VisibleHeight() : 16.0f;
  // A 1080 by 1920 screen with height 16 gives width 9.
  r.visibleWidth = r.visibleHeight / static_cast<float>(engine::Screen::Height()) *
                   static_cast<float>(engine::Screen::Width());
  return r;
}

engine::Vec3 BoardViewContext::RandomPointInView() const {
  const SpawnRegion r = Region();
  engine::Random& rng = board::Rng();
  // The height is drawn first because the allowed width depends on it.
  float y = rng.Range(r.MinY(), r.MaxY());
  float half = r.HalfWidthAt(y);
  float x = rng.Range(-half, half);
  return {x, y, 0};
}

// Not a pure query: CarnageMode::IsActive may end an expired battle.
bool BoardViewContext::CarnageActive() const {
  return carnage && carnage->IsActive();
}

bool BoardViewContext::TapChallengeActive() const {
  return tapChallenge && tapChallenge->IsActive();
}

bool BoardViewContext::TapChallengeInProgress() const {
  return tapChallenge && tapChallenge->IsInProgress();
}
