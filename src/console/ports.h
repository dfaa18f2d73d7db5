#pragma once
// The little that the console model needs from the world. The platform layer implements these
// for a POSIX terminal; the tests implement them with scripted keys, a virtual clock and
// in-memory files.

#include <array>
#include <chrono>
#include <cstdint>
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
};

// Time on one monotonic line, from an arbitrary start.
using Instant = std::chrono::nanoseconds;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Instant now() = 0;
  virtual void sleepUntil(Instant deadline) = 0;
};

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  virtual bool keyWaiting() = 0;
  // Waits for the next key; nothing once redirected input has ended.
  virtual std::optional<Key> takeKey() = 0;
  // Waits until a key is pressed after this call began (keys already queued do not count), or
  // until the deadline (none: no limit). The key stays queued. False at the deadline, or when no
  // key can arrive any more.
  virtual bool waitForNewKey(std::optional<Instant> deadline) = 0;
  virtual void discardKeys() = 0;
  // Takes the first Pause or Ctrl-PrtSc key from the queue, leaving the others in order. These
  // two act whenever the program looks for them, not only when they are next in line.
  virtual std::optional<Key> takeConsoleKey() = 0;
  // Ends the hold of a Pause just taken, by takeConsoleKey() or takeKey(): swallows the first
  // key pressed after that Pause, waiting for one if none has come yet. Keys typed before the
  // Pause keep their place. False when no key can come any more.
  virtual bool swallowKeyAfterPause() = 0;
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
