#include "posix/stdin_keyboard.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace quorvath::posix {

namespace {

constexpr std::uint8_t ctrlC = 3;
constexpr std::uint8_t carriageReturn = 13;
constexpr std::uint8_t lineFeed = 10;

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

bool StdinKeyboard::interruptPending() {
  if (interruptSignalled != 0) {
    interruptSignalled = 0;
    char drained[16];
    while (interruptPipe[0] >= 0 && ::read(interruptPipe[0], drained, sizeof drained) > 0) {
      ++interrupts_;
    }
  }
  return interrupts_ > 0;
}

void StdinKeyboard::fillIfReadable() {
  if (start_ < end_ || inputEnded_ || !readable(STDIN_FILENO)) return;
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, buffer_.data(), buffer_.size());
    if (got > 0) {
      start_ = 0;
      end_ = static_cast<std::size_t>(got);
      return;
    }
    if (got < 0 && errno == EINTR) continue;
    inputEnded_ = true;
    return;
  }
}

std::optional<std::uint8_t> StdinKeyboard::nextByte() {
  for (;;) {
    fillIfReadable();
    if (start_ == end_) return std::nullopt;
    const auto byte = static_cast<std::uint8_t>(buffer_[start_++]);
    const bool partOfLineEnd = byte == lineFeed && afterCarriageReturn_;
    afterCarriageReturn_ = byte == carriageReturn;
    if (partOfLineEnd) continue;
    return byte == lineFeed ? carriageReturn : byte;
  }
}

void StdinKeyboard::takeArrivedKeys(std::deque<console::Key>& queue) {
  interruptPending();
  for (; interrupts_ > 0; --interrupts_) queue.push_back(console::Key::character(ctrlC));
  if (queue.empty()) {
    if (const auto byte = nextByte()) queue.push_back(console::Key::character(*byte));
  }
  queueRanDry_ = queue.empty();
}

int StdinKeyboard::waitTimeoutMs(std::optional<console::Instant> deadline) {
  if (!deadline) return -1;
  const auto left = *deadline - clock_.now();
  if (left <= console::Instant::zero()) return 0;
  // Rounded up, so that a wait for a deadline never ends just before it.
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

bool StdinKeyboard::waitForKey(std::optional<console::Instant> deadline) {
  // The input is watched only when the queue has nothing left: the bytes of a file were all
  // there before any wait began, so they are no key pressed during one.
  const bool watchInput = queueRanDry_ && !inputEnded_;
  for (;;) {
    if (interruptPending()) return true;
    pollfd both[2] = {{interruptPipe[0], POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    const int ready = ::poll(both, watchInput ? 2 : 1, waitTimeoutMs(deadline));
    if (ready == 0) return false;
    if (ready < 0 && errno != EINTR) return false;
    if ((both[0].revents & POLLIN) != 0) interruptSignalled = 1;
    // A read that would not wait: the next hand-over takes the byte or the end.
    if (watchInput && (both[1].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0) return true;
  }
}

bool StdinKeyboard::ended() {
  return inputEnded_ && start_ == end_ && !interruptPending();
}

}  // namespace quorvath::posix
