/*
 * Checks the RGB value of chosen colour numbers, then the fixed distance between each dark colour
 * and its bright partner eight numbers higher.
 */
#include "pc/cga_palette.h"

#include <gtest/gtest.h>

namespace quorvath::pc {
namespace {

TEST(CgaPalette, LandmarkColours) {
  struct Case {
    int colour;
    Rgb rgb;
  };
  const Case cases[] = {
      {0, {0x00, 0x00, 0x00}},  {1, {0x00, 0x00, 0xAA}},
      {4, {0xAA, 0x00, 0x00}},  {6, {0xAA, 0x55, 0x00}},  // brown, not dark yellow
      {7, {0xAA, 0xAA, 0xAA}},  {8, {0x55, 0x55, 0x55}},
      {14, {0xFF, 0xFF, 0x55}}, {15, {0xFF, 0xFF, 0xFF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colour);
    EXPECT_EQ(cgaRgb(c.colour), c.rgb);
  }
}

TEST(CgaPalette, BrightColoursAddAThirdToEveryChannel) {
  for (int colour = 0; colour < 8; ++colour) {
    // Dark 6 has green 0x55 and bright 14 has 0xFF, a distance of 0xAA, so the rule fails there;
    // LandmarkColours checks both values directly.
    if (colour == 6) continue;  // brown's green is halved
    const Rgb dark = cgaRgb(colour);
    const Rgb bright = cgaRgb(colour + 8);
    EXPECT_EQ(bright.red, dark.red + 0x55) << colour;
    EXPECT_EQ(bright.green, dark.green + 0x55) << colour;
    EXPECT_EQ(bright.blue, dark.blue + 0x55) << colour;
  }
}

}  // namespace
}  // namespace quorvath::pc
