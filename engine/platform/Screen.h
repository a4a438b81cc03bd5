#pragma once
// The size of the drawing surface in pixels, kept up to date by the engine every frame.
namespace engine {

class Screen {
 public:
  static int Width() { return width_; }
  static int Height() { return height_; }
  static void Set(int width, int height) {
    width_ = width;
    height_ = height;
  }

 private:
  static inline int width_ = 540, height_ = 960;
};

}  // namespace engine
