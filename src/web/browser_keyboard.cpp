/*
 * Moves the page's queued inputs into the key stream, stamped with the clock, and waits in the
 * page's event loop while no decoded key is ready. Taking and waiting both look at the queue
 * first, so input already there needs no wait.
 */
#include "web/browser_keyboard.h"

#include <algorithm>
#include <array>

#include "web/page.h"

namespace quorvath::web {

using console::Instant;

namespace {

double millisecondsUntil(Instant deadline, Instant now) {
  return std::chrono::duration<double, std::milli>(deadline - now).count();
}

}  // namespace

void BrowserKeyboard::takeFromPage() {
  std::array<std::uint16_t, 256> inputs{};
  for (;;) {
    const std::size_t got = page::takeInput(inputs);
    if (got == 0) break;
    stream_.add(std::span(inputs).first(got), clock_.now());
    // A part-filled batch ends the loop; 300 queued inputs take two calls, 256 and then 44.
    if (got < inputs.size()) break;
  }
  // Runs even when nothing came, so a lone Esc whose time is up still becomes a key.
  stream_.decide(clock_.now());
}

void BrowserKeyboard::takeArrivedKeys(std::deque<console::Key>& queue) {
  takeFromPage();
  std::deque<console::Key>& keys = stream_.keys();
  queue.insert(queue.end(), keys.begin(), keys.end());
  keys.clear();
}

bool BrowserKeyboard::waitForKey(std::optional<Instant> deadline) {
  takeFromPage();
  // Waking does not promise a key: the input may be half a sequence, so the loop looks again. Keys
  // are tested before the deadline, so one that has arrived wins over a deadline already passed.
  while (stream_.keys().empty()) {
    const Instant now = clock_.now();
    if (deadline && now >= *deadline) return false;
    // Bytes that may begin a sequence are decided when their time is up, even if nothing more
    // comes before it.
    std::optional<Instant> until = stream_.decisionDue();
    if (deadline) until = until ? std::min(*until, *deadline) : *deadline;
    display_.flush();
    page::waitForInput(until ? std::optional(millisecondsUntil(*until, now)) : std::nullopt);
    takeFromPage();
  }
  return true;
}

void BrowserKeyboard::holding(bool held) {
  display_.flush();
  page::holding(held);
}

}  // namespace quorvath::web
