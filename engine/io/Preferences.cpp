/*
 * Keeps a map of ints and strings in step with one JSON file. Each read or change first goes
 * through EnsureLoaded, which fills the map at first use and again when the folder's root
 * generation differs from the one last loaded. A change updates the map, sets dirty_ and writes
 * the whole file through Save. dirty_ stays set until the file has been replaced, so a failed
 * write is tried again by the next setter or delete, even one that changes nothing.
 */
#include "engine/io/Preferences.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/io/Log.h"

namespace engine {

Preferences::Preferences(DataFolder& folder, std::string fileName)
    : folder_(folder), fileName_(std::move(fileName)) {}

// Created on the first call; the file itself is not read until a value is asked for or set.
Preferences& Preferences::Default() {
  static Preferences preferences(DataFolder::Default());
  return preferences;
}

void Preferences::EnsureLoaded() const {
  if (!loaded_ || loadedGeneration_ != folder_.RootGeneration()) Load();
}

void Preferences::Reload() {
  loaded_ = false;
  dirty_ = false;
  EnsureLoaded();
}

void Preferences::Load() const {
  values_.clear();
  // Set before the read, so a missing or broken file counts as loaded and is not read, and warned
  // about, again on every access.
  loaded_ = true;
  loadedGeneration_ = folder_.RootGeneration();

  ReadResult file = folder_.Read(fileName_);
  if (!file) {
    if (!file.notFound) {
      Log::Warning("Preferences: could not read them, starting empty: " + file.error);
    }
    return;
  }
  // With exceptions off, a syntax error gives a discarded value, which is not an object either, so
  // the one check below covers both cases.
  nlohmann::json doc = nlohmann::json::parse(file.content, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) {
    Log::Warning("Preferences: \"" + folder_.PathOf(fileName_).string() +
                 "\" is not a JSON object, starting with empty preferences");
    return;
  }
  int skipped = 0;
  for (auto& [key, value] : doc.items()) {
    if (value.is_number_integer()) {
      // The parser holds non-negative integers as unsigned, and reading a huge one as int64_t
      // would wrap, so each sign gets its own test. 3000000000 is above 2147483647 and is skipped;
      // -5 takes the signed branch and fits.
      bool fits = value.is_number_unsigned()
                      ? value.get<uint64_t>() <= uint64_t{std::numeric_limits<int>::max()}
                      : value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                            value.get<int64_t>() <= std::numeric_limits<int>::max();
      if (fits) {
        values_.emplace(key, static_cast<int>(value.get<int64_t>()));
        continue;
      }
    } else if (value.is_string()) {
      values_.emplace(key, value.get<std::string>());
      continue;
    }
    ++skipped;
  }
  if (skipped > 0) {
    Log::Warning("Preferences: skipped " + std::to_string(skipped) +
                 " entries that are neither 32-bit ints nor strings");
  }
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
  EnsureLoaded();
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // get_if gives null when the key holds a string, which leads to the default instead of an
  // exception.
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
  EnsureLoaded();
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string(defaultValue);
}

bool Preferences::HasKey(std::string_view key) const {
  EnsureLoaded();
  return values_.find(key) != values_.end();
}

size_t Preferences::Count() const {
  EnsureLoaded();
  return values_.size();
}

void Preferences::SetInt(std::string_view key, int value) {
  EnsureLoaded();
  auto it = values_.find(key);
  // Setting the same value again costs no write unless an earlier one is still owed. The
  // comparison includes the kind, so replacing the string "1" with the int 1 counts as a change.
  if (it != values_.end() && it->second == Value(value)) {
    if (dirty_) Save();
    return;
  }
  values_.insert_or_assign(std::string(key), value);
  Changed();
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  EnsureLoaded();
  auto it = values_.find(key);
  if (it != values_.end() && it->second == Value(std::string(value))) {
    if (dirty_) Save();
    return;
  }
  values_.insert_or_assign(std::string(key), std::string(value));
  Changed();
}

void Preferences::DeleteKey(std::string_view key) {
  EnsureLoaded();
  auto it = values_.find(key);
  if (it == values_.end()) {
    if (dirty_) Save();
    return;
  }
  values_.erase(it);
  Changed();
}

void Preferences::DeleteAll() {
  EnsureLoaded();
  // The empty store is written too, so the deleted keys do not return at the next load.
  values_.clear();
  Changed();
}

void Preferences::Changed() {
  dirty_ = true;
  Save();
}

bool Preferences::Save() {
  EnsureLoaded();
  // A store without changes is still written when its file does not exist, so calling Save on a
  // new store creates the file.
  if (!dirty_ && folder_.Exists(fileName_)) return true;
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value)) {
      doc[key] = *i;
    } else {
      doc[key] = std::get<std::string>(value);
    }
  }
  // Replacing invalid UTF-8 keeps dump() from throwing on bytes a caller passed in.
  std::string text = doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
  text += '\n';
  FileResult written = folder_.Write(fileName_, text);
  // The result reports replacement apart from overall success. If the file was replaced but the
  // write still counts as failed, the error is logged, yet nothing remains to be saved and Save
  // returns true.
  if (written.replaced) dirty_ = false;
  if (!written) {
    // A full disk or a read-only folder fails every write: say so once, until a write works.
    if (!failureLogged_) Log::Error("Preferences: could not save: " + written.error);
    failureLogged_ = true;
    return written.replaced;
  }
  if (failureLogged_) Log::Info("Preferences: saved again");
  failureLogged_ = false;
  return true;
}

}  // namespace engine
