// A paste at the menu prompt, then Ctrl-C, in a real pseudo-terminal: the time from the first
// pasted byte to "*Break*" on the screen, for pastes of growing size. Linear key handling keeps
// the time per kilobyte flat; the last column shows it beside the smallest paste's. Prints a
// table; asserts nothing.
//
// Usage: paste_break QUORVATH [KILOBYTES...] (default 25 100 400). Each size is pasted
// QUORVATH_PASTE_RUNS times (default 5) and the median shown. A paste that has not reached
// "*Break*" within QUORVATH_PASTE_LIMIT seconds (default 120) is reported as such.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/runs/pty_harness.h"

namespace {

using quorvath::testing::PtyHarness;
using quorvath::testing::PtyOptions;
using Clock = std::chrono::steady_clock;

// Text as a user pastes it into a prompt: words, digits and blanks, no line end (which would
// accept the line).
std::string pasteOf(std::size_t bytes) {
  static constexpr std::string_view words = "Troll 12 hit dice, armour 4; the quick brown fox 7 ";
  std::string text;
  text.reserve(bytes);
  while (text.size() < bytes) text += words.substr(0, bytes - text.size());
  return text;
}

// Seconds from the first pasted byte to "*Break*", or nothing within the limit.
std::optional<double> pasteToBreak(const std::string& program, std::size_t kilobytes,
                                   std::chrono::seconds limit) {
  PtyOptions options;
  options.program = program;
  PtyHarness pty(options);
  const auto atPrompt = [&] {
    const auto cursor = pty.cursor();
    return pty.rowText(19).ends_with("?") && cursor.row == 19 && cursor.column == 17;
  };
  if (!pty.waitFor(atPrompt)) {
    std::fprintf(stderr, "the menu prompt never showed:\n%s", pty.screenDump().c_str());
    return std::nullopt;
  }
  // One write, as a terminal sends a paste: the pty hands it on as fast as the program reads.
  const std::string bytes = pasteOf(kilobytes * 1000) + "\x03";
  const Clock::time_point start = Clock::now();
  pty.sendBytes(bytes);
  // Looked at on a timer rather than at every change: a screen read at each of the paste's
  // bells would slow the terminal's side, and with it the program.
  bool broke = false;
  while (!(broke = pty.screenContains("*Break*")) && Clock::now() - start < limit) {
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (!broke) return std::nullopt;
  // The stop's key wait discards the keys typed before it, so keys go until one ends it.
  for (int tries = 0; tries < 100 && !pty.waitForExit(std::chrono::milliseconds(100)); ++tries) {
    pty.send(" ");
  }
  return seconds;
}

}  // namespace

// The median of `runs` pastes, or nothing if one did not reach "*Break*" in time.
std::optional<double> medianPasteToBreak(const std::string& program, std::size_t kilobytes,
                                         std::chrono::seconds limit, int runs) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    const std::optional<double> time = pasteToBreak(program, kilobytes, limit);
    if (!time) return std::nullopt;
    times.push_back(*time);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s QUORVATH PASTE_FLOOR [KILOBYTES...]\n", argv[0]);
    return 2;
  }
  const std::string program = argv[1];
  const std::string floor = argv[2];
  std::vector<std::size_t> sizes;
  for (int i = 3; i < argc; ++i) sizes.push_back(std::strtoul(argv[i], nullptr, 10));
  if (sizes.empty()) sizes = {25, 100, 400};
  const char* limitText = std::getenv("QUORVATH_PASTE_LIMIT");
  const std::chrono::seconds limit(limitText ? std::atoi(limitText) : 120);
  const char* runsText = std::getenv("QUORVATH_PASTE_RUNS");
  const int runs = std::max(1, runsText ? std::atoi(runsText) : 5);

  std::printf("median of %d pastes, then Ctrl-C: the time to \"*Break*\"\n", runs);
  std::printf("%-10s %12s %12s %12s %12s\n", "paste", "quorvath", "per KB", "x smallest", "floor");
  std::optional<double> first;
  for (const std::size_t kilobytes : sizes) {
    const std::optional<double> seconds = medianPasteToBreak(program, kilobytes, limit, runs);
    const std::optional<double> floorSeconds = medianPasteToBreak(floor, kilobytes, limit, runs);
    const double floorMs = floorSeconds ? *floorSeconds * 1000 : -1;
    if (!seconds) {
      std::printf("%7zu KB %12s %12s %12s %9.1f ms\n", kilobytes, "over limit", "", "", floorMs);
      continue;
    }
    if (!first) first = *seconds;
    std::printf("%7zu KB %9.1f ms %9.3f ms %12.1f %9.1f ms\n", kilobytes, *seconds * 1000,
                *seconds * 1000 / static_cast<double>(kilobytes), *seconds / *first, floorMs);
    std::fflush(stdout);
  }
  return 0;
}
