/*
 * Reads the settings and the epoch data through the given loader and appends what it finds to the
 * caller's list, which is never cleared here. One pass covers the settings' clips and a second the
 * epoch tracks, and both end in the same test of a clip. JSON is parsed without exceptions, so a
 * broken settings or epochs table yields no clips or ids instead of a throw.
 */
#include "game/services/audio/AudioContentCheck.h"

#include <set>

#include <nlohmann/json.hpp>

#include "game/config/ContentChecker.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/audio/EpochsMusic.h"

namespace {

// True when the clip is a sound file the mixer can take: a RIFF/WAVE or an Ogg stream.
bool Resolves(const TextLoader& loader, const std::string& clip) {
  // Uses the mapping that playback uses, so "Click" is looked up as "Sounds/Click.wav" and then
  // "Sounds/Click.ogg".
  std::string path = AudioManager::ResourcePath(clip);
  if (path.empty()) return false;
  // A .wav that loads settles the answer: with a wrong header the clip fails even if a good .ogg
  // lies beside it.
  if (std::optional<std::string> wav = loader(path + ".wav"))
    return wav->size() > 12 && wav->compare(0, 4, "RIFF") == 0 && wav->compare(8, 4, "WAVE") == 0;
  if (std::optional<std::string> ogg = loader(path + ".ogg"))
    return ogg->size() > 4 && ogg->compare(0, 4, "OggS") == 0;
  return false;
}

void CheckClip(const TextLoader& loader, const std::string& file, const std::string& at,
               const nlohmann::json& value, std::vector<std::string>& problems) {
  if (!value.is_string()) {
    problems.push_back(file + ": " + at + ": expected a clip's resource path");
    return;
  }
  const std::string clip = value.get<std::string>();
  if (!Resolves(loader, clip))
    problems.push_back(file + ": " + at + ": the clip \"" + clip +
                       "\" is not a .wav or .ogg sound of the content");
}

void CheckSettingsClips(const TextLoader& loader, std::vector<std::string>& problems) {
  const std::string file = "Data/GameSettings";
  std::optional<std::string> text = loader(file);
  if (!text) return;  // the settings' own check names a missing file
  // A parse error gives a discarded value, which is not an object, so the next test ends the pass.
  nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (!doc.is_object() || !doc.contains("Audio") || !doc["Audio"].is_object()) return;
  // Each member of the section is taken as a clip or a list of clips, so a number or a flag put
  // there is reported as a problem.
  for (const auto& [key, value] : doc["Audio"].items()) {
    const std::string at = "$.Audio." + key;
    if (value.is_array()) {
      if (value.empty() && key == "LobbyClips")
        problems.push_back(file + ": " + at + ": the lobby music needs at least one clip");
      for (size_t i = 0; i < value.size(); ++i)
        CheckClip(loader, file, at + "[" + std::to_string(i) + "]", value[i], problems);
    } else {
      CheckClip(loader, file, at, value, problems);
    }
  }
}

// An empty result means the ids are unknown, and the caller then skips the "no such epoch" test
// instead of reporting every track.
std::set<int> EpochIds(const TextLoader& loader) {
  std::set<int> ids;
  std::optional<std::string> text = loader("Data/Epochs");
  if (!text) return ids;
  nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (!doc.is_object() || !doc.contains("epochs") || !doc["epochs"].is_array()) return ids;
  for (const nlohmann::json& e : doc["epochs"])
    if (e.is_object() && e.contains("id") && e["id"].is_number_integer())
      ids.insert(e["id"].get<int>());
  return ids;
}

void CheckEpochsMusic(const TextLoader& loader, std::vector<std::string>& problems) {
  const std::string file = EpochsMusic::ResourcePath;
  std::optional<std::string> text = loader(file);
  if (!text) return;  // no epoch music: the lobby music plays throughout
  std::vector<std::string> found;
  std::vector<EpochMusicContainer> tracks = EpochsMusic::Parse(*text, &found);
  for (const std::string& p : found) problems.push_back(file + ": " + p);
  std::set<int> epochs = EpochIds(loader), seen;
  for (size_t i = 0; i < tracks.size(); ++i) {
    const EpochMusicContainer& t = tracks[i];
    const std::string at = "$.epochsMusic[" + std::to_string(i) + "]";
    // The insert fails for an id seen before: tracks for epochs 1, 2 and 1 report index 2.
    if (!seen.insert(t.epochId).second)
      problems.push_back(file + ": " + at + ".epochId: epoch " + std::to_string(t.epochId) +
                         " has a track already");
    if (!epochs.empty() && !epochs.count(t.epochId))
      problems.push_back(file + ": " + at + ".epochId: there is no epoch " +
                         std::to_string(t.epochId) + " in Data/Epochs");
    CheckClip(loader, file, at + ".clip", t.clip, problems);
  }
}

}  // namespace

void CheckAudioContent(const TextLoader& loader, std::vector<std::string>& problems) {
  CheckSettingsClips(loader, problems);
  CheckEpochsMusic(loader, problems);
}

void RegisterAudioContentCheck() {
  // The flag keeps a second call from adding the check again, which would double each problem
  // line.
  static bool registered = false;
  if (registered) return;
  registered = true;
  AddContentCheck(CheckAudioContent);
}
