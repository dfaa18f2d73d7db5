// Random screens and terminal sizes, rendered frame after frame and fed to a real terminal
// emulator: every cell of the view must show its PC cell, the cursor must be where the frame
// says, nothing may be written outside the terminal's size, nothing may scroll, and a frame that
// changed nothing must give no bytes.
//
// Cheaply, at the same strength: after a present only the cells that can have changed are
// compared, those the emulator says the bytes wrote, cleared or moved onto and those the frame
// changed since the last present (every cell after a resize or a move of the view); the whole
// screen once more at the end. A present of the frame presented last must give no bytes, and so
// must a second rendering of the last frame at the end.
//
// Input: one byte of options (colour tier, glyph set, cursor dialect), two of size, then
// operations: set a cell, fill a run, move or show the cursor, resize, present.

#include <vterm.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "console/ports.h"
#include "pc/cga_palette.h"
#include "pc/cp437.h"
#include "terminal/colours.h"
#include "terminal/glyphs.h"
#include "terminal/renderer.h"

namespace {

using namespace quorvath;
using terminal::ColourTier;
using terminal::GlyphSet;

// The emulator is larger than the terminal the renderer is told about, to catch writes outside.
constexpr int margin = 3;

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

[[noreturn]] void fail(const char* what, int row, int column) {
  std::fprintf(stderr, "renderer fuzz: %s at terminal row %d column %d\n", what, row, column);
  std::abort();
}

struct Colour {
  bool isDefault;
  bool isRgb;
  int index;
  int red, green, blue;
};

Colour colourOf(const VTermColor& c, bool background) {
  if (background ? VTERM_COLOR_IS_DEFAULT_BG(&c) : VTERM_COLOR_IS_DEFAULT_FG(&c)) {
    return {true, false, 0, 0, 0, 0};
  }
  if (VTERM_COLOR_IS_INDEXED(&c)) return {false, false, c.indexed.idx, 0, 0, 0};
  return {false, true, 0, c.rgb.red, c.rgb.green, c.rgb.blue};
}

bool sameColour(const Colour& got, int pcColour, ColourTier tier) {
  if (got.isDefault) return false;
  switch (tier) {
    case ColourTier::TrueColour: {
      const pc::Rgb rgb = pc::cgaRgb(pcColour);
      return got.isRgb && got.red == rgb.red && got.green == rgb.green && got.blue == rgb.blue;
    }
    case ColourTier::Indexed256:
      return !got.isRgb && got.index == terminal::xterm256Index(pcColour);
    case ColourTier::Ansi16:
      return !got.isRgb && got.index == terminal::ansiIndex(pcColour);
  }
  return false;
}

// Terminal cells by row and column from 1, each marked once until taken.
class CellMarks {
 public:
  void resize(int rows, int columns) {
    columns_ = columns;
    rows_ = rows;
    marks_.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), false);
    marked_.clear();
  }
  void mark(int row, int column) {
    if (row < 1 || row > rows_ || column < 1 || column > columns_) return;
    const auto at = static_cast<std::size_t>((row - 1) * columns_ + (column - 1));
    if (marks_[at]) return;
    marks_[at] = true;
    marked_.push_back(at);
  }
  template <typename Visit>
  void takeEach(const Visit& visit) {
    for (const std::size_t at : marked_) {
      marks_[at] = false;
      visit(static_cast<int>(at) / columns_ + 1, static_cast<int>(at) % columns_ + 1);
    }
    marked_.clear();
  }

 private:
  int rows_ = 0;
  int columns_ = 0;
  std::vector<bool> marks_;
  std::vector<std::size_t> marked_;
};

class Emulator {
 public:
  Emulator(int rows, int columns) : vt_(vterm_new(rows, columns)), rows_(rows), columns_(columns) {
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    // Without a moverect callback libvterm reports a scroll's cells as damage too.
    static constexpr VTermScreenCallbacks callbacks{&damage, nullptr, nullptr,   &setTermProp,
                                                    nullptr, nullptr, &pushLine, nullptr};
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    vterm_screen_reset(screen_, 1);
    touched_.resize(rows, columns);
  }
  ~Emulator() { vterm_free(vt_); }
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;

  // As new, at that size: one emulator serves every input, without its allocations each time.
  void start(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
    vterm_set_size(vt_, rows, columns);
    vterm_screen_reset(screen_, 1);
    visible_ = true;
    scrolled_ = false;
    touched_.resize(rows, columns);
  }

  void resize(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
    vterm_set_size(vt_, rows, columns);
    scrolled_ = false;  // shrinking may push lines off; the renderer redraws from a clear anyway
    touched_.resize(rows, columns);
  }
  // Whole output of one frame at a time, so no UTF-8 character is split.
  void feed(const std::string& bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

  VTermScreenCell cell(int row, int column) const {
    VTermScreenCell c{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &c);
    return c;
  }
  VTermPos cursor() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos;
  }
  // The cells that the bytes fed since the last look wrote, cleared or moved onto.
  CellMarks& touched() { return touched_; }
  bool cursorVisible() const { return visible_; }
  bool scrolled() const { return scrolled_; }
  int rows() const { return rows_; }
  int columns() const { return columns_; }

 private:
  static int setTermProp(VTermProp prop, VTermValue* value, void* user) {
    if (prop == VTERM_PROP_CURSORVISIBLE) static_cast<Emulator*>(user)->visible_ = value->boolean;
    return 1;
  }
  static int damage(VTermRect rect, void* user) {
    auto* emulator = static_cast<Emulator*>(user);
    for (int row = rect.start_row; row < rect.end_row; ++row) {
      for (int column = rect.start_col; column < rect.end_col; ++column) {
        emulator->touched_.mark(row + 1, column + 1);
      }
    }
    return 1;
  }
  static int pushLine(int, const VTermScreenCell*, void* user) {
    static_cast<Emulator*>(user)->scrolled_ = true;
    return 1;
  }

  VTerm* vt_;
  VTermScreen* screen_;
  int rows_, columns_;
  bool visible_ = true;
  bool scrolled_ = false;
  CellMarks touched_;
};

// One terminal cell: nothing outside the terminal, its PC cell inside the view.
void checkCell(const Emulator& emulator, const console::ScreenFrame& frame,
               const terminal::TerminalPicture& picture, const terminal::TerminalOptions& options,
               int row, int column) {
  const terminal::Viewport& view = picture.viewport;
  const bool inside = row <= picture.size.rows && column <= picture.size.columns;
  if (inside && (row > view.rows || column > view.columns)) return;  // indicator, or beyond 80x25
  const VTermScreenCell got = emulator.cell(row, column);
  if (!inside) {
    if (got.chars[0] != 0) fail("written outside the terminal", row, column);
    return;
  }
  const console::Cell want = frame.at(view.top + row - 1, view.left + column - 1);
  const char32_t character = options.glyphs == GlyphSet::Utf8
                                 ? pc::cp437CodePoint(want.character)
                                 : static_cast<char32_t>(terminal::asciiStandIn(want.character));
  if (got.chars[0] != character) fail("wrong character", row, column);
  if (!sameColour(colourOf(got.bg, true), (want.attribute >> 4) & 7, options.colours)) {
    fail("wrong background", row, column);
  }
  if (!terminal::isBlankGlyph(want.character)) {
    if (!sameColour(colourOf(got.fg, false), want.attribute & 15, options.colours)) {
      fail("wrong foreground", row, column);
    }
    if ((got.attrs.blink != 0) != ((want.attribute & 0x80) != 0)) fail("wrong blink", row, column);
  }
  if (got.attrs.bold) fail("bold", row, column);
}

void checkCursor(const Emulator& emulator, const console::ScreenFrame& frame,
                 const terminal::TerminalPicture& picture) {
  const terminal::Viewport& view = picture.viewport;
  if (emulator.scrolled()) fail("scrolled", 0, 0);
  if (emulator.cursorVisible() != frame.cursorVisible) fail("cursor visibility", 0, 0);
  if (frame.cursorVisible) {
    const VTermPos pos = emulator.cursor();
    if (pos.row + 1 != frame.cursorRow - view.top + 1 ||
        pos.col + 1 != frame.cursorColumn - view.left + 1) {
      fail("cursor place", pos.row + 1, pos.col + 1);
    }
  }
}

// Cells compared as bytes: the comparisons of the checks are not the code under test.
bool sameCells(const console::ScreenFrame& a, const console::ScreenFrame& b, std::size_t first,
               std::size_t count) {
  static_assert(sizeof(console::Cell) == 2);
  return std::memcmp(&a.cells[first], &b.cells[first], count * sizeof(console::Cell)) == 0;
}

// The terminal checked against the frames presented to it.
class Checker {
 public:
  Checker(Emulator& emulator, const terminal::TerminalOptions& options)
      : emulator_(emulator), options_(options) {}

  // After the present of `frame`, whose bytes the emulator has been fed.
  void presented(const console::ScreenFrame& frame, const terminal::TerminalPicture& picture) {
    const bool whole = !last_ || picture.size != lastSize_ || picture.viewport != lastView_;
    if (whole) {
      checkAll(frame, picture);
    } else {
      CellMarks& cells = emulator_.touched();
      const terminal::Viewport& view = picture.viewport;
      for (int row = view.top; row < view.top + view.rows; ++row) {
        const std::size_t first = static_cast<std::size_t>(row - 1) * console::screenColumns;
        if (sameCells(frame, *last_, first, console::screenColumns)) continue;
        for (int column = view.left; column < view.left + view.columns; ++column) {
          if (!sameCells(frame, *last_, first + static_cast<std::size_t>(column - 1), 1)) {
            cells.mark(row - view.top + 1, column - view.left + 1);
          }
        }
      }
      cells.takeEach([&](int row, int column) {
        checkCell(emulator_, frame, picture, options_, row, column);
      });
    }
    checkCursor(emulator_, frame, picture);
    last_ = frame;
    lastSize_ = picture.size;
    lastView_ = picture.viewport;
  }

  // Every cell, however little can have changed.
  void checkAll(const console::ScreenFrame& frame, const terminal::TerminalPicture& picture) {
    emulator_.touched().takeEach([](int, int) {});
    for (int row = 1; row <= emulator_.rows(); ++row) {
      for (int column = 1; column <= emulator_.columns(); ++column) {
        checkCell(emulator_, frame, picture, options_, row, column);
      }
    }
  }

  // A resize reflows what the terminal shows: the next present is looked at whole.
  void resized() { last_.reset(); }
  // Whether `frame` is the one presented last, on a terminal of the same size.
  bool unchanged(const console::ScreenFrame& frame, terminal::TerminalSize size) const {
    return last_ && lastSize_ == size && sameCells(frame, *last_, 0, frame.cells.size()) &&
           frame.cursorRow == last_->cursorRow && frame.cursorColumn == last_->cursorColumn &&
           frame.cursorVisible == last_->cursorVisible && frame.cursorShape == last_->cursorShape;
  }

 private:
  Emulator& emulator_;
  const terminal::TerminalOptions& options_;
  std::optional<console::ScreenFrame> last_;
  terminal::TerminalSize lastSize_;
  terminal::Viewport lastView_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input input(data, size);
  const std::uint8_t flags = input.next();
  terminal::TerminalOptions options;
  options.colours = static_cast<ColourTier>((flags & 3) % 3);
  options.glyphs = (flags & 4) ? GlyphSet::Ascii : GlyphSet::Utf8;
  options.cursor =
      (flags & 8) ? terminal::CursorDialect::LinuxConsole : terminal::CursorDialect::Decscusr;
  terminal::TerminalSize terminalSize{1 + input.next() % 40, 1 + input.next() % 120};

  static Emulator emulator(1, 1);
  emulator.start(terminalSize.rows + margin, terminalSize.columns + margin);
  console::ScreenFrame frame;
  terminal::TerminalPicture picture;
  Checker checker(emulator, options);
  auto present = [&] {
    const bool unchanged = checker.unchanged(frame, terminalSize);
    terminal::Rendering r = terminal::render(std::move(picture), frame, terminalSize, options);
    if (unchanged && !r.bytes.empty()) fail("bytes for an unchanged frame", 0, 0);
    emulator.feed(r.bytes);
    picture = std::move(r.picture);
    checker.presented(frame, picture);
  };

  int operations = 0;
  while (!input.empty() && ++operations < 4096) {
    const std::uint8_t op = input.next();
    switch (op % 8) {
      case 0:
        present();
        break;
      case 1:
        terminalSize = {1 + input.next() % 40, 1 + input.next() % 120};
        emulator.resize(terminalSize.rows + margin, terminalSize.columns + margin);
        picture = {};  // as the display does on every resize: the terminal may have reflowed
        checker.resized();
        break;
      case 2: {
        frame.cursorRow = 1 + input.next() % console::screenRows;
        frame.cursorColumn = 1 + input.next() % console::screenColumns;
        const std::uint8_t how = input.next();
        frame.cursorVisible = how & 1;
        frame.cursorShape =
            (how & 2) ? console::CursorShape::HalfBlock : console::CursorShape::Underline;
        break;
      }
      case 3: {
        const int row = 1 + input.next() % console::screenRows;
        const int column = 1 + input.next() % console::screenColumns;
        const int length = input.next();
        const console::Cell cell{input.next(), input.next()};
        for (int i = 0; i < length && column + i <= console::screenColumns; ++i) {
          frame.at(row, column + i) = cell;
        }
        break;
      }
      default: {
        const int row = 1 + input.next() % console::screenRows;
        const int column = 1 + input.next() % console::screenColumns;
        frame.at(row, column) = console::Cell{input.next(), input.next()};
        break;
      }
    }
  }
  present();
  checker.checkAll(frame, picture);
  if (!terminal::render(std::move(picture), frame, terminalSize, options).bytes.empty()) {
    fail("bytes for an unchanged frame", 0, 0);
  }
  return 0;
}
