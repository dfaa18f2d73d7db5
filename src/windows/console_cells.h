#pragma once
// The console's picture of the screen model: a cell as a CHAR_INFO, the cursor as a console
// cursor, the CGA palette as console colours. Pure, so that each mapping is tested on its own.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <array>
#include <span>

#include "console/ports.h"

namespace quorvath::windows {

// The character as its code page 437 glyph in UTF-16; the CGA attribute byte as the console's
// attribute, which has the same layout (bit 7, blink on the PC, brightens the background here).
CHAR_INFO charInfoOf(console::Cell cell);

// Rows first to last (1-based) of the frame, row by row, into `into` (80 per row).
void fillRows(const console::ScreenFrame& frame, int firstRow, int lastRow,
              std::span<CHAR_INFO> into);

// The height of the console cursor for a shape, in percent of the cell.
DWORD cursorHeightOf(console::CursorShape shape);

// The exact CGA colours (pc::cgaRgb), in the order of the attribute's colour numbers, as
// COLORREFs.
std::array<COLORREF, 16> cgaPalette();

}  // namespace quorvath::windows
