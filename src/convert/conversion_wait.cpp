#include "convert/conversion_wait.h"

#include <chrono>

namespace quorvath::convert {

namespace {

constexpr auto stepTime = std::chrono::nanoseconds(2000);

struct WaitPass {
  int color;
  char character;
};

constexpr WaitPass passes[] = {{1, '.'}, {9, '.'}, {11, '.'}, {0, ' '}};
constexpr int itemsPerPass = 80;
constexpr std::int32_t itemCount = 2000;

}  // namespace

void busyCount(console::Machine& machine, float& counter, std::int32_t limit) {
  const bool paced = !machine.console.streamMode();
  const console::Instant start = paced ? machine.clock().now() : console::Instant{};
  // Counting one step at a time from 0 does nothing but leave the counter on the first value
  // above the limit, so that value is set at once (exact for every limit below 2^24); the clock,
  // not the machine's speed, gives the steps their time.
  counter = limit < 0 ? 0.0f : static_cast<float>(limit) + 1.0f;
  if (paced) machine.clock().sleepUntil(start + stepTime * (static_cast<long long>(limit) + 1));
}

void showConversionWait(console::Machine& machine, ConversionWaitCounters& counters) {
  console::Console& screen = machine.console;
  screen.clearScreen();
  screen.printLine(" ");
  screen.setColor(13);
  screen.printLine("Please hold while we convert statistics...");
  for (const WaitPass& pass : passes) {
    for (counters.itemCounter = 1; counters.itemCounter <= itemsPerPass;
         counters.itemCounter += 1) {
      screen.setColor(pass.color);
      screen.printText(std::string_view(&pass.character, 1));
      busyCount(machine, counters.busyCounter, itemCount);
    }
  }
}

}  // namespace quorvath::convert
