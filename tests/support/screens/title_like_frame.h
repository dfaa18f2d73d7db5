#pragma once
// A frame shaped like the title's: blank grey cells, one coloured word in row 3 and the cursor
// shown where the menu's prompt waits. Enough for a display's tests to see cells, colours and
// the cursor arrive.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/ports.h"

namespace quorvath::testing {

inline console::ScreenFrame titleLikeFrame() {
  console::ScreenFrame frame;
  for (console::Cell& cell : frame.cells) cell = console::Cell{' ', 0x07};
  const std::string_view text = "QUORVATH";
  for (std::size_t i = 0; i < text.size(); ++i) {
    frame.at(3, 30 + static_cast<int>(i)) = console::Cell{static_cast<std::uint8_t>(text[i]), 0x1E};
  }
  frame.cursorRow = 19;
  frame.cursorColumn = 17;
  frame.cursorVisible = true;
  return frame;
}

}  // namespace quorvath::testing
