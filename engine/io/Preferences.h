#pragma once
// The device's key-value preference store: small ints and strings that belong to this device
// rather than to the player's progress (sound switches, one-time flags, time stamps). The store
// lives in one JSON file of the data folder ("preferences.json") and is written whole, atomically,
// after every change, so a crash never loses a setting that was already set.
//
// A missing file is an empty store. A broken one (not JSON, not an object) is logged as a warning
// and also gives an empty store; entries of other types (floats, lists, ints beyond 32 bits) are
// skipped with a warning. Nothing here throws or crashes on what the file holds.
//
// Ints and strings are separate kinds, as the game expects: GetInt of a key that holds a string
// gives the default, and so does GetString of a key that holds an int. Strings are UTF-8; bytes
// that are not valid UTF-8 are stored as U+FFFD.
//
// The file is read at first use and again whenever the data folder has moved (--data-dir), so
// the shared instance can be reached before the command line is read. Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/io/DataFolder.h"

namespace engine {

class Preferences {
 public:
  static constexpr const char* kFileName = "preferences.json";

  explicit Preferences(DataFolder& folder, std::string fileName = kFileName);

  // The game's store, in DataFolder::Default().
  static Preferences& Default();

  int GetInt(std::string_view key, int defaultValue = 0) const;
  void SetInt(std::string_view key, int value);
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Number of keys held.
  size_t Count() const;
  // Drops what is held and reads the file again.
  void Reload();
  // Writes the store now unless the file already holds it; true when it does. Every change
  // calls this itself; a failed write is logged and tried again at the next change.
  bool Save();

 private:
  using Value = std::variant<int, std::string>;

  void EnsureLoaded() const;
  void Load() const;
  void Changed();

  DataFolder& folder_;
  std::string fileName_;
  mutable std::map<std::string, Value, std::less<>> values_;
  mutable bool loaded_ = false;
  mutable uint64_t loadedGeneration_ = 0;
  bool dirty_ = false;
  bool failureLogged_ = false;
};

}  // namespace engine
