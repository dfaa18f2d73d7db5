#include "terminal/cursor_moves.h"

#include <charconv>

#include "terminal/escapes.h"

namespace quorvath::terminal {

namespace {

void appendNumber(std::string& out, int value) {
  char digits[12];
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, end);
}

// CSI n final, with n left out when it is 1 (the default of every move used here).
void appendSequence(std::string& out, int n, char final) {
  out += escapes::csi;
  if (n != 1) appendNumber(out, n);
  out += final;
}

std::string absolute(CursorPlace to) {
  std::string out(escapes::csi);
  if (to.row != 1) appendNumber(out, to.row);
  if (to.column != 1) {
    out += escapes::parameterSeparator;
    appendNumber(out, to.column);
  }
  out += escapes::cursorPositionFinal;
  return out;
}

// Within one row, from column `from` to column `to`.
std::string horizontal(int from, int to, std::optional<std::string_view> rewrite) {
  if (from == to) return {};
  std::string best;
  auto consider = [&best](std::string candidate) {
    if (best.empty() || candidate.size() < best.size()) best = std::move(candidate);
  };
  if (to == 1) consider(std::string(escapes::carriageReturn));
  if (to > from) {
    std::string forward;
    appendSequence(forward, to - from, escapes::cursorForwardFinal);
    consider(forward);
    if (rewrite) consider(std::string(*rewrite));
  } else {
    if (from - to <= 3) {
      std::string back;
      for (int i = from; i > to; --i) back += escapes::backspace;
      consider(back);
    }
    std::string backward;
    appendSequence(backward, from - to, escapes::cursorBackwardFinal);
    consider(backward);
  }
  std::string column;
  appendSequence(column, to, escapes::cursorColumnFinal);
  consider(column);
  return best;
}

// To another row, keeping the column.
std::string vertical(int from, int to) {
  std::string relative;
  appendSequence(relative, to > from ? to - from : from - to,
                 to > from ? escapes::cursorDownFinal : escapes::cursorUpFinal);
  std::string row;
  appendSequence(row, to, escapes::cursorRowFinal);
  return row.size() < relative.size() ? row : relative;
}

}  // namespace

void appendCursorMove(std::string& out, std::optional<CursorPlace> from, CursorPlace to,
                      std::optional<std::string_view> rewrite) {
  if (from == to) return;
  std::string best = absolute(to);
  auto consider = [&best](std::string candidate) {
    if (candidate.size() < best.size()) best = std::move(candidate);
  };
  if (from) {
    if (from->row == to.row) {
      consider(horizontal(from->column, to.column, rewrite));
    } else {
      consider(vertical(from->row, to.row) + horizontal(from->column, to.column, std::nullopt));
      if (to.row > from->row && to.row - from->row <= 3) {
        // CR LF rather than a bare LF: it lands in column 1 whether or not the terminal's
        // output processing adds a CR of its own.
        std::string down(escapes::carriageReturn);
        for (int row = from->row; row < to.row; ++row) down += escapes::lineFeed;
        consider(down + horizontal(1, to.column, std::nullopt));
      }
    }
  }
  out += best;
}

}  // namespace quorvath::terminal
