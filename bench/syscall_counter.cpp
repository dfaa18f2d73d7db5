// Counts the system calls the program makes for each typed key: it runs under strace in a
// pseudo-terminal, and the calls logged while the keys were typed are tallied by name.
//
// Usage: syscall_counter QUORVATH KEYS

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "support/runs/pty_harness.h"

namespace {

std::size_t lineCount(const std::string& path) {
  std::ifstream in(path);
  std::size_t lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  return lines;
}

std::map<std::string, int> callsFrom(const std::string& path, std::size_t firstLine,
                                     std::size_t endLine) {
  std::ifstream in(path);
  std::map<std::string, int> calls;
  std::size_t number = 0;
  for (std::string line; std::getline(in, line); ++number) {
    if (number < firstLine || number >= endLine) continue;
    const std::size_t paren = line.find('(');
    if (paren == std::string::npos || line.find("resumed>") != std::string::npos) continue;
    ++calls[line.substr(0, paren)];
  }
  return calls;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s QUORVATH KEYS\n", argv[0]);
    return 2;
  }
  const int keys = std::atoi(argv[2]);
  const std::string log = "/tmp/quorvath-syscalls-" + std::to_string(getpid());
  quorvath::testing::PtyOptions options;
  options.program = "/usr/bin/strace";
  options.arguments = {"-qq", "-o", log, argv[1]};
  quorvath::testing::PtyHarness pty(options);
  if (!pty.waitFor([&] { return pty.rowText(19).find('?') != std::string::npos; })) {
    std::fprintf(stderr, "no title screen under strace\n");
    return 1;
  }
  // Let the last drawing settle so that its calls are not counted with the keys.
  usleep(300'000);
  const std::size_t first = lineCount(log);
  for (int i = 0; i < keys; ++i) {
    const std::string key = i % 2 == 0 ? "7" : "<bs>";
    const std::size_t before = pty.output().size();
    pty.send(key);
    pty.waitFor([&] { return pty.output().size() > before; });
  }
  usleep(300'000);
  const std::size_t end = lineCount(log);
  pty.send("<c-c>");
  for (int tries = 0; tries < 100 && !pty.waitForExit(std::chrono::milliseconds(100)); ++tries) {
    pty.send(" ");
  }

  std::printf("%-16s %10s %12s\n", "system call", "calls", "per key");
  for (const auto& [name, count] : callsFrom(log, first, end)) {
    std::printf("%-16s %10d %12.2f\n", name.c_str(), count, static_cast<double>(count) / keys);
  }
  std::remove(log.c_str());
  return 0;
}
