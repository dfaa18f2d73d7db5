#include "posix/keyboard_protocol.h"

#include <sys/select.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>

#include "posix_files/write_all.h"
#include "terminal/escapes.h"
#include "terminal/query_replies.h"

namespace quorvath::posix {

namespace escapes = terminal::escapes;

namespace {

// Microseconds from now until `due` on CLOCK_MONOTONIC; clock_gettime is async-signal-safe.
long long microsecondsUntil(const timespec& due) {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return (due.tv_sec - now.tv_sec) * 1'000'000LL + (due.tv_nsec - now.tv_nsec) / 1'000;
}

// Whether `fd` became readable before `due`. Async-signal-safe, so that the start and a signal
// handler wait for the answers alike; an interrupted wait goes on for what is left.
bool readableBy(int fd, const timespec& due) {
  for (;;) {
    const long long left = microsecondsUntil(due);
    if (left <= 0) return false;
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fd, &readable);
    timeval timeout{static_cast<time_t>(left / 1'000'000),
                    static_cast<suseconds_t>(left % 1'000'000)};
    const int ready = ::select(fd + 1, &readable, nullptr, nullptr, &timeout);
    if (ready < 0 && errno == EINTR) continue;
    return ready > 0;
  }
}

}  // namespace

timespec answersDueIn(std::chrono::milliseconds patience) {
  timespec due{};
  ::clock_gettime(CLOCK_MONOTONIC, &due);
  const auto nanoseconds = std::chrono::nanoseconds(due.tv_nsec) + patience;
  due.tv_sec += static_cast<time_t>(nanoseconds.count() / 1'000'000'000);
  due.tv_nsec = static_cast<long>(nanoseconds.count() % 1'000'000'000);
  return due;
}

ProtocolAnswer askKeyboardProtocol(int inputFd, int outputFd, const timespec& due) {
  ProtocolAnswer answer;
  std::string query(escapes::keyboardFlagsQuery);
  query += escapes::deviceAttributesQuery;
  if (posix_files::writeAll(outputFd, query, posix_files::WhenBusy::Wait) != 0) return answer;
  std::string bytes;
  while (readableBy(inputFd, due)) {
    std::array<char, 256> buffer{};
    const ssize_t got = ::read(inputFd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // the terminal has gone; the keyboard will find out
    bytes.append(buffer.data(), static_cast<std::size_t>(got));
    // Taken out of everything read so far, so that an answer cut in two by the reads is whole.
    const terminal::QueryReplies replies = terminal::takeQueryReplies(bytes);
    answer.kittyProtocol = answer.kittyProtocol || replies.keyboardFlags;
    if (replies.deviceAttributes) break;
  }
  answer.typed = std::move(bytes);
  return answer;
}

namespace {

// Where the bytes stand in CSI ? ... c, the device attributes' answer.
enum class AnswerState : std::uint8_t { Outside, AfterEscape, AfterBracket, Inside, Complete };

AnswerState afterByte(AnswerState state, unsigned char byte) {
  if (byte == 0x1B) return AnswerState::AfterEscape;
  switch (state) {
    case AnswerState::AfterEscape:
      return byte == '[' ? AnswerState::AfterBracket : AnswerState::Outside;
    case AnswerState::AfterBracket:
      return byte == '?' ? AnswerState::Inside : AnswerState::Outside;
    case AnswerState::Inside:
      if (byte == 'c') return AnswerState::Complete;
      return (byte >= '0' && byte <= '9') || byte == ';' ? AnswerState::Inside
                                                         : AnswerState::Outside;
    default:
      return state;
  }
}

}  // namespace

void awaitAnswersFromHandler(int inputFd, const timespec& due) {
  AnswerState state = AnswerState::Outside;
  std::array<unsigned char, 64> buffer{};
  while (readableBy(inputFd, due)) {
    const ssize_t got = ::read(inputFd, buffer.data(), buffer.size());
    if (got <= 0) return;
    for (ssize_t i = 0; i < got && state != AnswerState::Complete; ++i) {
      state = afterByte(state, buffer[static_cast<std::size_t>(i)]);
    }
    if (state == AnswerState::Complete) return;
  }
}

}  // namespace quorvath::posix
