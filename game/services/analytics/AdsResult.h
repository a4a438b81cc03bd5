#pragma once
// How a shown advertisement ended. The names are sent as the "result" of "video_ads_watch".
#include "game/config/EnumNames.h"

enum class AdsResult { watched = 0, canceled = 1, clicked = 2 };

template <>
struct EnumNames<AdsResult> {
  static constexpr const char* Type = "AdsResult";
  static constexpr std::array<std::string_view, 3> Names = {"watched", "canceled", "clicked"};
};
