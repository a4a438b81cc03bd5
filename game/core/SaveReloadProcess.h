#pragma once
// SaveReloadProcess: the game starting again on a save put in place while it ran (a save
// imported from the settings, or the one from before an import restored). It stands in the
// "SaveReloadScene" scene, which the settings' save window loads in place of the current one
// once the new save is on the disk and the record in use may no longer be written. When it starts:
//   1. reads the save again (Core::Slots.reloadSave: Auth.LoadLocal(), then Player.OnChanged);
//   2. after 1 s of game time, loads "Game" directly and sets the UI state to Game, as the full
//      reset does.
// Core, its managers and the preferences survive; only the record and the scene are replaced.
#include "engine/scene/Component.h"

class SaveReloadProcess : public engine::Component {
 public:
  static constexpr float kPauseSeconds = 1.0f;

 protected:
  void Start() override;
};
