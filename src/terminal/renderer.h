#pragma once
// From the PC screen to terminal bytes. render() is a pure function of what the terminal shows
// now, the frame to show and the terminal's size: it returns the bytes that change only the
// cells that differ, with the fewest cursor moves and colour changes, and what the terminal
// shows after them. A frame that changes nothing gives no bytes at all.
//
// The PC screen is 80x25 whatever the terminal's size:
// - 25 rows or more, 80 columns or more: the screen at the top left, the rest left blank;
// - exactly 24 rows (80 columns or more): rows 1-24 in place; row 25 only while the cursor is
//   there;
// - anything smaller: the part around the cursor, with a line below telling the size needed.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/ports.h"
#include "terminal/cursor_moves.h"
#include "terminal/terminal_options.h"

namespace quorvath::terminal {

struct TerminalSize {
  int rows = console::screenRows;
  int columns = console::screenColumns;
  bool operator==(const TerminalSize&) const = default;
};

// Which part of the PC screen the terminal shows, from its top left corner.
struct Viewport {
  int top = 1;   // the PC row on the terminal's first row
  int left = 1;  // the PC column in the terminal's first column
  int rows = console::screenRows;
  int columns = console::screenColumns;
  bool indicator = false;  // the terminal row below them tells the size needed
  bool operator==(const Viewport&) const = default;
};

// The part shown for a cursor at (cursorRow, cursorColumn). It stays in place while the cursor
// is inside it (previous), returns home to the top left whenever the cursor fits there, and
// otherwise jumps to put the cursor near its middle.
Viewport viewportFor(TerminalSize size, int cursorRow, int cursorColumn,
                     const Viewport* previous = nullptr);

// The line under a clipped view.
std::string sizeIndicatorText(TerminalSize size);
inline constexpr std::uint8_t sizeIndicatorAttribute = 0x70;  // black on light grey

// What the terminal shows, as far as the program knows. The default knows nothing: the next
// render clears the terminal and draws everything.
struct TerminalPicture {
  bool known = false;
  TerminalSize size;
  Viewport viewport;
  // The terminal cells the program draws on, row by row: the viewport and the indicator row.
  std::vector<console::Cell> cells;
  std::optional<CursorPlace> cursor;      // where the terminal's cursor is
  std::optional<std::uint8_t> attribute;  // the colours the terminal writes with now
  std::optional<bool> cursorVisible;
  std::optional<console::CursorShape> cursorShape;
  CursorPlace frameCursor;  // the frame's cursor on the terminal, shown or not

  int ownedRows() const { return viewport.rows + (viewport.indicator ? 1 : 0); }
};

struct Rendering {
  std::string bytes;
  TerminalPicture picture;  // what the terminal shows once it has the bytes
};

// `shown` is taken over: a caller that keeps what the terminal shows moves it in, and gets it
// back, brought up to date, in the result.
Rendering render(TerminalPicture shown, const console::ScreenFrame& frame, TerminalSize size,
                 const TerminalOptions& options);

// Clears the terminal and draws the frame whole: after a resize, or when the terminal's content
// cannot be trusted (the program was stopped and continued).
inline Rendering renderAll(const console::ScreenFrame& frame, TerminalSize size,
                           const TerminalOptions& options) {
  return render(TerminalPicture{}, frame, size, options);
}

// When a restore is written. At the program's own end every byte written before it has reached
// the terminal, so the terminal is in the state `shown` says, and what is already so is not
// sent again. A signal may come half-way through a frame (one that hid the cursor, say): then
// nothing is taken as already so.
enum class RestoreMoment : std::uint8_t { AtTheEnd, AtAnyMoment };

// The bytes that give the terminal back: the content stays, the cursor is shown at the frame's
// cursor, and colours, cursor shape, scroll region, autowrap and synchronized update are back
// at the terminal's defaults.
std::string restoreSequence(const TerminalPicture& shown, const TerminalOptions& options,
                            RestoreMoment moment);

// Whether a terminal cell looks the same as another: a blank shows only its background.
bool looksTheSame(console::Cell a, console::Cell b);

}  // namespace quorvath::terminal
