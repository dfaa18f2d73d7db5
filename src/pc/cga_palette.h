#pragma once
// The PC's sixteen colours as the CGA shows them, numbered as a cell's attribute numbers them:
// black, blue, green, cyan, red, magenta, brown, grey, then their bright forms. Every host that
// can set exact colours (a 24-bit terminal, a console's palette) takes them from here.

#include <cstdint>

namespace quorvath::pc {

struct Rgb {
  std::uint8_t red, green, blue;
  bool operator==(const Rgb&) const = default;
};

Rgb cgaRgb(int colour);  // colour 0-15

}  // namespace quorvath::pc
