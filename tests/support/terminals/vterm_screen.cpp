/*
 * Feeds bytes to a libvterm emulator and reads back the screen it would show. feed hands over
 * whole UTF-8 characters and keeps an unfinished one for the next call; cells and the cursor's
 * position are then asked from libvterm on demand. The cursor's visibility, shape and blinking,
 * the bells and the scrolled-off lines are instead collected by callbacks as libvterm reports
 * them. libvterm counts rows and columns from 0, so positions are shifted by one on the way in and
 * out.
 */
#include "support/terminals/vterm_screen.h"

#include <vterm.h>

#include <cstdio>

namespace quorvath::testing {

namespace {

VtermColour colourOf(const VTermColor& colour) {
  // libvterm marks a default colour by a flag beside its indexed or RGB value, so this test must
  // come first, or a default would be reported as that value.
  if (VTERM_COLOR_IS_DEFAULT_FG(&colour) || VTERM_COLOR_IS_DEFAULT_BG(&colour)) return {};
  if (VTERM_COLOR_IS_INDEXED(&colour)) return VtermColour::indexed(colour.indexed.idx);
  return {VtermColour::Kind::Rgb, 0, colour.rgb.red, colour.rgb.green, colour.rgb.blue};
}

// The length of the whole-character prefix of bytes: an incomplete UTF-8 sequence at the end is
// left out.
std::size_t completePrefix(std::string_view bytes) {
  const std::size_t n = bytes.size();
  // Three bytes back are enough: a lead byte with three continuations behind it is already
  // complete. For A E2 the lead wants three bytes and has one, so the result is 1, the A alone.
  for (std::size_t back = 1; back <= 3 && back <= n; ++back) {
    const auto byte = static_cast<unsigned char>(bytes[n - back]);
    if ((byte & 0xC0) == 0x80) continue;  // continuation: keep looking for the lead byte
    std::size_t length = 1;
    if ((byte & 0xE0) == 0xC0)
      length = 2;
    else if ((byte & 0xF0) == 0xE0)
      length = 3;
    else if ((byte & 0xF8) == 0xF0)
      length = 4;
    return length > back ? n - back : n;
  }
  // Reached for empty input, or when the bytes looked at are all continuations; nothing is held
  // back.
  return n;
}

}  // namespace

// U+263A takes the three-byte form: its parts 2, 0x18 and 0x3A become E2 98 BA.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string describe(const VtermColour& colour) {
  char text[16];
  switch (colour.kind) {
    case VtermColour::Kind::Default:
      return "default";
    case VtermColour::Kind::Indexed:
      std::snprintf(text, sizeof text, "idx %d", colour.index);
      return text;
    case VtermColour::Kind::Rgb:
      std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
      return text;
  }
  return "?";
}

// libvterm calls these with the VtermScreen as user; returning 1 tells it that the event was
// handled.
struct VtermScreen::Callbacks {
  static int setTermProp(VTermProp prop, VTermValue* value, void* user) {
    auto& self = *static_cast<VtermScreen*>(user);
    switch (prop) {
      case VTERM_PROP_CURSORVISIBLE:
        self.cursor_.visible = value->boolean != 0;
        break;
      case VTERM_PROP_CURSORBLINK:
        self.cursor_.blinking = value->boolean != 0;
        break;
      case VTERM_PROP_CURSORSHAPE:
        self.cursor_.shape =
            value->number == VTERM_PROP_CURSORSHAPE_UNDERLINE  ? VtermCursorShape::Underline
            : value->number == VTERM_PROP_CURSORSHAPE_BAR_LEFT ? VtermCursorShape::Bar
                                                               : VtermCursorShape::Block;
        break;
      default:
        break;
    }
    return 1;
  }
  static int bell(void* user) {
    ++static_cast<VtermScreen*>(user)->bells_;
    return 1;
  }
  static int pushLine(int, const VTermScreenCell*, void* user) {
    ++static_cast<VtermScreen*>(user)->scrolledOff_;
    return 1;
  }
  // The entries go by position, with null for events not needed here. The table is static because
  // libvterm keeps the pointer, not a copy.
  static constexpr VTermScreenCallbacks table{nullptr, nullptr, nullptr,   &setTermProp,
                                              &bell,   nullptr, &pushLine, nullptr};
};

void VtermScreen::VTermDeleter::operator()(VTerm* vt) const {
  vterm_free(vt);
}

VtermScreen::VtermScreen(int rows, int columns)
    : vt_(vterm_new(rows, columns)), rows_(rows), columns_(columns) {
  vterm_set_utf8(vt_.get(), 1);
  screen_ = vterm_obtain_screen(vt_.get());
  // libvterm now holds this object's address, so the object must stay where it is. The callbacks
  // come before the reset so that the cursor properties it sets reach cursor_.
  vterm_screen_set_callbacks(screen_, &Callbacks::table, this);
  vterm_screen_reset(screen_, 1);
}

VtermScreen::~VtermScreen() = default;

void VtermScreen::feed(std::string_view bytes) {
  pending_.append(bytes);
  const std::size_t whole = completePrefix(pending_);
  if (whole > 0) vterm_input_write(vt_.get(), pending_.data(), whole);
  pending_.erase(0, whole);
}

std::string VtermScreen::takeAnswers() {
  // Reading empties libvterm's buffer, so an answer is returned once; the string is then cut to
  // the count really read.
  std::string answers(vterm_output_get_buffer_current(vt_.get()), '\0');
  answers.resize(vterm_output_read(vt_.get(), answers.data(), answers.size()));
  return answers;
}

void VtermScreen::resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  vterm_set_size(vt_.get(), rows, columns);
}

VtermCell VtermScreen::cell(int row, int column) const {
  VTermScreenCell raw{};
  VtermCell result;
  // A position outside the screen gives the default cell, with character 0.
  if (!vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &raw)) return result;
  result.character = raw.chars[0];
  result.foreground = colourOf(raw.fg);
  result.background = colourOf(raw.bg);
  result.blink = raw.attrs.blink != 0;
  result.bold = raw.attrs.bold != 0;
  result.reverse = raw.attrs.reverse != 0;
  result.underline = raw.attrs.underline != 0;
  result.width = raw.width;
  return result;
}

std::string VtermScreen::rowText(int row) const {
  std::string out;
  for (int column = 1; column <= columns_; ++column) {
    const char32_t c = cell(row, column).character;
    appendUtf8(out, c == 0 ? U' ' : c);
  }
  return out;
}

std::string VtermScreen::text() const {
  std::string out;
  for (int row = 1; row <= rows_; ++row) {
    std::string line = rowText(row);
    // For an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole line
    // is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    if (row > 1) out += '\n';
    out += line;
  }
  return out;
}

VtermCursor VtermScreen::cursor() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_.get()), &pos);
  VtermCursor result = cursor_;
  result.row = pos.row + 1;
  result.column = pos.col + 1;
  return result;
}

}  // namespace quorvath::testing
