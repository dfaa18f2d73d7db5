/*
 * Draws frames through a display onto real sockets, pseudo-terminals and pipes, and checks both
 * the bytes written and the picture they give in a terminal emulator. DescriptorDisplay joins the
 * output and the display, and MessageTerminal receives each write as a separate message. The
 * emulator moves on only when messages() is called, so a test calls it before looking at the
 * screen. That call also drains the socket, so the next one returns just what was written since.
 */
#include "terminal/terminal_display.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "pc/cp437.h"
#include "posix/descriptor_output.h"
#include "support/vterm_screen.h"
#include "terminal/glyphs.h"

namespace quorvath::posix {
namespace {

using console::Cell;
using console::ScreenFrame;
using namespace terminal;

// The display as the host builds it: over the descriptor, at the size the kernel reports.
struct DescriptorDisplay {
  // A socket or pipe reports no size, and the default of 25 rows by 80 columns stands in.
  explicit DescriptorDisplay(int fd, TerminalOptions options)
      : output(fd), display(output, options, terminalSize(fd).value_or(TerminalSize{})) {}
  // Must stay declared before the display, which is constructed on it.
  DescriptorOutput output;
  TerminalDisplay display;
};

// A socket that keeps write() boundaries, so each write the display makes arrives as one message.
class MessageTerminal {
 public:
  MessageTerminal() {
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, fds_), 0);
    // Large enough for a full frame in one message.
    const int size = 1 << 20;
    // A message on such a socket is sent whole or not at all, so the buffer has to hold the
    // largest frame.
    setsockopt(fds_[0], SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
    setsockopt(fds_[1], SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
  }
  ~MessageTerminal() {
    close(fds_[0]);
    if (fds_[1] >= 0) close(fds_[1]);
  }
  int displayEnd() const { return fds_[0]; }
  void closeTerminalEnd() {
    close(fds_[1]);
    // Marks the end as closed, so that the destructor does not close a number that may by then
    // belong to another file.
    fds_[1] = -1;
  }

  // Every message written so far, each fed to the emulator as it arrives.
  std::vector<std::string> messages() {
    std::vector<std::string> out;
    // recv() drops whatever part of a message does not fit, so the buffer is as large as the size
    // asked for the socket.
    std::vector<char> buffer(1 << 20);
    for (;;) {
      // MSG_DONTWAIT makes a drained socket return -1 instead of blocking; a closed peer gives 0.
      // Both end the loop.
      const ssize_t n = recv(fds_[1], buffer.data(), buffer.size(), MSG_DONTWAIT);
      if (n <= 0) break;
      out.emplace_back(buffer.data(), static_cast<std::size_t>(n));
      screen.feed(out.back());
    }
    return out;
  }

  testing::VtermScreen screen;

 private:
  int fds_[2] = {-1, -1};
};

ScreenFrame titleLikeFrame() {
  ScreenFrame frame;
  for (Cell& cell : frame.cells) cell = Cell{' ', 0x07};
  const std::string_view text = "QUORVATH";
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Rows and columns count from 1: the text fills columns 30 to 37, which the tests read as
    // substr(29, 8).
    frame.at(3, 30 + static_cast<int>(i)) = Cell{static_cast<std::uint8_t>(text[i]), 0x1E};
  }
  frame.cursorRow = 19;
  frame.cursorColumn = 17;
  frame.cursorVisible = true;
  return frame;
}

TEST(TerminalDisplay, OneWritePerPresentAndNoneForAnUnchangedFrame) {
  MessageTerminal terminal;
  DescriptorDisplay drawn(terminal.displayEnd(), TerminalOptions{});
  TerminalDisplay& display = drawn.display;
  EXPECT_EQ(display.size(), (TerminalSize{25, 80}));  // a socket has no size
  ScreenFrame frame = titleLikeFrame();
  display.present(frame);
  EXPECT_EQ(terminal.messages().size(), 1u);
  EXPECT_EQ(terminal.screen.rowText(3).substr(29, 8), "QUORVATH");
  EXPECT_EQ(terminal.screen.cursor().row, 19);
  EXPECT_EQ(terminal.screen.cursor().column, 17);
  display.present(frame);
  EXPECT_TRUE(terminal.messages().empty());
  // The terminal's cursor already stands at row 19, column 17. Printing the character there also
  // carries it to column 18, where the frame wants it, so the single byte "1" is enough.
  frame.at(19, 17) = Cell{'1', 0x07};
  frame.cursorColumn = 18;
  display.present(frame);
  const auto typed = terminal.messages();
  ASSERT_EQ(typed.size(), 1u);
  EXPECT_EQ(typed[0], "1");
}

TEST(TerminalDisplay, BellIsOneByte) {
  MessageTerminal terminal;
  DescriptorDisplay drawn(terminal.displayEnd(), TerminalOptions{});
  TerminalDisplay& display = drawn.display;
  display.bell();
  EXPECT_EQ(terminal.messages(), std::vector<std::string>{"\a"});
  EXPECT_EQ(terminal.screen.bells(), 1);
}

TEST(TerminalDisplay, ResizeAndRedrawDrawEverythingAtOnce) {
  MessageTerminal terminal;
  DescriptorDisplay drawn(terminal.displayEnd(), TerminalOptions{});
  TerminalDisplay& display = drawn.display;
  display.setTerminalSize(TerminalSize{20, 60});  // nothing shown yet: nothing to draw
  EXPECT_TRUE(terminal.messages().empty());
  // The emulator does not follow the display's size by itself; it has to be resized before
  // messages() feeds it bytes drawn for the new size.
  terminal.screen.resize(20, 60);
  const ScreenFrame frame = titleLikeFrame();
  display.present(frame);
  ASSERT_EQ(terminal.messages().size(), 1u);
  EXPECT_EQ(terminal.screen.rowText(20).substr(0, 31), "80x25 needed, terminal is 60x20");

  terminal.screen.resize(25, 80);
  // No present() is needed: the display draws the last frame again at once, and the erase
  // (\x1b[2J) removes the notice from row 20.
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
  MessageTerminal terminal;
  DescriptorDisplay drawn(terminal.displayEnd(), TerminalOptions{});
  TerminalDisplay& display = drawn.display;
  ScreenFrame frame = titleLikeFrame();
  frame.cursorVisible = false;
  frame.cursorRow = 7;
  frame.cursorColumn = 9;
  display.present(frame);
  for (RestoreMoment moment : {RestoreMoment::AtTheEnd, RestoreMoment::AtAnyMoment}) {
    EXPECT_NE(display.restoreSequence(moment).find("\x1b[7;9H"), std::string::npos);
  }
  // Written straight to the output, past the display; the messages() call after it is there only
  // to feed the emulator.
  drawn.output.write(display.restoreSequence(RestoreMoment::AtTheEnd));
  terminal.messages();
  // The frame had hidden the cursor, so it is the restore sequence that shows it again.
  EXPECT_TRUE(terminal.screen.cursor().visible);
  EXPECT_EQ(terminal.screen.cursor().row, 7);
  EXPECT_EQ(terminal.screen.cursor().column, 9);
  EXPECT_EQ(terminal.screen.rowText(3).substr(29, 8), "QUORVATH");  // the content stays
}

TEST(TerminalDisplay, TheSizeIsReadFromTheTerminal) {
  int master = -1, slave = -1;
  winsize size{};
  size.ws_row = 20;
  size.ws_col = 60;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
  EXPECT_EQ(terminalSize(slave), (TerminalSize{20, 60}));
  DescriptorDisplay drawn(slave, TerminalOptions{});
  TerminalDisplay& display = drawn.display;
  EXPECT_EQ(display.size(), (TerminalSize{20, 60}));
  // Both sides of a pseudo-terminal share one size, so a change made on the master is seen on the
  // slave. Zero rows count as no size.
  size.ws_row = 0;
  ioctl(master, TIOCSWINSZ, &size);
  EXPECT_EQ(terminalSize(slave), std::nullopt);
  close(slave);
  close(master);
}

TEST(TerminalDisplay, AFullFrameThroughASmallPipeArrivesWhole) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  fcntl(fds[1], F_SETPIPE_SZ, 4096);
  std::string received;
  // The reader must be running before present(), which would otherwise block for good once the
  // small pipe is full.
  std::thread reader([&] {
    char buffer[512];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) received.append(buffer, n);
  });
  {
    DescriptorDisplay drawn(
        fds[1], TerminalOptions{ColourTier::TrueColour, GlyphSet::Utf8, CursorDialect::Decscusr});
    TerminalDisplay& display = drawn.display;
    ScreenFrame frame;
    for (std::size_t i = 0; i < frame.cells.size(); ++i) {
      // Codes run from 0xB0 to 0xD7, each several bytes in UTF-8, and the attribute changes with
      // every cell, so the frame far outgrows the pipe.
      frame.cells[i] = Cell{static_cast<std::uint8_t>(0xB0 + i % 40), static_cast<std::uint8_t>(i)};
    }
    display.present(frame);
    EXPECT_FALSE(drawn.output.lost());
  }
  // Closing comes before the join: the reader's loop ends only at end of file.
  close(fds[1]);
  reader.join();
  close(fds[0]);
  EXPECT_GT(received.size(), 4096u * 4);
  testing::VtermScreen screen;
  screen.feed(received);
  for (int i = 0; i < console::screenRows * console::screenColumns; ++i) {
    // For example, i = 85 is row 2, column 6, and must show code 0xB5.
    ASSERT_EQ(screen.cell(i / 80 + 1, i % 80 + 1).character,
              pc::cp437CodePoint(static_cast<std::uint8_t>(0xB0 + i % 40)))
        << i;
  }
}

TEST(TerminalDisplay, AVanishedTerminalStopsTheDrawingNotTheProgram) {
  struct sigaction ignore {
  }, previous{};
  // Writing to a closed peer raises SIGPIPE, which kills the process by default. Ignored, it
  // leaves write() to fail with an error instead.
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &previous);
  {
    // The inner scope destroys the display and the socket while SIGPIPE is still ignored.
    MessageTerminal terminal;
    DescriptorDisplay drawn(terminal.displayEnd(), TerminalOptions{});
    TerminalDisplay& display = drawn.display;
    terminal.closeTerminalEnd();
    display.present(titleLikeFrame());
    EXPECT_TRUE(drawn.output.lost());
    // Nothing is checked after this; the calls only have to return with the terminal gone.
    display.bell();
    display.present(ScreenFrame{});
  }
  sigaction(SIGPIPE, &previous, nullptr);
}

}  // namespace
}  // namespace quorvath::posix
