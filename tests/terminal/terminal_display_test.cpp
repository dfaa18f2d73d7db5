// The display over any byte output: one write of what changed for each frame, the bell, a new
// size and a redraw, and the restore that gives the terminal back. Each write is read back
// through libvterm. (Over a real descriptor, as the POSIX host builds it:
// tests/posix/descriptor_output_test.cpp.)

#include "terminal/terminal_display.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/screens/title_like_frame.h"
#include "support/terminals/vterm_screen.h"

namespace quorvath::terminal {
namespace {

using console::Cell;
using console::ScreenFrame;

// Keeps each write the display makes as one message, and shows it on an emulator. A write of no
// bytes reaches no terminal, so it is no message.
class RecordedTerminal : public TerminalOutput {
 public:
  void write(std::string_view bytes) override {
    if (bytes.empty()) return;
    written_.emplace_back(bytes);
    screen.feed(bytes);
  }
  // The messages written since the last call.
  std::vector<std::string> messages() { return std::exchange(written_, {}); }

  testing::VtermScreen screen;

 private:
  std::vector<std::string> written_;
};

using testing::titleLikeFrame;

TEST(TerminalDisplay, OneWritePerPresentAndNoneForAnUnchangedFrame) {
  RecordedTerminal terminal;
  TerminalDisplay display(terminal, TerminalOptions{}, TerminalSize{});
  EXPECT_EQ(display.size(), (TerminalSize{25, 80}));
  ScreenFrame frame = titleLikeFrame();
  display.present(frame);
  EXPECT_EQ(terminal.messages().size(), 1u);
  EXPECT_EQ(terminal.screen.rowText(3).substr(29, 8), "QUORVATH");
  EXPECT_EQ(terminal.screen.cursor().row, 19);
  EXPECT_EQ(terminal.screen.cursor().column, 17);
  display.present(frame);
  EXPECT_TRUE(terminal.messages().empty());
  frame.at(19, 17) = Cell{'1', 0x07};
  frame.cursorColumn = 18;
  display.present(frame);
  const auto typed = terminal.messages();
  ASSERT_EQ(typed.size(), 1u);
  EXPECT_EQ(typed[0], "1");
}

TEST(TerminalDisplay, BellIsOneByte) {
  RecordedTerminal terminal;
  TerminalDisplay display(terminal, TerminalOptions{}, TerminalSize{});
  display.bell();
  EXPECT_EQ(terminal.messages(), std::vector<std::string>{"\a"});
  EXPECT_EQ(terminal.screen.bells(), 1);
}

TEST(TerminalDisplay, BellsRungTogetherAreOneWrite) {
  RecordedTerminal terminal;
  TerminalDisplay display(terminal, TerminalOptions{}, TerminalSize{});
  display.bells(3);
  EXPECT_EQ(terminal.messages(), std::vector<std::string>{"\a\a\a"});
  EXPECT_EQ(terminal.screen.bells(), 3);
}

TEST(TerminalDisplay, ResizeAndRedrawDrawEverythingAtOnce) {
  RecordedTerminal terminal;
  TerminalDisplay display(terminal, TerminalOptions{}, TerminalSize{});
  display.setTerminalSize(TerminalSize{20, 60});  // nothing shown yet: nothing to draw
  EXPECT_TRUE(terminal.messages().empty());
  terminal.screen.resize(20, 60);
  const ScreenFrame frame = titleLikeFrame();
  display.present(frame);
  ASSERT_EQ(terminal.messages().size(), 1u);
  EXPECT_EQ(terminal.screen.rowText(20).substr(0, 31), "80x25 needed, terminal is 60x20");

  terminal.screen.resize(25, 80);
  display.setTerminalSize(TerminalSize{25, 80});
  const auto resized = terminal.messages();
  ASSERT_EQ(resized.size(), 1u);
  EXPECT_NE(resized[0].find("\x1b[2J"), std::string::npos);
  EXPECT_EQ(terminal.screen.rowText(3).substr(29, 8), "QUORVATH");
  EXPECT_EQ(terminal.screen.rowText(20), std::string(80, ' '));

  display.setTerminalSize(std::nullopt);  // the size could not be read: keep it, redraw
  EXPECT_EQ(display.size(), (TerminalSize{25, 80}));
  EXPECT_EQ(terminal.messages().size(), 1u);
  display.redrawAll();
  const auto redrawn = terminal.messages();
  ASSERT_EQ(redrawn.size(), 1u);
  EXPECT_NE(redrawn[0].find("\x1b[2J"), std::string::npos);
}

TEST(TerminalDisplay, RestoreSequenceFollowsTheFramesCursor) {
  RecordedTerminal terminal;
  TerminalDisplay display(terminal, TerminalOptions{}, TerminalSize{});
  ScreenFrame frame = titleLikeFrame();
  frame.cursorVisible = false;
  frame.cursorRow = 7;
  frame.cursorColumn = 9;
  display.present(frame);
  for (RestoreMoment moment : {RestoreMoment::AtTheEnd, RestoreMoment::AtAnyMoment}) {
    EXPECT_NE(display.restoreSequence(moment).find("\x1b[7;9H"), std::string::npos);
  }
  terminal.write(display.restoreSequence(RestoreMoment::AtTheEnd));
  terminal.messages();
  EXPECT_TRUE(terminal.screen.cursor().visible);
  EXPECT_EQ(terminal.screen.cursor().row, 7);
  EXPECT_EQ(terminal.screen.cursor().column, 9);
  EXPECT_EQ(terminal.screen.rowText(3).substr(29, 8), "QUORVATH");  // the content stays
}

}  // namespace
}  // namespace quorvath::terminal
