#include "posix/stdin_keyboard.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace quorvath::posix {

namespace {

int interruptPipe[2] = {-1, -1};
// Spares the pipe a read on every look while no interrupt has come. Raised after the write, so
// that whoever sees it finds the byte.
volatile sig_atomic_t interruptSignalled = 0;

void onInterrupt(int) {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t ignored = ::write(interruptPipe[1], &byte, 1);
  interruptSignalled = 1;
  errno = saved;
}

bool readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, 0) > 0;
}

}  // namespace

StdinKeyboard::StdinKeyboard(console::Clock& clock) : clock_(clock) {
  if (::pipe2(interruptPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
  }
}

StdinKeyboard::~StdinKeyboard() {
  signal(SIGINT, SIG_DFL);
  for (int& fd : interruptPipe) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  interruptSignalled = 0;
}

int StdinKeyboard::takeInterrupts() {
  if (interruptSignalled == 0) return 0;
  interruptSignalled = 0;
  int interrupts = 0;
  char drained[16];
  while (interruptPipe[0] >= 0 && ::read(interruptPipe[0], drained, sizeof drained) > 0) {
    ++interrupts;
  }
  return interrupts;
}

console::ByteKeyboard::ReadResult StdinKeyboard::readReady(std::span<char> into) {
  if (!readable(STDIN_FILENO)) return {};
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, into.data(), into.size());
    if (got > 0) return {static_cast<std::size_t>(got), false};
    if (got < 0 && errno == EINTR) continue;
    return {0, true};
  }
}

int StdinKeyboard::waitTimeoutMs(std::optional<console::Instant> deadline) {
  if (!deadline) return -1;
  const auto left = *deadline - clock_.now();
  if (left <= console::Instant::zero()) return 0;
  // Rounded up, so that a wait for a deadline never ends just before it.
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

bool StdinKeyboard::waitForInterruptOrInput(bool watchInput,
                                            std::optional<console::Instant> deadline) {
  for (;;) {
    pollfd both[2] = {{interruptPipe[0], POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    const int ready = ::poll(both, watchInput ? 2 : 1, waitTimeoutMs(deadline));
    if (ready == 0) return false;
    if (ready < 0) {
      if (errno != EINTR) return false;
      // The handler ran during the wait: its byte is in the pipe.
      if (interruptSignalled != 0) return true;
      continue;
    }
    if ((both[0].revents & POLLIN) != 0) {
      interruptSignalled = 1;
      return true;
    }
    // A read that would not wait: the next hand-over takes the byte or the end.
    if (watchInput && (both[1].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0) return true;
  }
}

}  // namespace quorvath::posix
