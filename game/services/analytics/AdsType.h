#pragma once
// The two kinds of advertisement the game shows. Their names are what analytics reports as
// "ad_type", so the spelling is wire text.
//
// The advertising layer includes this header (it lives here because the analytics manager is
// the receiver of every ad event and the ad layer already depends on it, never the reverse).
#include "game/config/EnumNames.h"

enum class AdsType { interstitial = 0, rewarded = 1 };

template <>
struct EnumNames<AdsType> {
  static constexpr const char* Type = "AdsType";
  static constexpr std::array<std::string_view, 2> Names = {"interstitial", "rewarded"};
};
