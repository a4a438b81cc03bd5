/*
 * Checks the hash and the keyed hash against known digests, and the hash against itself when it is
 * fed in pieces. The table tests compare hex text, so ToHex is covered along with the digest. The
 * piecewise test compares the raw results of Update and Final with a single Hash call over the
 * same bytes.
 */
#include "game/core/Sha256.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

// The input is `text` repeated `times` times: the million-letter vector is built by the test that
// hashes it, not by every start of the test binary (each test runs in a process of its own).
struct HashCase {
  const char* name;
  const char* text;
  const char* hex;
  // Rows that leave this out hash their text once.
  size_t times = 1;
};

class Sha256Known : public ::testing::TestWithParam<HashCase> {};

TEST_P(Sha256Known, MatchesThePublishedDigest) {
  std::string input;
  for (size_t i = 0; i < GetParam().times; ++i) input += GetParam().text;
  EXPECT_EQ(Sha256::ToHex(Sha256::Hash(input)), GetParam().hex);
}

// TwoBlocks has 56 letters: with the padding byte and the 8-byte length that makes 65 bytes, one
// more than a block holds.
INSTANTIATE_TEST_SUITE_P(
    Vectors, Sha256Known,
    ::testing::Values(
        HashCase{"Empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        HashCase{"Abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        HashCase{"TwoBlocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                 "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        HashCase{"MillionA", "a",
                 "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0", 1000000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Sha256, FeedingInPiecesGivesTheSameDigestAsAtOnce) {
  std::string text(200, 'x');
  // The 26-letter cycle does not divide the 64-byte block, so neighbouring blocks differ and a
  // swapped or repeated one changes the digest.
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 26);
  // The cuts at 63, 64 and 65 leave the first piece one byte short of a block, exactly full and
  // one byte over. 0 makes the first Update empty, and 199 leaves one byte for the second.
  for (size_t cut : {0u, 1u, 55u, 56u, 63u, 64u, 65u, 128u, 199u}) {
    Sha256 s;
    s.Update(std::string_view(text).substr(0, cut));
    s.Update(std::string_view(text).substr(cut));
    EXPECT_EQ(s.Final(), Sha256::Hash(text)) << cut;
  }
}

struct HmacCase {
  const char* name;
  std::string key, message;
  const char* hex;
};

class HmacKnown : public ::testing::TestWithParam<HmacCase> {};

TEST_P(HmacKnown, MatchesTheRfc4231Vectors) {
  EXPECT_EQ(Sha256::ToHex(Sha256::Hmac(GetParam().key, GetParam().message)), GetParam().hex);
}

// The third key has 131 bytes, more than the 64-byte block, so it is hashed before use. The keys
// of 20 and 4 bytes are padded instead.
INSTANTIATE_TEST_SUITE_P(
    Vectors, HmacKnown,
    ::testing::Values(HmacCase{"Case1", std::string(20, '\x0b'), "Hi There",
                               "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
                      HmacCase{"Case2", "Jefe", "what do ya want for nothing?",
                               "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
                      HmacCase{"Case6LongKey", std::string(131, '\xaa'),
                               "Test Using Larger Than Block-Size Key - Hash Key First",
                               "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
