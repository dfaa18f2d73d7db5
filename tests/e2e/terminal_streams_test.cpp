// The real binary with one standard stream on the terminal and the other redirected: the
// terminal is used for what it still is, and given back as it was.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/runs/pty_harness.h"

namespace quorvath::testing {
namespace {

class TerminalStreams : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/quorvath-streams-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    directory_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }

  std::string path(const std::string& name) const { return directory_ + "/" + name; }
  static std::string contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Standard input a pipe that stays open and holds nothing.
  PtyOptions withInputFromAnEmptyPipe() {
    const std::string fifo = path("keys");
    EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    PtyOptions options;
    options.workingDirectory = directory_;
    options.standardInput = fifo;
    return options;
  }

  std::string directory_;
};

// The program sits in a system call, waiting: what the kernel says of its state.
bool asleep(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t afterName = line.rfind(") ");
  return afterName != std::string::npos && line.compare(afterName + 2, 1, "S") == 0;
}

TEST_F(TerminalStreams, KeysFromTheTerminalWithTheOutputRedirected) {
  PtyOptions options;
  options.workingDirectory = directory_;
  options.standardOutput = path("out.txt");
  PtyHarness pty(options);
  ASSERT_TRUE(pty.waitFor([&] { return pty.inRawMode(); }));
  pty.send("12<left>3<c-c>");
  const auto status = pty.waitForExit();
  ASSERT_TRUE(status);
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 0);  // no key wait: the output is not the console
  EXPECT_TRUE(pty.modesRestored());
  // Not one byte on the terminal: no escape sequence may land anywhere but there.
  EXPECT_EQ(pty.output(), "");
  const std::string out = contents(path("out.txt"));
  EXPECT_NE(out.find("? *Break*"), std::string::npos) << out;
  EXPECT_EQ(out.find('\x1b'), std::string::npos);
}

TEST_F(TerminalStreams, TheDisplayOnTheTerminalWithTheInputRedirected) {
  PtyHarness pty(withInputFromAnEmptyPipe());
  ASSERT_TRUE(pty.waitFor([&] { return pty.rowText(10) == "              Welcome to Quorvath!"; }))
      << pty.screenDump();
  // Typing at the terminal cannot scribble on the screen, but Ctrl-C still interrupts.
  const termios modes = pty.modes();
  EXPECT_EQ(modes.c_lflag & (ECHO | ICANON), 0u);
  EXPECT_NE(modes.c_lflag & ISIG, 0u);
  EXPECT_EQ(modes.c_oflag & OPOST, 0u);
  pty.send("abc<c-c>");
  ASSERT_TRUE(pty.waitFor([&] { return pty.rowText(19) == "              ? *Break*"; }))
      << pty.screenDump();
  const auto status = pty.waitForExit();
  ASSERT_TRUE(status);
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 0);
  EXPECT_TRUE(pty.modesRestored());
  EXPECT_FALSE(pty.screenContains("abc"));
  EXPECT_TRUE(pty.cursor().visible);
}

TEST_F(TerminalStreams, CtrlCAtTheTerminalEndsAWaitOnInputThatHoldsNothing) {
  PtyHarness pty(withInputFromAnEmptyPipe());
  // Only once the read is really waiting: a Ctrl-C that comes before it is the easy case.
  ASSERT_TRUE(pty.waitFor([&] {
    return pty.rowText(19) == "              ?" && pty.cursor().visible && asleep(pty.pid());
  })) << pty.screenDump();
  pty.send("<c-c>");
  ASSERT_TRUE(pty.waitFor([&] { return pty.rowText(19) == "              ? *Break*"; }))
      << pty.screenDump();
  const auto status = pty.waitForExit();
  ASSERT_TRUE(status);
  EXPECT_EQ(status->code, 0);
  EXPECT_TRUE(pty.modesRestored());
}

}  // namespace
}  // namespace quorvath::testing
