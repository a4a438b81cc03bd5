#pragma once
// The sound kinds live with the configuration, where the board reaches them too; windows may go
// on including them from here.
#include "game/config/UISoundType.h"
