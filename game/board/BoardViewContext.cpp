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

engine::Vec3 BoardViewContext::RandomPointInView() const {
  engine::Camera* cam = Camera();
  float h = cam ? cam->VisibleHeight() : 16.0f;
  float w = h / static_cast<float>(engine::Screen::Height()) *
            static_cast<float>(engine::Screen::Width());
  engine::Random& rng = board::Rng();
  float y = rng.Range(-0.25f * h, h / 3.25f);
  float d = y < 0 ? 2.5f : 4.75f;
  float x = rng.Range(-w / d, w / d);
  return {x, y, 0};
}

bool BoardViewContext::CarnageActive() const {
  return carnage && carnage->IsActive();
}

bool BoardViewContext::TapChallengeActive() const {
  return tapChallenge && tapChallenge->IsActive();
}

bool BoardViewContext::TapChallengeInProgress() const {
  return tapChallenge && tapChallenge->IsInProgress();
}
