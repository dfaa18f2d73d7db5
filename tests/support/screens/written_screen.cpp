/*
 * Takes a described screen through the forms in which it can be compared: filled in with answers,
 * as redirected text, or row by row against a frame. Looking rows up by number lets the comparison
 * also visit rows nobody described and demand that they are blank. Colours are gathered for a
 * whole row before they are checked.
 */
#include "support/screens/written_screen.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "support/screens/golden.h"

namespace quorvath::testing {
std::vector<const WrittenRow*> rowsByNumber(const WrittenScreen& screen, int rows) {
  // Slot 0 stays null so that 1-based row numbers index directly. The pointers refer into the
  // screen, which must outlive the result.
  std::vector<const WrittenRow*> byNumber(static_cast<std::size_t>(rows) + 1, nullptr);
  for (const WrittenRow& written : screen) {
    if (written.row < 1 || written.row > rows) {
      ADD_FAILURE() << "row " << written.row << " is off the screen";
      continue;
    }
    // If a row number is described twice, the later description wins.
    byNumber[static_cast<std::size_t>(written.row)] = &written;
  }
  return byNumber;
}

void expectColours(const ShownColours& shown, int color) {
  EXPECT_EQ(shown.foreground, std::vector<int>(shown.foreground.size(), color));
  EXPECT_EQ(shown.background, std::vector<int>(shown.background.size(), 0));
}

WrittenScreen answered(WrittenScreen screen, const Answers& answers) {
  auto answer = answers.begin();
  for (WrittenRow& written : screen) {
    if (answer == answers.end()) break;
    // Only a row that is exactly "? " takes an answer, so with "5" it becomes "? 5", while a
    // question mark behind other text is passed over.
    if (written.text == "? ") written.text += *answer++;
  }
  return screen;
}

std::string redirectedText(const WrittenScreen& screen) {
  std::string text;
  int expectedRow = 1;
  for (const WrittenRow& written : screen) {
    EXPECT_EQ(written.row, expectedRow++) << "a redirected run writes no gaps between rows";
    text += written.text + "\r\n";
  }
  return text;
}

void expectFrameShows(const console::ScreenFrame& frame, const WrittenScreen& screen) {
  const auto byNumber = rowsByNumber(screen, console::screenRows);
  for (int row = 1; row <= console::screenRows; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    const WrittenRow* written = byNumber[static_cast<std::size_t>(row)];
    EXPECT_EQ(trimmed(rowText(frame, row)), written ? trimmed(written->text) : "");
    if (written == nullptr) continue;
    // Text is compared without trailing blanks, but colours are checked over the full written
    // length, so the blanks' colours count too.
    ShownColours shown;
    // The attribute's upper half is the background and the blink bit: 0 is steady black.
    for (int column = 1; column <= static_cast<int>(written->text.size()); ++column) {
      const std::uint8_t attribute = frame.at(row, column).attribute;
      shown.foreground.push_back(attribute & 0x0F);
      shown.background.push_back(attribute >> 4);
    }
    expectColours(shown, written->color);
  }
}

}  // namespace quorvath::testing
