#pragma once
// A real terminal emulator (libvterm) to read back what bytes would show: feed it output, then
// ask for a cell's character and colours, the cursor, the bells. Rows and columns count from 1,
// as on the PC screen.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct VTerm;
struct VTermScreen;

namespace quorvath::testing {

// A colour as the emulator stores it. Indexed colours use the ANSI order (index 3 is the PC's
// brown), as terminals number them.
struct VtermColour {
  enum class Kind : std::uint8_t { Default, Indexed, Rgb };
  Kind kind = Kind::Default;
  std::uint8_t index = 0;
  std::uint8_t red = 0, green = 0, blue = 0;

  static VtermColour indexed(std::uint8_t index) { return {Kind::Indexed, index, 0, 0, 0}; }
  static VtermColour rgb(std::uint32_t hex) {
    return {Kind::Rgb, 0, static_cast<std::uint8_t>(hex >> 16), static_cast<std::uint8_t>(hex >> 8),
            static_cast<std::uint8_t>(hex)};
  }
  bool operator==(const VtermColour&) const = default;
};

std::string describe(const VtermColour& colour);  // "default", "idx 3", "#aa5500"

// A character of a cell, as the UTF-8 bytes that show it.
void appendUtf8(std::string& out, char32_t c);

struct VtermCell {
  char32_t character = 0;  // 0 for a cell never written (or erased)
  VtermColour foreground;
  VtermColour background;
  bool blink = false;
  bool bold = false;
  bool reverse = false;
  bool underline = false;
  int width = 1;
};

enum class VtermCursorShape : std::uint8_t { Block, Underline, Bar };

struct VtermCursor {
  int row = 1;
  int column = 1;
  bool visible = true;
  VtermCursorShape shape = VtermCursorShape::Block;
  bool blinking = true;
};

class VtermScreen {
 public:
  explicit VtermScreen(int rows = 25, int columns = 80);
  ~VtermScreen();
  VtermScreen(const VtermScreen&) = delete;
  VtermScreen& operator=(const VtermScreen&) = delete;

  // Bytes as a terminal receives them, in any chunks: a UTF-8 character split across two calls
  // is held back until it is whole (libvterm alone would turn it into U+FFFD).
  void feed(std::string_view bytes);
  // Like a terminal window resized by the user; the content is kept where it fits.
  void resize(int rows, int columns);

  int rows() const { return rows_; }
  int columns() const { return columns_; }

  VtermCell cell(int row, int column) const;
  // One row as UTF-8, every cell included (unwritten cells as blanks).
  std::string rowText(int row) const;
  // All rows joined with '\n', trailing blanks of each row removed.
  std::string text() const;

  VtermCursor cursor() const;
  // What the emulator answers to the queries it was fed (a device attributes report), as a
  // terminal sends it back to the program; each answer once.
  std::string takeAnswers();
  int bells() const { return bells_; }
  // Lines that scrolled off the top of the screen: a renderer should never cause any.
  int scrolledOffLines() const { return scrolledOff_; }

 private:
  struct Callbacks;

  struct VTermDeleter {
    void operator()(::VTerm* vt) const;
  };
  std::unique_ptr<::VTerm, VTermDeleter> vt_;
  ::VTermScreen* screen_ = nullptr;
  int rows_;
  int columns_;
  std::string pending_;  // an incomplete UTF-8 character at the end of the last feed
  VtermCursor cursor_;
  int bells_ = 0;
  int scrolledOff_ = 0;
};

}  // namespace quorvath::testing
