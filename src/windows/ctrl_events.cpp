/*
 * The state is global because the console calls a plain function that gets no object. Signals are
 * counted on the handler's thread and taken elsewhere by swapping the count with zero, so none is
 * lost between reading and clearing.
 */
#include "windows/ctrl_events.h"

#include <atomic>

namespace quorvath::windows {

namespace {

std::atomic<int> interrupts{0};
std::atomic<int> breaks{0};
std::atomic<HANDLE> wake{nullptr};
std::atomic<void (*)()> closeAction{nullptr};

BOOL WINAPI onCtrlEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
      ++interrupts;
      break;
    case CTRL_BREAK_EVENT:
      ++breaks;
      break;
    default:
      // Closed, logged off, shut down: the default handler ends the process after this one.
      if (auto action = closeAction.load()) action();
      return FALSE;
  }
  // Counted first, so whoever wakes finds the signal.
  if (HANDLE event = wake.load()) SetEvent(event);
  return TRUE;
}

}  // namespace

CtrlEvents::CtrlEvents(void (*onClose)()) {
  closeAction = onClose;
  // Auto-reset: one wait consumes it, and several signals may merge into one wake, so the counts
  // tell how many came.
  wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  SetConsoleCtrlHandler(onCtrlEvent, TRUE);
}

CtrlEvents::~CtrlEvents() {
  SetConsoleCtrlHandler(onCtrlEvent, FALSE);
  closeAction = nullptr;
  if (HANDLE event = wake.exchange(nullptr)) CloseHandle(event);
  interrupts = 0;
  breaks = 0;
}

HANDLE CtrlEvents::wakeEvent() const {
  return wake.load();
}

int CtrlEvents::takeInterrupts() {
  return interrupts.exchange(0);
}

int CtrlEvents::takeBreaks() {
  return breaks.exchange(0);
}

}  // namespace quorvath::windows
