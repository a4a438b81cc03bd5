#pragma once
// A scene that shows the engine working on its own: creatures to drag about, a button that
// answers with a sound and a bounce, and text.
#include "engine/scene/SceneManager.h"

void RegisterDemoScene(engine::SceneManager& scenes);
