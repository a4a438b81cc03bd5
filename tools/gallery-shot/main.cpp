// gallery-shot [--window] OUT.png [WIDTH HEIGHT] [FRAMES] [tap X Y]...
// Renders the gallery scene offscreen and writes a screenshot; each "tap X Y" presses and
// releases at a screen point before the screenshot (frames run between the steps).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "GalleryScene.h"
#include "engine/platform/Engine.h"
#include "engine/platform/Input.h"

int main(int argc, char** argv) {
  engine::EngineOptions opt;
  opt.offscreen = true;
  if (argc >= 2 && std::string(argv[1]) == "--window") {
    // The window backend, to compare its pixels with the offscreen ones.
    opt.offscreen = false;
    ++argv;
    --argc;
  }
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: gallery-shot [--window] OUT.png [WIDTH HEIGHT] [FRAMES] [tap X Y]...\n");
    return 2;
  }
  int arg = 2;
  if (argc >= 4) {
    opt.backend.width = std::atoi(argv[2]);
    opt.backend.height = std::atoi(argv[3]);
    arg = 4;
  }
  int frames = 30;
  if (argc > arg && std::string(argv[arg]) != "tap") frames = std::atoi(argv[arg++]);
  engine::Engine e(opt);
  std::string err;
  if (!e.Start(err)) {
    std::fprintf(stderr, "%s\n", err.c_str());
    return 1;
  }
  RegisterGalleryScene(e.Scenes());
  e.Scenes().LoadScene("gallery");
  for (int i = 0; i < frames; ++i) e.Frame();
  while (arg + 2 < argc + 0 && std::string(argv[arg]) == "tap") {
    engine::Vec2 p{static_cast<float>(std::atof(argv[arg + 1])),
                   static_cast<float>(std::atof(argv[arg + 2]))};
    engine::Input::QueuePointer(0, engine::Input::PointerAction::Down, p);
    e.Frame();
    engine::Input::QueuePointer(0, engine::Input::PointerAction::Up, p);
    for (int i = 0; i < frames; ++i) e.Frame();
    arg += 3;
  }
  return e.Screenshot(argv[1]) ? 0 : 1;
}
