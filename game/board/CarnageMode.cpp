#include "game/board/CarnageMode.h"

#include "engine/io/Log.h"

void CarnageMode::StartCarnage() {
  engine::Log::Info("[Board] the battle mode is not available in this build");
}

void CarnageMode::StopCarnage(bool) {}
