// The terminal session on a real pseudo-terminal, in a child process: what it leaves behind when
// the process ends in a way no signal handler sees coming.

#include "posix/terminal_session.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <stdexcept>
#include <string>

namespace quorvath::posix {
namespace {

struct ChildEnd {
  std::string written;  // everything the child wrote to the terminal, stderr included
  int status = 0;
  termios modesAfter{};
};

// Runs `body` in a child whose three standard streams are the slave of a new pseudo-terminal.
template <typename Body>
ChildEnd runOnATerminal(termios& modesBefore, Body body) {
  int master = -1;
  int slave = -1;
  EXPECT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  ::tcgetattr(slave, &modesBefore);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(master);
    for (int fd = 0; fd <= 2; ++fd) ::dup2(slave, fd);
    body();
    ::_exit(0);
  }
  ChildEnd end;
  char chunk[4096];
  bool done = false;
  for (int rounds = 0; rounds < 1000; ++rounds) {  // ten seconds at most
    pollfd readable{master, POLLIN, 0};
    if (::poll(&readable, 1, 10) > 0) {
      const ssize_t got = ::read(master, chunk, sizeof chunk);
      if (got > 0) end.written.append(chunk, static_cast<std::size_t>(got));
      continue;
    }
    // Nothing more to read: finished once the child has ended.
    if (done) break;
    done = ::waitpid(child, &end.status, WNOHANG) == child;
  }
  ::tcgetattr(slave, &end.modesAfter);
  ::close(slave);
  ::close(master);
  return end;
}

TEST(TerminalSession, AnUncaughtExceptionGivesTheTerminalBackBeforeItsMessage) {
  termios before{};
  const ChildEnd end = runOnATerminal(before, [] {
    SessionSettings settings;
    TerminalSession session(settings);
    // As an exception that reaches the top unhandled does (the test framework around this
    // child would catch a plain throw).
    try {
      throw std::runtime_error("nobody catches this");
    } catch (...) {
      std::terminate();
    }
  });
  ASSERT_TRUE(WIFSIGNALED(end.status));
  EXPECT_EQ(WTERMSIG(end.status), SIGABRT);
  const std::size_t shown = end.written.find("\x1b[?25h");
  const std::size_t message = end.written.find("nobody catches this");
  ASSERT_NE(shown, std::string::npos) << end.written;
  ASSERT_NE(message, std::string::npos) << end.written;
  EXPECT_LT(shown, message) << "the message came while the terminal was still raw";
  EXPECT_EQ(end.modesAfter.c_lflag, before.c_lflag);
  EXPECT_EQ(end.modesAfter.c_oflag, before.c_oflag);
}

}  // namespace
}  // namespace quorvath::posix
