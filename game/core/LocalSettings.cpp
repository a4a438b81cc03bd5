/*
 * Holds each setting twice, in the preference store and in a member. The getters use the member,
 * so the store is read only during construction. Setters write the store, then the member, and
 * raise the event last, so a subscriber finds the new value in both.
 */
#include "game/core/LocalSettings.h"

#include "engine/time/Time.h"

LocalSettings::LocalSettings(engine::Preferences& preferences) : preferences_(preferences) {
  fps60_ = ReadSwitch(kFps60Key);
  language_ = preferences_.GetInt(kLanguageKey, 0);
  music_ = ReadSwitch(kMusicKey);
  sound_ = ReadSwitch(kSoundKey);
  vibro_ = ReadSwitch(kVibroKey);
  ApplyFrameRate(fps60_);
}

bool LocalSettings::ReadSwitch(const char* key) const {
  // A missing key falls back to 1 and reads as on; a stored 0 or 2 reads as off.
  return preferences_.GetInt(key, 1) == 1;
}

void LocalSettings::WriteSwitch(const char* key, bool value, bool& held) {
  preferences_.SetInt(key, value ? 1 : 0);
  held = value;
}

void LocalSettings::ApplyFrameRate(bool fps60) {
  engine::Time::SetTargetFrameRate(fps60 ? 60 : 30);
}

void LocalSettings::SetFPS60(bool value) {
  WriteSwitch(kFps60Key, value, fps60_);
  ApplyFrameRate(value);
  onSettingsChanged.TryRaise();
}

void LocalSettings::SetLanguage(int value) {
  preferences_.SetInt(kLanguageKey, value);
  language_ = value;
  onSettingsChanged.TryRaise();
}

void LocalSettings::SetMusic(bool value) {
  WriteSwitch(kMusicKey, value, music_);
  onSettingsChanged.TryRaise();
}

void LocalSettings::SetSound(bool value) {
  WriteSwitch(kSoundKey, value, sound_);
  onSettingsChanged.TryRaise();
}

void LocalSettings::SetVibro(bool value) {
  WriteSwitch(kVibroKey, value, vibro_);
  onSettingsChanged.TryRaise();
}
