/*
 * Decodes to code points before reversing, so the bytes of one letter stay together.
 */
#include "game/services/consent/TextRtlConverter.h"

#include <algorithm>

#include "engine/render/UnicodeText.h"

std::string TextRtlConverter::SwitchRTL(std::string_view text) {
  std::u32string cps = engine::unicode::Decode(text);
  std::reverse(cps.begin(), cps.end());
  return engine::unicode::Encode(cps);
}
