#pragma once
// The content check of the advertising files: the advertising config, the shipped remote
// settings (they must read whole, with a rank list of pairs in rising rank order) and the remote
// settings' address (empty or https). Problems are one line each, naming the file.
#include <string>
#include <vector>

#include "game/config/TextLoader.h"

void CheckAdsContent(const TextLoader& loader, std::vector<std::string>& problems);
// Adds CheckAdsContent to the content checker.
void RegisterAdsContentCheck();
