#pragma once
// Hebrew in visual order: the text reversed character by character (not byte by byte), so a
// renderer that draws strictly left to right shows it reading right to left.
#include <string>
#include <string_view>

class TextRtlConverter {
 public:
  static std::string SwitchRTL(std::string_view text);
};
