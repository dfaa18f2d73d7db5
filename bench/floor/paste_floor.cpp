// The floor for a paste: a terminal program that shows the menu's prompt, then only reads, in
// blocks, until Ctrl-C, and writes "*Break*"; a further key ends it. What it takes is the
// pseudo-terminal's own time to carry the paste.
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

void say(std::string_view text) {
  [[maybe_unused]] const ssize_t ignored = write(STDOUT_FILENO, text.data(), text.size());
}

}  // namespace

int main() {
  termios saved{};
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return 1;
  termios raw = saved;
  cfmakeraw(&raw);
  if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) != 0) return 1;
  say("\x1b[2J\x1b[19;15H? ");
  std::array<char, 4096> buffer{};
  for (;;) {
    const ssize_t got = read(STDIN_FILENO, buffer.data(), buffer.size());
    if (got <= 0) break;
    if (std::find(buffer.begin(), buffer.begin() + got, '\x03') != buffer.begin() + got) break;
  }
  say("*Break*");
  char key = 0;
  [[maybe_unused]] const ssize_t ignored = read(STDIN_FILENO, &key, 1);
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
  return 0;
}
