#pragma once
// The game's languages. The numbers are fixed: they are stored and sent as they are, so a new
// language gets a new number and no value is ever reused.
#include <cstdint>
#include <string_view>

enum class PseudoLanguage : int32_t {
  Unknown = 0,
  English = 1,
  Russian = 2,
  SpanishLAT = 3,
  SpanishUA = 4,
  PortugueseEU = 5,
  PortugueseBR = 6,
  French = 7,
  German = 8,
  Japanese = 9,
  Korean = 10,
  ChineseTW = 11,
  ChineseCN = 12,
  Turkish = 13,
  Thai = 14,
  Italian = 15,
  Indonesian = 16,
};

// The value's name as written in the code ("PortugueseEU"); "Unknown" for values outside the list.
std::string_view PseudoLanguageName(PseudoLanguage lang);
