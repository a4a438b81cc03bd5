#pragma once
// The content check of the game's sound: every clip the settings asset's audio section names,
// and every epoch track of the game scene's epoch music, must be a sound file of the content
// (.wav or .ogg); the epoch music lists each epoch of the epochs table at most once and no epoch
// the table does not have. Problems are one line each, naming the file and the JSON path.
#include <string>
#include <vector>

#include "game/config/TextLoader.h"

void CheckAudioContent(const TextLoader& loader, std::vector<std::string>& problems);
// Adds CheckAudioContent to the content checker.
void RegisterAudioContentCheck();
