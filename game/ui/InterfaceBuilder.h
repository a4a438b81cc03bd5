#pragma once
// Builds the interface of the Preload scene: the root canvas (design resolution 1080 x 1920,
// fitted to any screen from 9:21 to 3:4) with the window manager UICore on it, and under it
// every window listed in the scene data "Scenes/Preload", in that order, each with its canvas
// group, its animator and the three show clips, its flags from the data, its view, and the
// popup sounds where the data asks for them. Every window starts hidden.
//
// The scene's Core slot "preloadUI" then finds the UICore, pre-initialises it and sets state
// Loading (see UIStartup.h).
#include "game/ui/WindowEntry.h"

namespace engine {
class Node;
}
class UICore;

// Builds the interface from the scene data of the content; a missing or broken scene data file
// throws std::runtime_error (start-up stops at the Preload step with its message).
UICore* BuildInterface(engine::Node& sceneRoot);
// The same from given scene data (tests build small interfaces).
UICore* BuildInterface(engine::Node& sceneRoot, const InterfaceSceneData& scene);
// Whether a window class name is one the builder knows.
bool IsKnownWindowClass(const std::string& className);
