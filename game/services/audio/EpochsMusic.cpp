/*
 * Turns the scene data's text into tracks and plays the one that belongs to the chosen epoch. The
 * list from Parse goes to the constructor, which indexes it by epoch id in dic_; SetEpoch and
 * Replay look the clip up there and pass it to the audio manager. SetEpoch is the one place that
 * sets current_, and Replay depends on it.
 */
#include "game/services/audio/EpochsMusic.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/io/Log.h"
#include "game/services/audio/AudioManager.h"

std::vector<EpochMusicContainer> EpochsMusic::Parse(const std::string& text,
                                                    std::vector<std::string>* problems) {
  std::vector<EpochMusicContainer> out;
  auto problem = [problems](const std::string& what) {
    if (problems) problems->push_back(what);
  };
  // With exceptions switched off, broken text comes back as a discarded value, which the next test
  // turns into a problem.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    problem("$: not a JSON object");
    return out;
  }
  auto it = doc.find("epochsMusic");
  if (it == doc.end() || !it->is_array()) {
    problem("$.epochsMusic: expected an array");
    return out;
  }
  for (size_t i = 0; i < it->size(); ++i) {
    const nlohmann::json& e = (*it)[i];
    std::string at = "$.epochsMusic[" + std::to_string(i) + "]";
    if (!e.is_object() || !e.contains("epochId") || !e["epochId"].is_number_integer() ||
        !e.contains("clip") || !e["clip"].is_string() || e["clip"].get<std::string>().empty()) {
      problem(at + ": expected an integer epochId and a clip");
      continue;
    }
    long long id = e["epochId"].get<long long>();
    // Tested before the cast: 2147483648 does not fit an int, so that entry is reported and left
    // out.
    if (id < INT32_MIN || id > INT32_MAX) {
      problem(at + ".epochId: out of range");
      continue;
    }
    out.push_back({static_cast<int>(id), e["clip"].get<std::string>()});
  }
  return out;
}

EpochsMusic::EpochsMusic(std::vector<EpochMusicContainer> epochsMusic, AudioManager* source)
    : epochsMusic_(std::move(epochsMusic)), source_(source) {
  for (const EpochMusicContainer& c : epochsMusic_) {
    // emplace leaves an existing key alone, so the first track of an epoch stays and a later one
    // only gives the warning.
    if (!dic_.emplace(c.epochId, c).second) {
      engine::Log::Warning("EpochsMusic: a second track for epoch " + std::to_string(c.epochId) +
                           " is ignored");
    }
  }
}

std::optional<std::string> EpochsMusic::ClipOf(int id) const {
  auto it = dic_.find(id);
  if (it == dic_.end()) return std::nullopt;
  return it->second.clip;
}

void EpochsMusic::SetEpoch(int id) {
  std::optional<std::string> clip = ClipOf(id);
  if (!clip) {
    // current_ keeps its old value here, so a later Replay brings back the last epoch that had a
    // track.
    engine::Log::Info("EpochsMusic: epoch " + std::to_string(id) + " has no track");
    return;
  }
  // The epoch on screen chosen again keeps its track going.
  if (current_ == id && source_ && source_->IsMusicPlaying() && source_->Music().clip == *clip)
    return;
  current_ = id;
  engine::Log::Info("EpochsMusic: epoch " + std::to_string(id) + " plays " + *clip);
  if (source_) source_->PlayTheme(*clip);
}

// Unlike SetEpoch, this does not ask whether the track is already playing. Before the first epoch
// with a track it does nothing.
void EpochsMusic::Replay() {
  if (!current_) return;
  std::optional<std::string> clip = ClipOf(*current_);
  if (clip && source_) source_->PlayTheme(*clip);
}
