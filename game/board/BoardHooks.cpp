#include "game/board/BoardHooks.h"

#include <map>

#include "engine/audio/Audio.h"

BoardHooks& BoardHooks::Get() {
  static BoardHooks hooks;
  return hooks;
}

void BoardHooks::Reset() {
  Get() = BoardHooks{};
}

void BoardHooks::CallPlayUI(UISoundType type) const {
  if (PlayUI) {
    PlayUI(type);
    return;
  }
  CallPlayClip(EnumName(type));
}

void BoardHooks::CallPlayClip(const std::string& soundType) const {
  engine::Audio& audio = engine::Audio::Default();
  if (!audio.IsOpen()) return;
  // Clips are loaded once; a missing sound file stays an empty clip and plays nothing.
  static std::map<std::string, engine::AudioClipPtr> clips;
  auto it = clips.find(soundType);
  if (it == clips.end()) it = clips.emplace(soundType, audio.LoadClip("Sounds/" + soundType)).first;
  if (it->second) audio.Play(it->second);
}
