/*
 * Compares the cells a frame should show with those the terminal already shows, and writes escape
 * sequences and glyphs for the difference. The viewport is chosen first, because it decides which
 * frame cells are wanted and how a cell index maps to a terminal position. Painter then appends
 * bytes and updates the picture in the same step; each later saving in moves, colours and cursor
 * state depends on the two agreeing. The restore sequence starts from that same picture to hand
 * the terminal back.
 */
#include "terminal/renderer.h"

#include <algorithm>
#include <cstring>

#include "terminal/colours.h"
#include "terminal/escapes.h"
#include "terminal/glyphs.h"

namespace quorvath::terminal {

namespace {

using console::Cell;
using console::ScreenFrame;

// Cells left of the target that may be written again rather than jumped over.
constexpr int maxRewrite = 8;

int backgroundOf(std::uint8_t attribute) {
  return (attribute >> 4) & 0x07;
}

// Gives the first visible row or column, for 1 <= span <= whole. Home is tried before the old
// start, so a view that has moved away returns as soon as the cursor fits there. With span 40 of
// 80 and start 1, position 60 lies outside both, so the view starts at 60 - 20 = 40 and shows 40
// to 79; position 80 would give 60, which the clamp lowers to 41.
int followCursor(int start, int span, int whole, int position) {
  const int last = whole - span + 1;
  if (position >= 1 && position <= span) return 1;
  if (position >= start && position < start + span) return std::clamp(start, 1, last);
  return std::clamp(position - span / 2, 1, last);
}

// Raises a zero or negative size to one cell, so the divisions and clamps that follow have a valid
// range.
TerminalSize usable(TerminalSize size) {
  return {std::max(size.rows, 1), std::max(size.columns, 1)};
}

// The cells the terminal should show: the viewport's part of the frame, then the indicator.
std::vector<Cell> composeCells(const ScreenFrame& frame, const Viewport& view, TerminalSize size) {
  std::vector<Cell> cells(
      static_cast<std::size_t>((view.rows + (view.indicator ? 1 : 0)) * view.columns));
  auto out = cells.begin();
  for (int row = 0; row < view.rows; ++row) {
    const Cell* from = &frame.at(view.top + row, view.left);
    out = std::copy(from, from + view.columns, out);
  }
  if (view.indicator) {
    const std::string text = sizeIndicatorText(size);
    // The text is cut at the view's width or padded with spaces to fill it.
    for (int column = 0; column < view.columns; ++column) {
      const std::size_t i = static_cast<std::size_t>(column);
      const char c = i < text.size() ? text[i] : ' ';
      *out++ = Cell{static_cast<std::uint8_t>(c), sizeIndicatorAttribute};
    }
  }
  return cells;
}

// The cells that must be written again: every one after a fresh start, otherwise those that
// look different. Most rows are the same as before, which a byte comparison tells at once.
std::vector<std::size_t> changedCells(const std::vector<Cell>& shown,
                                      const std::vector<Cell>& wanted, int columns, bool fresh) {
  static_assert(sizeof(Cell) == 2, "cells compared as bytes");
  std::vector<std::size_t> changed;
  const std::size_t width = static_cast<std::size_t>(columns);
  for (std::size_t start = 0; start < wanted.size(); start += width) {
    const std::size_t end = std::min(start + width, wanted.size());
    // Both vectors must have the same length here, which render ensures by resizing first. Bytes
    // may differ where looks do not (NUL against space), so an unequal row still gets the check
    // cell by cell.
    if (!fresh && std::memcmp(&shown[start], &wanted[start], (end - start) * sizeof(Cell)) == 0) {
      continue;
    }
    for (std::size_t i = start; i < end; ++i) {
      if (fresh || !looksTheSame(shown[i], wanted[i])) changed.push_back(i);
    }
  }
  return changed;
}

class Painter {
 public:
  Painter(TerminalPicture& picture, std::string& out, TerminalSize size,
          const TerminalOptions& options)
      : picture_(picture), out_(out), size_(size), options_(options) {}

  void moveTo(CursorPlace to) {
    // The rewrite is worked out from the old cursor and colours, so it has to come before the
    // cursor is updated.
    appendCursorMove(out_, picture_.cursor, to, rewriteTo(to));
    picture_.cursor = to;
  }

  void write(CursorPlace place, Cell cell) {
    moveTo(place);
    // A blank shows no foreground: keep the colours already set when the background agrees.
    std::uint8_t attribute = cell.attribute;
    if (isBlankGlyph(cell.character) && picture_.attribute &&
        backgroundOf(*picture_.attribute) == backgroundOf(cell.attribute)) {
      // With 07 set, a space wanted in 0F is written in 07: both backgrounds are 0, so no colour
      // change is sent.
      attribute = *picture_.attribute;
    }
    appendAttributeChange(out_, picture_.attribute, attribute, options_.colours);
    picture_.attribute = attribute;
    out_ += glyph(cell.character, options_.glyphs);
    // Stores the wanted cell even when a blank went out in other colours; the two look the same,
    // and the next frame then compares equal bytes.
    picture_.cells[index(place)] = cell;
    // Autowrap is off, but terminals disagree about the cursor after the last column.
    picture_.cursor = place.column < size_.columns
                          ? std::optional<CursorPlace>({place.row, place.column + 1})
                          : std::nullopt;
  }

  void setCursorShape(console::CursorShape shape) {
    // An unknown shape is an empty optional, which equals no shape, so the first call sends the
    // sequence.
    if (picture_.cursorShape == shape) return;
    const bool underline = shape == console::CursorShape::Underline;
    if (options_.cursor == CursorDialect::LinuxConsole) {
      out_ += underline ? escapes::linuxCursorUnderline : escapes::linuxCursorLowerHalf;
    } else {
      out_ += underline ? escapes::cursorUnderline : escapes::cursorBlock;
    }
    picture_.cursorShape = shape;
  }

  void setCursorVisible(bool visible) {
    if (picture_.cursorVisible == visible) return;
    out_ += visible ? escapes::showCursor : escapes::hideCursor;
    picture_.cursorVisible = visible;
  }

 private:
  std::size_t index(CursorPlace place) const {
    const auto row = static_cast<std::size_t>(place.row - 1);
    return row * static_cast<std::size_t>(picture_.viewport.columns) +
           static_cast<std::size_t>(place.column - 1);
  }

  // The glyphs between the cursor and `to` on its row, when writing them again in the current
  // colours changes nothing that can be seen.
  std::optional<std::string> rewriteTo(CursorPlace to) const {
    // Only a short move to the right on the same row qualifies. From column 10 to 13 the cells at
    // 10, 11 and 12 are written again, which leaves the cursor on 13. One cell that would look
    // different in the current colours rules the whole rewrite out.
    const auto& from = picture_.cursor;
    if (!from || !picture_.attribute || from->row != to.row || to.column <= from->column ||
        to.column - from->column > maxRewrite) {
      return std::nullopt;
    }
    std::string glyphs;
    for (int column = from->column; column < to.column; ++column) {
      const Cell shownCell = picture_.cells[index({to.row, column})];
      if (!looksTheSame(Cell{shownCell.character, *picture_.attribute}, shownCell)) {
        return std::nullopt;
      }
      glyphs += glyph(shownCell.character, options_.glyphs);
    }
    return glyphs;
  }

  TerminalPicture& picture_;
  std::string& out_;
  TerminalSize size_;
  const TerminalOptions& options_;
};

}  // namespace

bool looksTheSame(Cell a, Cell b) {
  if (a == b) return true;
  if (isBlankGlyph(a.character) && isBlankGlyph(b.character)) {
    // NUL and space are the same glyph; NBSP is a different character to a terminal.
    const bool sameGlyph = (a.character == 0xFF) == (b.character == 0xFF);
    return sameGlyph && backgroundOf(a.attribute) == backgroundOf(b.attribute);
  }
  return false;
}

Viewport viewportFor(TerminalSize size, int cursorRow, int cursorColumn, const Viewport* previous) {
  size = usable(size);
  Viewport view;
  const bool clipped = size.columns < console::screenColumns || size.rows < console::screenRows - 1;
  // The indicator costs a row, so a terminal of one row goes without. 80x24 is not clipped and
  // shows 24 rows; 80x23 is clipped and shows 22 rows and the indicator; 60x30 is clipped by its
  // width alone and still shows all 25 rows.
  view.indicator = clipped && size.rows >= 2;
  view.rows = std::min(console::screenRows, size.rows - (view.indicator ? 1 : 0));
  view.columns = std::min(console::screenColumns, size.columns);
  view.top = followCursor(previous ? previous->top : 1, view.rows, console::screenRows,
                          std::clamp(cursorRow, 1, console::screenRows));
  view.left = followCursor(previous ? previous->left : 1, view.columns, console::screenColumns,
                           std::clamp(cursorColumn, 1, console::screenColumns));
  return view;
}

std::string sizeIndicatorText(TerminalSize size) {
  return "80x25 needed, terminal is " + std::to_string(size.columns) + "x" +
         std::to_string(size.rows);
}

Rendering render(TerminalPicture shown, const ScreenFrame& frame, TerminalSize size,
                 const TerminalOptions& options) {
  size = usable(size);
  const bool fresh = !shown.known || shown.size != size;
  // A fresh start passes no previous viewport, since the old one belongs to another size or to
  // unknown content. This must read it before the picture is moved from below.
  const Viewport view =
      viewportFor(size, frame.cursorRow, frame.cursorColumn, fresh ? nullptr : &shown.viewport);
  const std::vector<Cell> wanted = composeCells(frame, view, size);

  Rendering result;
  TerminalPicture& picture = result.picture;
  if (!fresh) picture = std::move(shown);
  picture.known = true;
  picture.size = size;
  // Set before any painting, because Painter finds its cells by the viewport's width.
  picture.viewport = view;
  picture.cells.resize(wanted.size());
  std::string& out = result.bytes;
  Painter painter(picture, out, size, options);

  auto placeOf = [&](std::size_t i) {
    const int columns = view.columns;
    return CursorPlace{static_cast<int>(i) / columns + 1, static_cast<int>(i) % columns + 1};
  };
  const std::vector<std::size_t> changed = changedCells(picture.cells, wanted, view.columns, fresh);
  // Counts the unbroken stretches of changed cells, ended by a gap or by the end of a row. At 80
  // columns, indices 79 and 80 are neighbours but make two runs, being the end of row 1 and the
  // start of row 2.
  std::size_t runs = 0;
  for (std::size_t k = 0; k < changed.size(); ++k) {
    const bool continues = k > 0 && changed[k] == changed[k - 1] + 1 &&
                           placeOf(changed[k]).row == placeOf(changed[k - 1]).row;
    if (!continues) ++runs;
  }

  if (!changed.empty()) {
    // The cursor only stays visible when it would not be seen jumping about: typing and
    // rubbing out along its own row.
    const bool alongCursorRow =
        runs == 1 && picture.cursor && picture.cursor->row == placeOf(changed.front()).row;
    if (!alongCursorRow) painter.setCursorVisible(false);
    const bool synchronized = runs > 1;
    if (synchronized) out += escapes::synchronizedUpdateBegin;
    // A fresh start cannot miss this block: every cell counts as changed then, and there is at
    // least one.
    if (fresh) {
      // CSI r homes the cursor; the reset makes the clear use the terminal's own background
      // outside the 80x25 area.
      out += escapes::resetScrollRegion;
      out += escapes::autowrapOff;
      out += escapes::resetAttributes;
      out += escapes::clearScreen;
      picture.cursor = CursorPlace{1, 1};
      // The colours after the reset are the terminal's own, so the first write has to set its
      // attribute in full.
      picture.attribute.reset();
    }
    for (std::size_t i : changed) painter.write(placeOf(i), wanted[i]);
    if (synchronized) out += escapes::synchronizedUpdateEnd;
  }

  // Kept even for a hidden cursor, because the restore sequence puts the cursor here. With 24 rows
  // shown and the cursor on row 25, the view's top is 2 and the terminal row is 25 - 2 + 1 = 24.
  picture.frameCursor =
      CursorPlace{std::clamp(frame.cursorRow, 1, console::screenRows) - view.top + 1,
                  std::clamp(frame.cursorColumn, 1, console::screenColumns) - view.left + 1};
  if (frame.cursorVisible) {
    // Moved and shaped before it is shown, so a hidden cursor does not appear at the last cell
    // painted.
    painter.moveTo(picture.frameCursor);
    painter.setCursorShape(frame.cursorShape);
    painter.setCursorVisible(true);
  } else {
    painter.setCursorVisible(false);
  }
  return result;
}

std::string restoreSequence(const TerminalPicture& shown, const TerminalOptions& options,
                            RestoreMoment moment) {
  std::string out;
  out += escapes::synchronizedUpdateEnd;
  // Comes before the indicator row is cleared, so that row does not keep the indicator's grey
  // background.
  out += escapes::resetAttributes;
  if (shown.known && shown.viewport.indicator) {
    appendCursorMove(out, std::nullopt, CursorPlace{shown.viewport.rows + 1, 1});
    out += escapes::clearRow;
  }
  // Before any positioning: it homes the cursor.
  out += escapes::resetScrollRegion;
  out += escapes::autowrapOn;
  out += options.cursor == CursorDialect::LinuxConsole ? escapes::linuxCursorDefault
                                                       : escapes::cursorDefaultShape;
  // No starting position is given, as the picture's cursor no longer holds after the sequences
  // above.
  if (shown.known) appendCursorMove(out, std::nullopt, shown.frameCursor);
  // An unknown visibility also differs from true, so the cursor is shown in that case as well.
  if (moment == RestoreMoment::AtAnyMoment || shown.cursorVisible != true) {
    out += escapes::showCursor;
  }
  return out;
}

}  // namespace quorvath::terminal
