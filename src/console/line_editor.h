#pragma once
// The edit model of one input line: the typed text, the cursor's place in it, overwrite or
// insert, the characters typed ahead, and where on the screen the line began. It only changes
// state and says what changed; LineView draws the line.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/key.h"

namespace quorvath::console {

inline constexpr std::size_t editLineLimit = 255;
inline constexpr std::size_t pendingRunLimit = 16;

// What a key does to the line.
enum class EditAction : std::uint8_t {
  Accept,
  Break,
  Left,
  Right,
  WordLeft,
  WordRight,
  Home,
  End,
  EraseToEnd,
  EraseLine,
  Nothing,  // Ctrl-Enter: like the moving keys it ends insert mode, and does nothing else
  Backspace,
  Delete,
  Tab,
  SwitchInsert,
  SwitchKeyLine,
  Ignore,  // function keys: not even insert mode changes
  Beep,
  EnterCharacter,
};

EditAction actionFor(Key key);

// A screen cell, rows and columns counted from 1.
struct LinePlace {
  int row = 1;
  int column = 1;
  constexpr bool operator==(const LinePlace&) const = default;
};

// What the line input around the editor has to act on.
enum class EditEvent : std::uint8_t { None, Accepted, BreakPressed, KeyLineSwitched };

struct EditOutcome {
  EditEvent event = EditEvent::None;
  int beeps = 0;  // a refused run and the key behind it beep once each
  // The first index whose cell must be written again; with the most cells the line covered
  // while the key acted, so that cells the line no longer covers can be blanked.
  std::optional<std::size_t> redrawFrom;
  std::size_t coveredLength = 0;
};

class LineEditor {
 public:
  // start: the cell of index 0, where typing begins.
  explicit LineEditor(LinePlace start);

  // moreKeysWaiting tells whether further keys are already queued: a typed character then
  // waits in the pending run, so that a burst of typing is entered with one redraw.
  EditOutcome press(Key key, bool moreKeysWaiting);
  // Enters the pending run now that no key is waiting any more (a console key took the one
  // that held it back).
  EditOutcome enterPendingRun();

  const std::string& editLine() const { return state_.line; }
  std::size_t cursorIndex() const { return state_.cursor; }
  bool insertMode() const { return state_.insertMode; }
  std::string_view pendingRun() const { return state_.pending; }
  LinePlace start() const { return state_.start; }

  // The text window scrolled up under the line, taking its first row with it.
  void startMovedUp() { --state_.start.row; }

  struct State {
    std::string line;
    std::size_t cursor = 0;
    bool insertMode = false;
    std::string pending;
    LinePlace start;
  };

 private:
  State state_;
};

}  // namespace quorvath::console
