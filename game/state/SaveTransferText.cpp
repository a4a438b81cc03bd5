/*
 * Packs JSON into a single line of words and takes such a line apart again. Pack compresses,
 * computes the checksum and encodes; Unpack peels the words off the front of a shrinking view, so
 * the order of its NextWord calls is the format itself, and what remains is the data. Each failed
 * test returns at once through Refuse, and the JSON is handed out only after its length, the end
 * of the compressed data and the checksum all agree.
 */
#include "game/state/SaveTransferText.h"

#include <zlib.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <vector>

namespace SaveTransferText {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// The next word of `s` (up to a space), taken off the front.
std::string_view NextWord(std::string_view& s) {
  // "  1 20" gives "1" and leaves " 20". When nothing is left the word is empty, which the
  // callers' tests refuse.
  s = Trim(s);
  size_t end = 0;
  while (end < s.size() && !IsSpace(s[end])) ++end;
  std::string_view word = s.substr(0, end);
  s.remove_prefix(end);
  return word;
}

// The whole word must be used up: "12x" fails, and so does a number too large for T. A minus sign
// is accepted for signed types, so the caller has to check the range.
template <class T>
bool ParseNumber(std::string_view word, T& value, int base = 10) {
  if (word.empty()) return false;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value, base);
  return ec == std::errc() && end == word.data() + word.size();
}

uint32_t Crc(std::string_view bytes) {
  return static_cast<uint32_t>(
      crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// Fills from the right and keeps leading zeros: 0x1a becomes "0000001a". Unpack insists on exactly
// this form.
std::string Hex8(uint32_t v) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(8, '0');
  for (int i = 7; i >= 0; --i) {
    out[static_cast<size_t>(i)] = kDigits[v & 0xF];
    v >>= 4;
  }
  return out;
}

Unpacked Refuse(std::string why, Refusal refusal = Refusal::Damaged) {
  Unpacked u;
  u.error = std::move(why);
  u.refusal = refusal;
  return u;
}

constexpr const char* kDamaged = "the save text is damaged or incomplete";

}  // namespace

// Three bytes become four symbols of six bits each, and a shorter tail is padded with '=': "Ma"
// becomes "TWE=" and "M" becomes "TQ==".
std::string Base64Encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  // Written as i + 2 < size because size - 2 would wrap around for inputs under two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    // The casts through uint8_t keep a byte of 0x80 or more from being sign-extended over its
    // neighbours where char is signed.
    uint32_t n = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8) |
                 uint32_t(uint8_t(bytes[i + 2]));
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  size_t rest = bytes.size() - i;
  if (rest > 0) {
    uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
    if (rest == 2) n |= uint32_t(uint8_t(bytes[i + 1])) << 8;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

bool Base64Decode(std::string_view text, std::string& bytes) {
  // Maps each character to its six-bit value, with -1 for those outside the alphabet; built once,
  // on first use.
  static const std::array<int8_t, 256> kValue = [] {
    std::array<int8_t, 256> v{};
    v.fill(-1);
    for (int i = 0; i < 64; ++i) v[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return v;
  }();
  bytes.clear();
  // Only the low `bits` bits still count; bytes already taken out drift off the top, which is well
  // defined for an unsigned value. After four symbols `bits` is back at 0.
  uint32_t acc = 0;
  int bits = 0;
  size_t symbols = 0;
  size_t padding = 0;
  for (char c : text) {
    if (IsSpace(c)) continue;
    if (c == '=') {
      ++padding;
      ++symbols;
      continue;
    }
    // Nothing but padding may follow padding.
    if (padding > 0) return false;
    int8_t v = kValue[static_cast<uint8_t>(c)];
    if (v < 0) return false;
    ++symbols;
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<char>((acc >> bits) & 0xFF));
    }
  }
  // Only the canonical form: the bits left over after the last byte must be zero, so that no two
  // texts decode to the same bytes and any changed character is noticed.
  if (bits > 0 && (acc & ((1u << bits) - 1)) != 0) return false;
  // The padding must match the missing bytes: "TWE=" has 4 symbols, room for 3 bytes and 2
  // decoded, so exactly 1 '=' is right. An empty text passes with no bytes, which is why Unpack
  // tests for that itself.
  return symbols % 4 == 0 && padding <= 2 && padding == (symbols * 6 / 8 - bytes.size());
}

std::string Pack(std::string_view saveJson) {
  // The worst-case size, so compress2 has room for any input. It then sets size to the length
  // really used, and only that part is encoded below.
  uLongf size = compressBound(static_cast<uLong>(saveJson.size()));
  std::vector<Bytef> packed(size);
  if (compress2(packed.data(), &size, reinterpret_cast<const Bytef*>(saveJson.data()),
                static_cast<uLong>(saveJson.size()), Z_BEST_COMPRESSION) != Z_OK) {
    return {};
  }
  std::string out = std::string(kMarker) + " " + std::to_string(kFormat) + " " +
                    std::to_string(saveJson.size()) + " " + Hex8(Crc(saveJson)) + " ";
  out += Base64Encode(
      std::string_view(reinterpret_cast<const char*>(packed.data()), static_cast<size_t>(size)));
  return out;
}

Unpacked Unpack(std::string_view text) {
  std::string_view rest = text;
  if (NextWord(rest) != kMarker)
    return Refuse("this is not a Merge Epochs save text", Refusal::Foreign);
  int format = 0;
  std::string_view formatWord = NextWord(rest);
  // A leading zero is refused so that a number has one spelling: "01" would otherwise read as 1.
  // ParseNumber comes first because it rejects the empty word before its first character is looked
  // at.
  if (!ParseNumber(formatWord, format) || formatWord[0] == '0') return Refuse(kDamaged);
  // Judged before the remaining words are read, so a text of a later format is reported as newer
  // even if its other words are laid out differently.
  if (format > kFormat) {
    return Refuse("this save text was made by a newer version of Merge Epochs (format " +
                      std::to_string(format) + "); update the game to load it",
                  Refusal::Newer);
  }
  if (format < 1) return Refuse(kDamaged);
  size_t length = 0;
  uint32_t crc = 0;
  std::string_view crcWord;
  std::string_view lengthWord = NextWord(rest);
  // The leading zero test also rules out a length of 0. The limit is checked here, before the
  // buffer of that size is allocated.
  if (!ParseNumber(lengthWord, length) || lengthWord[0] == '0' || length > kMaxSaveBytes)
    return Refuse(kDamaged);
  crcWord = NextWord(rest);
  // Eight lowercase hex digits, as written.
  if (crcWord.size() != 8 ||
      crcWord.find_first_not_of("0123456789abcdef") != std::string_view::npos ||
      !ParseNumber(crcWord, crc, 16))
    return Refuse(kDamaged);

  std::string packed;
  if (!Base64Decode(rest, packed) || packed.empty()) return Refuse(kDamaged);

  // Inflated into a buffer of the announced size and no more: a text cannot make us hold more
  // than kMaxSaveBytes, whatever its data unpacks to.
  std::string json(length, '\0');
  // Both are changed by the call: got becomes the bytes produced, used the bytes consumed.
  uLongf got = static_cast<uLongf>(length);
  uLong used = static_cast<uLong>(packed.size());
  int z = uncompress2(reinterpret_cast<Bytef*>(json.data()), &got,
                      reinterpret_cast<const Bytef*>(packed.data()), &used);
  // Z_OK alone is not enough: a text announcing 100 bytes whose data unpacks to 90 also returns
  // it, and so does one with extra bytes after the compressed data.
  if (z != Z_OK || got != length || used != packed.size()) return Refuse(kDamaged);
  if (Crc(json) != crc) return Refuse(kDamaged);
  Unpacked u;
  u.ok = true;
  u.json = std::move(json);
  return u;
}

}  // namespace SaveTransferText
