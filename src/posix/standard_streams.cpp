#include "posix/standard_streams.h"

#include <signal.h>
#include <unistd.h>

#include "posix_files/write_all.h"

namespace quorvath::posix {

StandardStreams::StandardStreams()
    : inputIsTerminal_(isatty(STDIN_FILENO) == 1), outputIsTerminal_(isatty(STDOUT_FILENO) == 1) {
  // A redirected output whose reader goes away (a pipeline cut short) must end that output, not
  // the program: the write then fails with EPIPE instead of raising SIGPIPE.
  if (!outputIsTerminal_) ::signal(SIGPIPE, SIG_IGN);
}

StandardStreams::~StandardStreams() {
  flushOutput();
}

void StandardStreams::writeOutput(std::string_view bytes) {
  if (outputBroken_) return;
  pending_.append(bytes);
  if (pending_.size() >= bufferLimit) flushOutput();
}

void StandardStreams::flushOutput() {
  if (pending_.empty()) return;
  // A reader that went away (EPIPE) ends the output, not the program.
  if (!outputBroken_ && posix_files::writeAll(STDOUT_FILENO, pending_) != 0) outputBroken_ = true;
  pending_.clear();
}

}  // namespace quorvath::posix
