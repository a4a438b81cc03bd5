#pragma once
// LocalSettings: the device's own preferences, apart from the player's progress: the frame rate,
// the language index and the sound, music and vibration switches. They live in the preference
// store (not the save file), survive the full reset of progress, and every change is stored at
// once and announced on onSettingsChanged (also when the value did not change).
//
// Keys and defaults: "FPS60" on, "LANGUAGE" 0, "MUSIC" on, "SOUND" on, "VIBRO" on. Switches are
// stored as 1 and 0; any stored value other than 1 reads as off. FPS60 sets the engine's target
// frame rate to 60, or 30 when off, at creation and whenever it is written.
#include "engine/io/Preferences.h"
#include "game/core/Event.h"

class LocalSettings {
 public:
  static constexpr const char* kFps60Key = "FPS60";
  static constexpr const char* kLanguageKey = "LANGUAGE";
  static constexpr const char* kMusicKey = "MUSIC";
  static constexpr const char* kSoundKey = "SOUND";
  static constexpr const char* kVibroKey = "VIBRO";

  // Reads the five keys and applies the frame rate.
  explicit LocalSettings(engine::Preferences& preferences);
  LocalSettings(const LocalSettings&) = delete;
  LocalSettings& operator=(const LocalSettings&) = delete;

  bool FPS60() const { return fps60_; }
  void SetFPS60(bool value);
  // Stored and read back; the game's language comes from the system language, not from this.
  int Language() const { return language_; }
  void SetLanguage(int value);
  bool Music() const { return music_; }
  void SetMusic(bool value);
  bool Sound() const { return sound_; }
  void SetSound(bool value);
  bool Vibro() const { return vibro_; }
  void SetVibro(bool value);

  // Raised after every write of a setting. A subscriber that throws is logged; the setting is
  // already stored by then.
  Event<> onSettingsChanged{"onSettingsChanged"};

 private:
  bool ReadSwitch(const char* key) const;
  void WriteSwitch(const char* key, bool value, bool& held);
  static void ApplyFrameRate(bool fps60);

  engine::Preferences& preferences_;
  bool fps60_ = true;
  int language_ = 0;
  bool music_ = true;
  bool sound_ = true;
  bool vibro_ = true;
};
