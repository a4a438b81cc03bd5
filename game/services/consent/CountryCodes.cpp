/*
 * Cleans and checks country codes; ParseList splits at commas and passes each part through
 * Normalize, which relies on Trim.
 */
#include "game/services/consent/CountryCodes.h"

namespace country_codes {

std::string Trim(std::string_view text) {
  auto blank = [](char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
  };
  size_t from = 0, to = text.size();
  while (from < to && blank(text[from])) ++from;
  while (to > from && blank(text[to - 1])) --to;
  return std::string(text.substr(from, to - from));
}

// " DE " becomes "de", while "deu" fails on length. A single accented letter can be two bytes long
// in UTF-8, but the range test refuses it.
std::optional<std::string> Normalize(std::string_view code) {
  std::string c = Trim(code);
  if (c.size() != 2) return std::nullopt;
  for (char& ch : c) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    if (ch < 'a' || ch > 'z') return std::nullopt;
  }
  return c;
}

// Blank parts are skipped, so "at,,be," gives at and be, but one bad part refuses the whole list.
// The loop runs up to and including text.size(), where an empty last part is still a valid substr.
std::optional<std::vector<std::string>> ParseList(std::string_view text) {
  std::vector<std::string> codes;
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) comma = text.size();
    std::string_view part = text.substr(start, comma - start);
    if (!Trim(part).empty()) {
      std::optional<std::string> code = Normalize(part);
      if (!code) return std::nullopt;
      codes.push_back(*code);
    }
    start = comma + 1;
  }
  if (codes.empty()) return std::nullopt;
  return codes;
}

std::string Join(const std::vector<std::string>& codes) {
  std::string text;
  for (const std::string& c : codes) {
    if (!text.empty()) text += ',';
    text += c;
  }
  return text;
}

}  // namespace country_codes
