#include "posix/terminal_keyboard.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace quorvath::posix {

using console::Instant;
using console::Key;

namespace {

constexpr std::uint8_t ctrlC = 3;

// Far below the time between two keystrokes, even those of a key held down or of a paste that
// arrives in pieces.
constexpr auto drainedLongEnough = std::chrono::milliseconds(1);

timeval timeoutFor(std::chrono::nanoseconds left) {
  if (left < std::chrono::nanoseconds::zero()) left = std::chrono::nanoseconds::zero();
  // Rounded up, so that a wait for a deadline never ends just before it.
  const auto micros = std::chrono::ceil<std::chrono::microseconds>(left).count();
  return timeval{static_cast<time_t>(micros / 1'000'000),
                 static_cast<suseconds_t>(micros % 1'000'000)};
}

}  // namespace

TerminalKeyboard::TerminalKeyboard(int terminalFd, console::Clock& clock,
                                   terminal::DecoderOptions options, int eventFd,
                                   std::function<void()> onEvent)
    : terminalFd_(terminalFd),
      clock_(clock),
      eventFd_(eventFd),
      onEvent_(std::move(onEvent)),
      bytes_(options) {}

void TerminalKeyboard::queueInterrupt() {
  keys_.push_back(Key::character(ctrlC));
}

void TerminalKeyboard::addEarlyInput(std::string_view bytes) {
  if (bytes.empty()) return;
  bytes_.add(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
             clock_.now());
  decodePending();
}

void TerminalKeyboard::decodePending() {
  if (gone_) {
    bytes_.decodeAll(keys_);
  } else {
    bytes_.decode(clock_.now(), keys_);
  }
}

std::optional<Instant> TerminalKeyboard::pumpLimit(std::optional<Instant> deadline) const {
  if (gone_) return clock_.now();
  // A possible sequence is decided once the terminal has been quiet long enough.
  const std::optional<Instant> decideAt = bytes_.decisionDue();
  if (!decideAt) return deadline;
  return deadline ? std::min(*deadline, *decideAt) : *decideAt;
}

int TerminalKeyboard::watchedDescriptors(fd_set& readable) const {
  FD_ZERO(&readable);
  int highest = -1;
  if (!gone_) {
    FD_SET(terminalFd_, &readable);
    highest = terminalFd_;
  }
  if (eventFd_ >= 0) {
    FD_SET(eventFd_, &readable);
    highest = std::max(highest, eventFd_);
  }
  return highest;
}

TerminalKeyboard::Readiness TerminalKeyboard::waitReadable(std::optional<Instant> until) {
  for (;;) {
    fd_set readable;
    const int highest = watchedDescriptors(readable);
    if (highest < 0) return Readiness{};
    timeval timeout{};
    if (until) timeout = timeoutFor(*until - clock_.now());
    const int ready =
        ::select(highest + 1, &readable, nullptr, nullptr, until ? &timeout : nullptr);
    // A signal: its news is on the event pipe, which the next round sees.
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return Readiness{.failed = true};
    return Readiness{.terminal = !gone_ && FD_ISSET(terminalFd_, &readable),
                     .news = eventFd_ >= 0 && FD_ISSET(eventFd_, &readable),
                     .quiet = ready == 0};
  }
}

void TerminalKeyboard::readTerminal() {
  std::array<std::uint8_t, 4096> buffer{};
  const ssize_t got = ::read(terminalFd_, buffer.data(), buffer.size());
  if (got > 0) {
    const Instant now = clock_.now();
    bytes_.add(std::span(buffer).first(static_cast<std::size_t>(got)), now);
    // A read that did not fill the buffer took everything the terminal had.
    if (static_cast<std::size_t>(got) < buffer.size()) drainedAt_ = now;
  } else if (got == 0 || errno != EINTR) {
    gone_ = true;  // a hangup (EIO) or the end of the terminal
  }
}

void TerminalKeyboard::pump(std::optional<Instant> deadline) {
  const Readiness ready = waitReadable(pumpLimit(deadline));
  if (ready.failed) gone_ = true;
  if (ready.quiet && !gone_) drainedAt_ = clock_.now();
  if (ready.news && onEvent_) onEvent_();
  if (ready.terminal) readTerminal();
  decodePending();
}

void TerminalKeyboard::readAvailable() {
  const Instant now = clock_.now();
  if (!gone_ && drainedAt_ && now - *drainedAt_ < drainedLongEnough) {
    // A lone Esc may have become a key meanwhile.
    if (!bytes_.empty()) bytes_.decode(now, keys_);
    return;
  }
  pump(now);
}

void TerminalKeyboard::takeArrivedKeys(std::deque<Key>& queue) {
  readAvailable();
  queue.insert(queue.end(), keys_.begin(), keys_.end());
  keys_.clear();
}

bool TerminalKeyboard::waitForKey(std::optional<Instant> deadline) {
  if (deadline && clock_.now() >= *deadline) {
    pump(clock_.now());  // not spared: the caller wants what is there now
    return !keys_.empty();
  }
  while (keys_.empty()) {
    if (ended()) return false;
    if (deadline && clock_.now() >= *deadline) return false;
    pump(deadline);
  }
  return true;
}

}  // namespace quorvath::posix
