// The question to the terminal about the kitty keyboard protocol, on a real pseudo-terminal
// whose other side answers (or does not) as a terminal would.

#include "posix/keyboard_protocol.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <string>

namespace quorvath::posix {
namespace {

using namespace std::chrono_literals;

// The program's side in raw mode, the terminal's side to answer from.
class TerminalPair {
 public:
  // A constructor cannot use ASSERT, so a failed openpty is recorded with ADD_FAILURE and both
  // descriptors stay -1.
  TerminalPair() {
    if (::openpty(&terminal_, &program_, nullptr, nullptr, nullptr) != 0) {
      ADD_FAILURE() << "openpty";
      return;
    }
    // Without raw mode the line discipline would hold back answers that have no newline, echo them
    // into what asked() reads, and turn a typed \r into \n.
    termios raw{};
    ::tcgetattr(program_, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(program_, TCSANOW, &raw);
  }
  ~TerminalPair() {
    ::close(terminal_);
    ::close(program_);
  }
  // A copy would close the same two descriptors a second time.
  TerminalPair(const TerminalPair&) = delete;
  TerminalPair& operator=(const TerminalPair&) = delete;

  int program() const { return program_; }
  void answer(std::string_view bytes) const {
    ASSERT_EQ(::write(terminal_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // One blocking read: call it only after something has been asked, or it waits.
  std::string asked() const {
    std::array<char, 256> buffer{};
    const ssize_t got = ::read(terminal_, buffer.data(), buffer.size());
    return got > 0 ? std::string(buffer.data(), static_cast<std::size_t>(got)) : std::string();
  }

 private:
  int terminal_ = -1;
  int program_ = -1;
};

TEST(KeyboardProtocolQuestion, AsksForTheFlagsAndTheDeviceAttributesTogether) {
  TerminalPair pair;
  // The answer is queued before the question is put, so one thread can play both sides.
  pair.answer("\x1b[?1;2c");
  askKeyboardProtocol(pair.program(), pair.program(), 10ms);
  EXPECT_EQ(pair.asked(), "\x1b[?u\x1b[c");
}

TEST(KeyboardProtocolQuestion, KnowsTheAnswerAndKeepsTheKeysTypedMeanwhile) {
  const struct {
    const char* name;
    std::string answers;
    bool kitty;
    // What must be left once the answers are cut out: "4", flags answer, "2", attributes answer,
    // "\r" leaves "42\r". An escape sequence that is no answer, such as the arrow key \x1b[A,
    // stays.
    std::string typed;
  } cases[] = {
      {"a kitty terminal", "\x1b[?0u\x1b[?62;22c", true, ""},
      {"keys typed around the answers", "4\x1b[?0u2\x1b[?62;22c\r", true, "42\r"},
      {"a terminal that answers the device attributes only", "12\x1b[?1;2c", false, "12"},
      {"a terminal that answers nothing", "", false, ""},
      {"keys and no answer", "7\x1b[A", false, "7\x1b[A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TerminalPair pair;
    // With nothing queued, only the 20 ms limit can end the question.
    if (!c.answers.empty()) pair.answer(c.answers);
    const ProtocolAnswer answer = askKeyboardProtocol(pair.program(), pair.program(), 20ms);
    EXPECT_EQ(answer.kittyProtocol, c.kitty);
    EXPECT_EQ(answer.typed, c.typed);
  }
}

}  // namespace
}  // namespace quorvath::posix
