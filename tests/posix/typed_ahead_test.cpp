// Lines typed while the terminal was still cooked, taken as the keys that were typed: a line
// feed is Enter where the terminal made Enter a line feed, and stays what it is elsewhere.

#include "posix/typed_ahead.h"

#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <string>

namespace quorvath::posix {
namespace {

termios withInputFlags(tcflag_t flags) {
  termios modes{};
  modes.c_iflag = flags;
  modes.c_lflag = ICANON | ECHO;
  return modes;
}

TEST(TypedAhead, ALineFeedIsEnterWhereTheTerminalTurnedEnterIntoOne) {
  struct Case {
    const char* name;
    tcflag_t inputFlags;
    std::string lines;
    std::string keys;
  };
  const Case cases[] = {
      {"Enter as a line feed", ICRNL, "2\n", "2\r"},
      {"two lines", ICRNL | IXON, "12\n7\n", "12\r7\r"},
      {"no translation: a line feed is Ctrl-Enter", 0, "2\n", "2\n"},
      {"carriage returns ignored", ICRNL | IGNCR, "2\n", "2\n"},
      {"other bytes untouched", ICRNL, "\x1b[D\t\x7f\r", "\x1b[D\t\x7f\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(asTypedKeys(c.lines, withInputFlags(c.inputFlags)), c.keys);
  }
}

// Read from a pipe, which holds them as a terminal does: no more than were counted, so that the
// keys typed after them keep their own meaning.
TEST(TypedAhead, ReadsNoMoreThanTheLinesCounted) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const std::string typed = "2\n\n";
  ASSERT_EQ(::write(fds[1], typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
  EXPECT_EQ(typedLineBytes(fds[0]), 3u);
  EXPECT_EQ(readTypedLines(fds[0], 2, withInputFlags(ICRNL)), "2\r");
  EXPECT_EQ(readTypedLines(fds[0], 5, withInputFlags(ICRNL)), "\r") << "only what is there";
  ::close(fds[0]);
  ::close(fds[1]);
}

}  // namespace
}  // namespace quorvath::posix
