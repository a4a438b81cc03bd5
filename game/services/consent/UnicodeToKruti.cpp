/*
 * Rewrites Devanagari as the font's characters in passes whose order matters. Quotes are paired
 * first, then letters with a nukta become single code points, so that the short i can step back
 * over a cluster two places at a time. The reph moves next, and the table comes last, because both
 * moves look for Unicode letters and signs that the table replaces. The "f" and "Z" they insert
 * are not keys of the table and pass through it unchanged.
 */
#include "game/services/consent/UnicodeToKruti.h"

#include <utility>
#include <vector>

#include "engine/render/UnicodeText.h"

namespace {

constexpr char32_t kVirama = 0x094D;
constexpr char32_t kNukta = 0x093C;
constexpr char32_t kShortI = 0x093F;

// Unicode clusters and their Kruti Dev 010 spelling, applied in this order.
const std::vector<std::pair<std::u32string, std::u32string>>& Table() {
  // Later entries also see what earlier ones wrote, so the order guards more than clusters. The
  // hyphen becomes "&" before the full stop becomes "-"; the other way round, a full stop would
  // end up as "&". Likewise "क्ष" has to come before "क्", which would otherwise take its first
  // half.
  static const std::vector<std::pair<std::u32string, std::u32string>> table = {
      {U"‘", U"^"},   {U"’", U"*"},   {U"“", U"Þ"},    {U"”", U"ß"},   {U"(", U"¼"},
      {U")", U"½"},   {U"{", U"¿"},   {U"}", U"À"},    {U"=", U"¾"},   {U"।", U"A"},
      {U"?", U"\\"},  {U"-", U"&"},   {U"µ", U"&"},    {U"॰", U"Œ"},   {U",", U"]"},
      {U".", U"-"},   {U"् ", U"~ "},  {U"०", U"å"},    {U"१", U"ƒ"},   {U"२", U"„"},
      {U"३", U"…"},   {U"४", U"†"},   {U"५", U"‡"},    {U"६", U"ˆ"},   {U"७", U"‰"},
      {U"८", U"Š"},   {U"९", U"‹"},   {U"x", U"Û"},    {U"फ़्", U"¶"},   {U"क़", U"d"},
      {U"ख़", U"[k"},  {U"ग़", U"x"},   {U"ज़्", U"T"},    {U"ज़", U"t"},   {U"ड़", U"M+"},
      {U"ढ़", U"<+"},  {U"फ़", U"Q"},   {U"य़", U";"},    {U"ऱ", U"j"},   {U"ऩ", U"u"},
      {U"त्त्", U"Ù"},  {U"त्त", U"Ùk"}, {U"क्त", U"Dr"},  {U"दृ", U"–"},   {U"कृ", U"—"},
      {U"ह्न", U"à"},  {U"ह्य", U"á"},  {U"हृ", U"â"},    {U"ह्म", U"ã"},  {U"ह्र", U"ºz"},
      {U"ह्", U"º"},   {U"द्द", U"í"},  {U"क्ष्", U"{"},   {U"क्ष", U"{k"}, {U"त्र्", U"«"},
      {U"त्र", U"="},  {U"ज्ञ", U"K"},  {U"छ्य", U"Nî"},  {U"ट्य", U"Vî"}, {U"ठ्य", U"Bî"},
      {U"ड्य", U"Mî"}, {U"ढ्य", U"<î"}, {U"द्य", U"|"},   {U"द्व", U"}"},  {U"श्र", U"J"},
      {U"ट्र", U"Vª"}, {U"ड्र", U"Mª"}, {U"ढ्र", U"<ªª"}, {U"छ्र", U"Nª"}, {U"क्र", U"Ø"},
      {U"फ्र", U"Ý"},  {U"द्र", U"æ"},  {U"प्र", U"ç"},   {U"ग्र", U"xz"}, {U"रु", U"#"},
      {U"रू", U":"},   {U"्र", U"z"},   {U"ओ", U"vks"},  {U"औ", U"vkS"}, {U"आ", U"vk"},
      {U"अ", U"v"},   {U"ई", U"bZ"},  {U"इ", U"b"},    {U"उ", U"m"},   {U"ऊ", U"Å"},
      {U"ऐ", U",s"},  {U"ए", U","},   {U"ऋ", U"_"},    {U"क्", U"D"},   {U"क", U"d"},
      {U"ख्", U"["},   {U"ख", U"[k"},  {U"ग्", U"X"},    {U"ग", U"x"},   {U"घ्", U"?"},
      {U"घ", U"?k"},  {U"ङ", U"³"},   {U"चै", U"pkS"},  {U"च्", U"P"},   {U"च", U"p"},
      {U"छ", U"N"},   {U"ज्", U"T"},   {U"ज", U"t"},    {U"झ्", U"÷"},   {U"झ", U">"},
      {U"ञ", U"¥"},   {U"ट्ट", U"ê"},  {U"ट्ठ", U"ë"},   {U"ट", U"V"},   {U"ठ", U"B"},
      {U"ड्ड", U"ì"},  {U"ड्ढ", U"ï"},  {U"ड", U"M"},    {U"ढ", U"<"},   {U"ण्", U"."},
      {U"ण", U".k"},  {U"त्", U"R"},   {U"त", U"r"},    {U"थ्", U"F"},   {U"थ", U"Fk"},
      {U"द्ध", U")"},  {U"द", U"n"},   {U"ध्", U"/"},    {U"ध", U"/k"},  {U"न्", U"U"},
      {U"न", U"u"},   {U"प्", U"I"},   {U"प", U"i"},    {U"फ्", U"¶"},   {U"फ", U"Q"},
      {U"ब्", U"C"},   {U"ब", U"c"},   {U"भ्", U"H"},    {U"भ", U"Hk"},  {U"म्", U"E"},
      {U"म", U"e"},   {U"य्", U"¸"},   {U"य", U";"},    {U"र", U"j"},   {U"ल्", U"Y"},
      {U"ल", U"y"},   {U"ळ", U"G"},   {U"व्", U"O"},    {U"व", U"o"},   {U"श्", U"'"},
      {U"श", U"'k"},  {U"ष्", U"\""},  {U"ष", U"\"k"},  {U"स्", U"L"},   {U"स", U"l"},
      {U"ह", U"g"},   {U"ऑ", U"v‚"},  {U"ॉ", U"‚"},    {U"ो", U"ks"},  {U"ौ", U"kS"},
      {U"ा", U"k"},   {U"ी", U"h"},   {U"ु", U"q"},     {U"ू", U"w"},    {U"ृ", U"`"},
      {U"े", U"s"},    {U"ै", U"S"},    {U"ं", U"a"},     {U"ँ", U"¡"},    {U"ः", U"%"},
      {U"ॅ", U"W"},    {U"ऽ", U"·"},   {U"् ", U"~ "},   {U"्", U"~"},
  };
  return table;
}

void ReplaceAll(std::u32string& text, const std::u32string& from, const std::u32string& to) {
  // An empty pattern matches at every position, and the loop would not end.
  if (from.empty()) return;
  size_t at = 0;
  while ((at = text.find(from, at)) != std::u32string::npos) {
    text.replace(at, from.size(), to);
    // Stepping past the new text keeps a replacement that contains its own pattern from being
    // matched again.
    at += to.size();
  }
}

// Straight quotes become the font's opening and closing marks, alternately.
void PairQuotes(std::u32string& text, char32_t quote, char32_t open, char32_t close) {
  // Each call starts with an opening mark: 'a' 'b' becomes ^a* ^b*. An apostrophe counts as a
  // quote too.
  bool opening = true;
  for (char32_t& c : text) {
    if (c != quote) continue;
    c = opening ? open : close;
    opening = !opening;
  }
}

// A listed base letter followed by a nukta becomes one code point, 0x0915 0x093C giving 0x0958.
// Without this, MoveShortI would put its "f" between the letter and its nukta. Other characters
// keep a separate nukta.
void ComposeNukta(std::u32string& text) {
  struct Pair {
    char32_t base, composed;
  } pairs[] = {{0x0915, 0x0958}, {0x0916, 0x0959}, {0x0917, 0x095A}, {0x091C, 0x095B},
               {0x0921, 0x095C}, {0x0922, 0x095D}, {0x092B, 0x095E}, {0x092F, 0x095F},
               {0x0928, 0x0929}, {0x0930, 0x0931}};
  std::u32string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (i + 1 < text.size() && text[i + 1] == kNukta) {
      bool done = false;
      for (const Pair& p : pairs)
        if (text[i] == p.base) {
          out.push_back(p.composed);
          done = true;
          break;
        }
      if (done) {
        ++i;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  text = std::move(out);
}

// The short i sign is written before the whole consonant cluster it follows.
void MoveShortI(std::u32string& text) {
  size_t from = 0;
  size_t at;
  while ((at = text.find(kShortI, from)) != std::u32string::npos) {
    if (at == 0) {  // a sign with nothing before it stays where it is
      text[at] = U'f';
      from = at + 1;
      continue;
    }
    // The search starts at the character before the sign and steps back over each virama and the
    // consonant it belongs to. In "स्थि" the sign is at 3, `to` starts at 2, finds the virama at 1
    // and ends at 0, so the "f" lands before the whole cluster.
    size_t to = at - 1;
    while (to >= 2 && text[to - 1] == kVirama) to -= 2;
    text.erase(at, 1);
    text.insert(to, 1, U'f');
    // The removal and the insertion leave the length unchanged, so at + 1 is still the first
    // character not yet looked at.
    from = at + 1;
  }
}

bool IsVowelSign(char32_t c) {
  static const std::u32string signs = U"ािीुूृेैोौं:ँॅ";
  return signs.find(c) != std::u32string::npos;
}

// A reph (र + virama) is written after the syllable it tops.
void MoveReph(std::u32string& text) {
  static const std::u32string reph = U"र्";
  size_t at;
  while ((at = text.find(reph)) != std::u32string::npos && at > 0) {
    size_t consonant = at + 2;
    if (consonant >= text.size()) break;
    size_t end = consonant + 1;
    while (end < text.size() && IsVowelSign(text[end])) ++end;
    // The span is one character and the vowel signs after it. For "र्थि", MoveShortI has already
    // made "fर्थ"; the reph is at 1, the span is "थ", and the result is "fथZ".
    std::u32string span = text.substr(consonant, end - consonant);
    // The text gets one character shorter each time, so searching again from the start comes to an
    // end.
    text.replace(at, end - at, span + U"Z");
  }
}

}  // namespace

// As an example, "हिन्दी" becomes "fहन्दी" in MoveShortI, has no reph to move, and leaves the
// table as "fgUnh".
std::string UnicodeToKruti::Convert(std::string_view utf8) {
  std::u32string text = engine::unicode::Decode(utf8);
  PairQuotes(text, U'\'', U'^', U'*');
  PairQuotes(text, U'"', U'ß', U'Þ');
  ComposeNukta(text);
  MoveShortI(text);
  text += U"  ";
  MoveReph(text);
  text.erase(text.size() - 2);
  for (const auto& [from, to] : Table()) ReplaceAll(text, from, to);
  return engine::unicode::Encode(text);
}
