// Random screens and terminal sizes, rendered frame after frame and fed to a real terminal
// emulator: every cell of the view must show its PC cell, the cursor must be where the frame
// says, nothing may be written outside the terminal's size, nothing may scroll, and a frame that
// changed nothing must give no bytes.
//
// Input: one byte of options (colour tier, glyph set, cursor dialect), two of size, then
// operations: set a cell, fill a run, move or show the cursor, resize, present.

#include <vterm.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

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

class Emulator {
 public:
  Emulator(int rows, int columns) : vt_(vterm_new(rows, columns)), rows_(rows), columns_(columns) {
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    static constexpr VTermScreenCallbacks callbacks{nullptr, nullptr, nullptr,   &setTermProp,
                                                    nullptr, nullptr, &pushLine, nullptr};
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    vterm_screen_reset(screen_, 1);
  }
  ~Emulator() { vterm_free(vt_); }
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;

  void resize(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
    vterm_set_size(vt_, rows, columns);
    scrolled_ = false;  // shrinking may push lines off; the renderer redraws from a clear anyway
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
  bool cursorVisible() const { return visible_; }
  bool scrolled() const { return scrolled_; }
  int rows() const { return rows_; }
  int columns() const { return columns_; }

 private:
  static int setTermProp(VTermProp prop, VTermValue* value, void* user) {
    if (prop == VTERM_PROP_CURSORVISIBLE) static_cast<Emulator*>(user)->visible_ = value->boolean;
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
};

void check(const Emulator& emulator, const console::ScreenFrame& frame,
           const terminal::TerminalPicture& picture, const terminal::TerminalOptions& options) {
  const terminal::Viewport& view = picture.viewport;
  for (int row = 1; row <= emulator.rows(); ++row) {
    for (int column = 1; column <= emulator.columns(); ++column) {
      const VTermScreenCell got = emulator.cell(row, column);
      const bool inside = row <= picture.size.rows && column <= picture.size.columns;
      if (!inside) {
        if (got.chars[0] != 0) fail("written outside the terminal", row, column);
        continue;
      }
      if (row > view.rows || column > view.columns) continue;  // indicator, or beyond 80x25
      const console::Cell want = frame.at(view.top + row - 1, view.left + column - 1);
      const char32_t character =
          options.glyphs == GlyphSet::Utf8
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
        if ((got.attrs.blink != 0) != ((want.attribute & 0x80) != 0))
          fail("wrong blink", row, column);
      }
      if (got.attrs.bold) fail("bold", row, column);
    }
  }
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

  Emulator emulator(terminalSize.rows + margin, terminalSize.columns + margin);
  console::ScreenFrame frame;
  terminal::TerminalPicture picture;
  auto present = [&] {
    terminal::Rendering r = terminal::render(picture, frame, terminalSize, options);
    emulator.feed(r.bytes);
    picture = std::move(r.picture);
    check(emulator, frame, picture, options);
    if (!terminal::render(picture, frame, terminalSize, options).bytes.empty()) {
      fail("bytes for an unchanged frame", 0, 0);
    }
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
  return 0;
}
