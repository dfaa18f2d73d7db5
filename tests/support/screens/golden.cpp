/*
 * Turns a frame into text with one character for each cell, and compares that text with a stored
 * file. Characters, foregrounds and backgrounds are written as separate blocks in the same row
 * order, followed by one line for the cursor. The same text serves both for rewriting the file and
 * for comparing, so the two cannot drift apart in format.
 */
#include "support/screens/golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace quorvath::testing {

using console::screenColumns;
using console::screenRows;

namespace {

constexpr char hexDigits[] = "0123456789abcdef";

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A line break at the very end adds no empty line: "a\nb\n" gives two entries.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

std::string trimmed(std::string text) {
  // For a text of blanks only, the search returns npos, and adding 1 wraps it to 0, so everything
  // is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string rowText(const console::ScreenFrame& frame, int row) {
  std::string line;
  for (int column = 1; column <= screenColumns; ++column) {
    line += static_cast<char>(frame.at(row, column).character);
  }
  return line;
}

std::string screenText(const console::ScreenFrame& frame) {
  std::string text;
  for (int row = 1; row <= screenRows; ++row) text += rowText(frame, row) + "\n";
  for (int row = 1; row <= screenRows; ++row) {
    for (int column = 1; column <= screenColumns; ++column) {
      text += hexDigits[frame.at(row, column).attribute & 0x0F];
    }
    text += "\n";
  }
  for (int row = 1; row <= screenRows; ++row) {
    for (int column = 1; column <= screenColumns; ++column) {
      const std::uint8_t attribute = frame.at(row, column).attribute;
      // Attribute 0x1E gives background 1, and 0x9E, the same colours blinking, gives 1 plus 8,
      // written as 9.
      text += hexDigits[((attribute >> 4) & 0x07) | ((attribute & 0x80) ? 8 : 0)];
    }
    text += "\n";
  }
  text += "cursor " + std::to_string(frame.cursorRow) + " " + std::to_string(frame.cursorColumn) +
          (frame.cursorVisible ? " shown" : " hidden") + "\n";
  return text;
}

void expectGolden(const console::ScreenFrame& frame, std::string_view name) {
  const std::string path = std::string(QUORVATH_GOLDEN_DIR) + "/" + std::string(name) + ".txt";
  const std::string actual = screenText(frame);
  const char* update = std::getenv("QUORVATH_UPDATE_GOLDEN");
  // Only the exact value "1" rewrites the file, and nothing is compared in that run.
  if (update != nullptr && std::string_view(update) == "1") {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "no golden screen " << path << " (run with QUORVATH_UPDATE_GOLDEN=1)";
  std::stringstream expected;
  expected << in.rdbuf();
  const auto want = splitLines(expected.str());
  const auto got = splitLines(actual);
  // Both lists are indexed together below, so differing lengths must end the function here.
  ASSERT_EQ(want.size(), got.size()) << path;
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(want[i], got[i]) << path << " line " << (i + 1);
  }
}

}  // namespace quorvath::testing
