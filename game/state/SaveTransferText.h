#pragma once
// The save as a text a player can carry to another device or keep somewhere safe: one line
//
//   MERGE-EPOCHS-SAVE <format> <length> <crc32> <data>
//
// where <format> is the version of this text form (1), <length> the size in bytes of the save's
// JSON, <crc32> the CRC-32 of that JSON in eight hex digits, and <data> the JSON compressed with
// zlib and written in base64. Spaces and line breaks around the text or inside <data> (a text
// pasted through a chat or a mail) are ignored; anything else that is not exactly this is refused
// with a sentence saying what is wrong, before anything is decompressed beyond <length>.
#include <cstddef>
#include <string>
#include <string_view>

namespace SaveTransferText {

inline constexpr const char* kMarker = "MERGE-EPOCHS-SAVE";
inline constexpr int kFormat = 1;
// No save of this game comes near it; a text claiming more is refused before it is inflated.
inline constexpr size_t kMaxSaveBytes = size_t{32} << 20;

// The text of a save's JSON.
std::string Pack(std::string_view saveJson);

// What is wrong with a refused text, for the message a player reads in their language.
enum class Refusal {
  None,
  Foreign,     // not a save text of this game
  Damaged,     // cut, changed or garbled on the way
  Newer,       // made by a newer version of the game
  OldVersion,  // a save of a version too old to be played
  Unusable,    // whole, but the save in it cannot be played
};

struct Unpacked {
  bool ok = false;
  Refusal refusal = Refusal::None;
  std::string json;   // the save's JSON when ok
  std::string error;  // why the text was refused, when not ok
};
Unpacked Unpack(std::string_view text);

std::string Base64Encode(std::string_view bytes);
// False for any character outside the base64 alphabet or a wrong length; whitespace is skipped.
bool Base64Decode(std::string_view text, std::string& bytes);

}  // namespace SaveTransferText
