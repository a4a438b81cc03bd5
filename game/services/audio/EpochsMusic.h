#pragma once
// EpochsMusic: the board's music follows the epoch on screen. The game scene's data
// ("Scenes/EpochsMusic") lists one track per epoch; when the selected epoch changes, its track
// starts from the beginning on the music source of the audio manager, so it follows the music
// switch and the ad mute like any music (the epoch already playing goes on). The lobby music
// plays while the map is open, and the epoch's track comes back with the board. An epoch without a
// track leaves the music playing as it is; a second track for the same epoch is ignored (the first
// one listed plays), and the content checker names it.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/services/audio/EpochMusicContainer.h"

class AudioManager;

class EpochsMusic {
 public:
  static constexpr const char* ResourcePath = "Scenes/EpochsMusic";

  // The tracks of the scene data's text; problems (bad JSON, an entry without an id or a clip)
  // go into `problems` with the path they are at, and such entries are left out.
  static std::vector<EpochMusicContainer> Parse(const std::string& text,
                                                std::vector<std::string>* problems);

  EpochsMusic(std::vector<EpochMusicContainer> epochsMusic, AudioManager* source);

  void SetEpoch(int id);
  // Starts the current epoch's track again (back from the map, whose music is the lobby's).
  void Replay();
  std::optional<std::string> ClipOf(int id) const;
  // The epoch whose track plays, or nothing.
  std::optional<int> CurrentEpoch() const { return current_; }

 private:
  std::vector<EpochMusicContainer> epochsMusic_;
  std::map<int, EpochMusicContainer> dic_;
  AudioManager* source_;
  std::optional<int> current_;
};
