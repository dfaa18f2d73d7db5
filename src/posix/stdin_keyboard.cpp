#include "posix/stdin_keyboard.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/select.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace quorvath::posix {

namespace {

constexpr std::uint8_t ctrlC = 3;
constexpr std::uint8_t carriageReturn = 13;
constexpr std::uint8_t lineFeed = 10;

int interruptPipe[2] = {-1, -1};

void onInterrupt(int) {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t ignored = ::write(interruptPipe[1], &byte, 1);
  errno = saved;
}

bool readable(int fd, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, timeoutMs) > 0;
}

}  // namespace

StdinKeyboard::StdinKeyboard() {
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
}

bool StdinKeyboard::interruptPending() {
  char drained[16];
  while (interruptPipe[0] >= 0 && ::read(interruptPipe[0], drained, sizeof drained) > 0) {
    ++interrupts_;
  }
  return interrupts_ > 0;
}

// Reads more bytes into the buffer; without `wait` only when some are ready.
bool StdinKeyboard::fill(bool wait) {
  if (start_ < end_) return true;
  if (ended_) return false;
  if (!wait && !readable(STDIN_FILENO, 0)) return false;
  // A pipe may hold no bytes for a long time, and the read would be restarted after a SIGINT:
  // the read waits only once the input has something (or its end) for it.
  while (wait && !readable(STDIN_FILENO, 0)) {
    pollfd both[2] = {{STDIN_FILENO, POLLIN, 0}, {interruptPipe[0], POLLIN, 0}};
    ::poll(both, interruptPipe[0] >= 0 ? 2 : 1, -1);
    if (interruptPending()) return false;
  }
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, buffer_.data(), buffer_.size());
    if (got > 0) {
      start_ = 0;
      end_ = static_cast<std::size_t>(got);
      return true;
    }
    if (got < 0 && errno == EINTR) {
      if (interruptPending()) return false;
      continue;
    }
    ended_ = true;
    return false;
  }
}

std::optional<std::uint8_t> StdinKeyboard::nextByte() {
  for (;;) {
    if (!fill(true)) return std::nullopt;
    const auto byte = static_cast<std::uint8_t>(buffer_[start_++]);
    const bool partOfLineEnd = byte == lineFeed && afterCarriageReturn_;
    afterCarriageReturn_ = byte == carriageReturn;
    if (partOfLineEnd) continue;
    return byte == lineFeed ? carriageReturn : byte;
  }
}

bool StdinKeyboard::keyWaiting() {
  return interruptPending() || fill(false);
}

std::optional<console::Key> StdinKeyboard::takeKey() {
  if (interruptPending()) {
    --interrupts_;
    return console::Key::character(ctrlC);
  }
  const auto byte = nextByte();
  if (!byte) {
    if (interruptPending()) {
      --interrupts_;
      return console::Key::character(ctrlC);
    }
    return std::nullopt;
  }
  return console::Key::character(*byte);
}

// Bytes of a file are all typed before any pause begins, so only an interrupt is a new key.
bool StdinKeyboard::waitForNewKey(std::optional<console::Instant> deadline) {
  const int before = interrupts_;
  for (;;) {
    if (interruptPending() && interrupts_ > before) return true;
    int timeoutMs = -1;
    if (deadline) {
      timespec now{};
      clock_gettime(CLOCK_MONOTONIC, &now);
      const long long left =
          deadline->count() - (static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec);
      if (left <= 0) return false;
      timeoutMs = static_cast<int>((left + 999'999) / 1'000'000);
    }
    readable(interruptPipe[0], timeoutMs);
  }
}

void StdinKeyboard::discardKeys() {
  interruptPending();
  interrupts_ = 0;
  start_ = end_;
}

}  // namespace quorvath::posix
