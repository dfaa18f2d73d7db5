#pragma once
// The little that the console model needs from the world. The platform layer implements these
// for a POSIX terminal; the tests implement them with scripted keys, a virtual clock and
// in-memory files.

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string_view>

#include "console/error_code.h"
#include "console/key.h"

namespace quorvath::console {

inline constexpr int screenRows = 25;
inline constexpr int screenColumns = 80;

struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = 0x07;  // bits 0-3 foreground, 4-6 background, 7 blink
  constexpr bool operator==(const Cell&) const = default;
};

using CellGrid = std::array<Cell, screenRows * screenColumns>;

enum class CursorShape : std::uint8_t { Underline, HalfBlock };

// Everything a display shows: the cells and the cursor. Rows and columns count from 1.
struct ScreenFrame {
  CellGrid cells{};
  int cursorRow = 1;
  int cursorColumn = 1;  // 1 to 80
  bool cursorVisible = false;
  CursorShape cursorShape = CursorShape::Underline;

  Cell& at(int row, int column) { return cells[(row - 1) * screenColumns + (column - 1)]; }
  const Cell& at(int row, int column) const {
    return cells[(row - 1) * screenColumns + (column - 1)];
  }
  bool operator==(const ScreenFrame&) const = default;
};

class Display {
 public:
  virtual ~Display() = default;
  // Called after every console operation: output is immediate.
  virtual void present(const ScreenFrame& frame) = 0;
  virtual void bell() = 0;
  // The bell rung that many times in a row, as the beeps of typed-ahead keys are: a display
  // that can sends them together.
  virtual void bells(int times) {
    for (int i = 0; i < times; ++i) bell();
  }
};

// Time on one monotonic line, from an arbitrary start.
using Instant = std::chrono::nanoseconds;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Instant now() = 0;
  virtual void sleepUntil(Instant deadline) = 0;
};

// The keys as a host has them: each arrives once, in the order typed. What becomes of them then
// (the queue, the console keys, what counts as a key pressed during a wait) is the console's
// business, in KeyQueue.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Appends the keys that have arrived and were not delivered before, in the order typed. Never
  // waits.
  virtual void takeArrivedKeys(std::deque<Key>& queue) = 0;
  // Waits until a key has arrived that the last takeArrivedKeys() did not deliver, or until the
  // deadline (none: no limit). A deadline already passed makes it look once more, afresh, without
  // waiting. False at the deadline, and at once when no key can come any more.
  virtual bool waitForKey(std::optional<Instant> deadline) = 0;
  // The input has ended (redirected input at its end, the terminal gone, the script used up):
  // taking from an empty queue then gives nothing. A wait may still see a key come, such as an
  // interrupt from the terminal.
  virtual bool ended() = 0;
  // The console holds for a Pause (true) until the key that ends the hold has come (false). A
  // host may show it; the PC itself shows nothing, and nor does a terminal.
  virtual void holding(bool /*held*/) {}
};

using FileHandle = int;

enum class OpenOutcome : std::uint8_t { Opened, Missing, Failed };

struct OpenResult {
  OpenOutcome outcome = OpenOutcome::Failed;
  FileHandle handle = -1;
  ErrorCode error = ErrorCode::None;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Opens an existing regular file for writing only, without cutting it.
  virtual OpenResult openExisting(std::string_view name) = 0;
  // Creates an empty file and closes it again.
  virtual ErrorCode create(std::string_view name) = 0;
  virtual ErrorCode truncate(FileHandle file) = 0;
  // Writes all bytes or fails.
  virtual ErrorCode write(FileHandle file, std::span<const char> bytes) = 0;
  virtual ErrorCode close(FileHandle file) = 0;
};

class Streams {
 public:
  virtual ~Streams() = default;
  virtual bool inputIsConsole() = 0;
  virtual bool outputIsConsole() = 0;
  // Bytes for a redirected standard output.
  virtual void writeOutput(std::string_view bytes) = 0;
};

struct Ports {
  Display& display;
  Keyboard& keyboard;
  Clock& clock;
  FileSystem& files;
  Streams& streams;
};

}  // namespace quorvath::console
