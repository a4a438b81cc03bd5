#pragma once
// Vec3: a plain world-space point or direction, for the few number helpers that take one.

struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;
};
