#include "windows/console_cells.h"

#include "pc/cga_palette.h"
#include "pc/cp437.h"

namespace quorvath::windows {

CHAR_INFO charInfoOf(console::Cell cell) {
  CHAR_INFO info{};
  // Every glyph of the table lies in the first plane, so one UTF-16 unit holds it.
  info.Char.UnicodeChar = static_cast<WCHAR>(pc::cp437CodePoints[cell.character]);
  info.Attributes = cell.attribute;
  return info;
}

void fillRows(const console::ScreenFrame& frame, int firstRow, int lastRow,
              std::span<CHAR_INFO> into) {
  std::size_t at = 0;
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = 1; column <= console::screenColumns && at < into.size(); ++column) {
      into[at++] = charInfoOf(frame.at(row, column));
    }
  }
}

DWORD cursorHeightOf(console::CursorShape shape) {
  // The PC's underline is the lowest two of eight scan lines; the half block the lower half.
  return shape == console::CursorShape::HalfBlock ? 50 : 25;
}

std::array<COLORREF, 16> cgaPalette() {
  std::array<COLORREF, 16> palette{};
  for (std::size_t colour = 0; colour < palette.size(); ++colour) {
    const pc::Rgb rgb = pc::cgaRgb(static_cast<int>(colour));
    palette[colour] = RGB(rgb.red, rgb.green, rgb.blue);
  }
  return palette;
}

}  // namespace quorvath::windows
