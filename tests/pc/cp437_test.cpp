#include "pc/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace quorvath::pc {
namespace {

TEST(Cp437, EveryCodeHasItsOwnCodePointExceptTheTwoBlanks) {
  std::set<char32_t> seen;
  for (int code = 1; code < 256; ++code) {
    EXPECT_TRUE(seen.insert(cp437CodePoint(static_cast<std::uint8_t>(code))).second) << code;
  }
  EXPECT_EQ(cp437CodePoint(0), cp437CodePoint(0x20));
}

TEST(Cp437, TypedLookupCoversTheUpperHalf) {
  EXPECT_EQ(cp437ForTyped(U'\u00C7'), 0x80);
  EXPECT_EQ(cp437ForTyped(U'\u00A0'), 0xFF);
  EXPECT_EQ(cp437ForTyped(U'\u2593'), 0xB2);
  EXPECT_EQ(cp437ForTyped(U'\u03C0'), 0xE3);
  EXPECT_EQ(cp437ForTyped(U'\u2302'), 0x7F);  // the house
  EXPECT_EQ(cp437ForTyped(U'a'), -1);         // ASCII comes as itself, not through the table
  EXPECT_EQ(cp437ForTyped(U'\u263A'), -1);    // a control code's picture is no control code
  EXPECT_EQ(cp437ForTyped(U'\u20AC'), -1);    // the euro sign is not in the code page
}

TEST(Cp437, TypedLookupGivesBackEveryCodeFromItsCodePoint) {
  for (int code = 0x7F; code < 256; ++code) {
    EXPECT_EQ(cp437ForTyped(cp437CodePoint(static_cast<std::uint8_t>(code))), code) << code;
  }
}

}  // namespace
}  // namespace quorvath::pc
