#pragma once
// SHA-256 and HMAC-SHA-256, for deriving identifiers that must not reveal what they were made
// from (the device identifier is a keyed hash of the machine's id, never the id itself).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class Sha256 {
 public:
  using Digest = std::array<uint8_t, 32>;

  Sha256();
  void Update(std::string_view data);
  Digest Final();

  static Digest Hash(std::string_view data);
  static Digest Hmac(std::string_view key, std::string_view message);
  // Lowercase hexadecimal, 64 characters.
  static std::string ToHex(const Digest& digest);

 private:
  void Block(const uint8_t* p);

  std::array<uint32_t, 8> h_;
  std::array<uint8_t, 64> buffer_{};
  size_t buffered_ = 0;
  uint64_t length_ = 0;
};
