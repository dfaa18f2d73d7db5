#include "support/runs/signals.h"

#include <signal.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quorvath::testing {

namespace {

// In a child: 0 when the signal is ignored or stops it, killed by it when its default ends a
// process, 2 when no handler may be installed for it (SIGKILL, SIGSTOP, the C library's own).
[[noreturn]] void raiseWithItsDefault(int signalNumber) {
  const rlimit noCore{0, 0};
  ::setrlimit(RLIMIT_CORE, &noCore);
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  if (::sigaction(signalNumber, &byDefault, nullptr) != 0) ::_exit(2);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signalNumber);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signalNumber);
  ::_exit(0);
}

bool defaultEndsAProcess(int signalNumber) {
  const pid_t child = ::fork();
  if (child == 0) raiseWithItsDefault(signalNumber);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, WUNTRACED) != child) return false;
  if (WIFSTOPPED(status)) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return false;
  }
  return WIFSIGNALED(status) && WTERMSIG(status) == signalNumber;
}

}  // namespace

std::vector<int> signalsWhoseDefaultEndsAProcess() {
  std::vector<int> ending;
  for (int signalNumber = 1; signalNumber < NSIG; ++signalNumber) {
    if (defaultEndsAProcess(signalNumber)) ending.push_back(signalNumber);
  }
  return ending;
}

std::string signalName(int signalNumber) {
  if (signalNumber >= SIGRTMIN && signalNumber <= SIGRTMAX) {
    const int above = signalNumber - SIGRTMIN;
    return above == 0 ? "SIGRTMIN" : "SIGRTMINplus" + std::to_string(above);
  }
  const char* abbreviation = ::sigabbrev_np(signalNumber);
  return abbreviation ? std::string("SIG") + abbreviation : "signal" + std::to_string(signalNumber);
}

}  // namespace quorvath::testing
