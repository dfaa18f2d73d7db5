// The floor for redirected conversions: the file operations of one record, done directly and
// nothing else (open, cut to length 0, write one line, close), repeated in a directory of the
// caller's choice. Prints the records per second.
//
// Usage: record_floor DIRECTORY COUNT

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s DIRECTORY COUNT\n", argv[0]);
    return 2;
  }
  const std::string path = std::string(argv[1]) + "/MonStat.DAT";
  const long count = std::atol(argv[2]);
  constexpr std::string_view line = "6,9,3,5,10,7,0,4\r\n";
  const auto start = std::chrono::steady_clock::now();
  for (long i = 0; i < count; ++i) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0 || ::ftruncate(fd, 0) != 0 ||
        ::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()) ||
        ::close(fd) != 0) {
      std::perror(path.c_str());
      return 1;
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%.0f\n", seconds > 0 ? count / seconds : 0.0);
  return 0;
}
