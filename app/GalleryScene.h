#pragma once
// The UI gallery: one screen that shows every widget of the engine's UI toolkit and a line of
// text in each language the game speaks (plus Arabic, Hebrew and Hindi), laid out like a
// finished screen of the game. `merge-epochs --scene gallery` opens it.
namespace engine {
class SceneManager;
}

void RegisterGalleryScene(engine::SceneManager& scenes);
