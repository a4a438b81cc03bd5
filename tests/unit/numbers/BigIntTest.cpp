/*
 * Checks that parsing a BigInt drops surrounding spaces and leading zeros.
 */
#include "game/numbers/BigInt.h"

#include <gtest/gtest.h>

TEST(BigIntTest, ParsesAndPrints) {
  EXPECT_EQ(BigInt::Parse(" 0012 ").ToString(), "12");
}
