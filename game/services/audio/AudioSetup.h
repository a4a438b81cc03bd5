#pragma once
// Plugs the audio manager, the haptics and the epoch music into Core's start-up: Audio and Vibro
// are made in step 5.6, the audio manager is initialised in 5.7 with the settings asset's clips
// and the local settings, and the lobby music starts when the game scene has loaded (step 7).
#include "game/services/audio/EpochsMusic.h"

void InstallAudioIntoCore();

namespace AudioServices {
// The epoch music of the game (made at Audio.Init), or null before.
EpochsMusic* Music();
// Forgets the epoch music and the haptics (tests).
void Reset();
}  // namespace AudioServices
