// The floor for echo latency: a terminal program that does nothing but put the terminal in raw
// mode and write back each byte it reads, one read and one write a key. Ctrl-C ends it.
#include <termios.h>
#include <unistd.h>

int main() {
  termios saved{};
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return 1;
  termios raw = saved;
  cfmakeraw(&raw);
  if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) != 0) return 1;
  char byte = 0;
  while (read(STDIN_FILENO, &byte, 1) == 1 && byte != 3) {
    if (write(STDOUT_FILENO, &byte, 1) != 1) break;
  }
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
  return 0;
}
