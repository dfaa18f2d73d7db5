// The display over a file descriptor, as the POSIX host builds it: one write() for each frame,
// the size the kernel reports, a full frame through a small pipe, and a terminal that goes away.

#include "posix/descriptor_output.h"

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
#include "support/screens/title_like_frame.h"
#include "support/terminals/vterm_screen.h"
#include "terminal/glyphs.h"
#include "terminal/terminal_display.h"

namespace quorvath::posix {
namespace {

using console::Cell;
using console::ScreenFrame;
using namespace terminal;

// The display as the host builds it: over the descriptor, at the size the kernel reports.
struct DescriptorDisplay {
  explicit DescriptorDisplay(int fd, TerminalOptions options)
      : output(fd), display(output, options, terminalSize(fd).value_or(TerminalSize{})) {}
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
    fds_[1] = -1;
  }

  // Every message written so far, each fed to the emulator as it arrives.
  std::vector<std::string> messages() {
    std::vector<std::string> out;
    std::vector<char> buffer(1 << 20);
    for (;;) {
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

using testing::titleLikeFrame;

TEST(DescriptorOutput, EachPresentIsOneWriteAndAnUnchangedFrameNone) {
  MessageTerminal terminal;
  EXPECT_EQ(terminalSize(terminal.displayEnd()), std::nullopt) << "a socket has no size";
  DescriptorDisplay drawn(terminal.displayEnd(), TerminalOptions{});
  TerminalDisplay& display = drawn.display;
  const ScreenFrame frame = titleLikeFrame();
  display.present(frame);
  EXPECT_EQ(terminal.messages().size(), 1U);
  EXPECT_EQ(terminal.screen.rowText(3).substr(29, 8), "QUORVATH");
  display.present(frame);
  EXPECT_TRUE(terminal.messages().empty());
  display.bell();
  EXPECT_EQ(terminal.messages(), std::vector<std::string>{"\a"});
}

TEST(DescriptorOutput, TheSizeIsReadFromTheTerminal) {
  int master = -1, slave = -1;
  winsize size{};
  size.ws_row = 20;
  size.ws_col = 60;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
  EXPECT_EQ(terminalSize(slave), (TerminalSize{20, 60}));
  DescriptorDisplay drawn(slave, TerminalOptions{});
  TerminalDisplay& display = drawn.display;
  EXPECT_EQ(display.size(), (TerminalSize{20, 60}));
  size.ws_row = 0;
  ioctl(master, TIOCSWINSZ, &size);
  EXPECT_EQ(terminalSize(slave), std::nullopt);
  close(slave);
  close(master);
}

TEST(DescriptorOutput, AFullFrameThroughASmallPipeArrivesWhole) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  fcntl(fds[1], F_SETPIPE_SZ, 4096);
  std::string received;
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
      frame.cells[i] = Cell{static_cast<std::uint8_t>(0xB0 + i % 40), static_cast<std::uint8_t>(i)};
    }
    display.present(frame);
    EXPECT_FALSE(drawn.output.lost());
  }
  close(fds[1]);
  reader.join();
  close(fds[0]);
  EXPECT_GT(received.size(), 4096u * 4);
  testing::VtermScreen screen;
  screen.feed(received);
  for (int i = 0; i < console::screenRows * console::screenColumns; ++i) {
    ASSERT_EQ(screen.cell(i / 80 + 1, i % 80 + 1).character,
              pc::cp437CodePoint(static_cast<std::uint8_t>(0xB0 + i % 40)))
        << i;
  }
}

TEST(DescriptorOutput, AVanishedTerminalStopsTheDrawingNotTheProgram) {
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &previous);
  {
    MessageTerminal terminal;
    DescriptorDisplay drawn(terminal.displayEnd(), TerminalOptions{});
    TerminalDisplay& display = drawn.display;
    terminal.closeTerminalEnd();
    display.present(titleLikeFrame());
    EXPECT_TRUE(drawn.output.lost());
    display.bell();
    display.present(ScreenFrame{});
  }
  sigaction(SIGPIPE, &previous, nullptr);
}

}  // namespace
}  // namespace quorvath::posix
