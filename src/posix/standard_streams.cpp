#include "posix/standard_streams.h"

#include <signal.h>
#include <unistd.h>

#include "posix_files/write_all.h"

namespace quorvath::posix {

StandardStreams::StandardStreams()
    : inputIsTerminal_(isatty(STDIN_FILENO) == 1),
      outputIsTerminal_(isatty(STDOUT_FILENO) == 1),
      output_(
          [](std::string_view bytes) { return posix_files::writeAll(STDOUT_FILENO, bytes) == 0; }) {
  // A redirected output whose reader goes away (a pipeline cut short) must end that output, not
  // the program: the write then fails with EPIPE instead of raising SIGPIPE.
  if (!outputIsTerminal_) ::signal(SIGPIPE, SIG_IGN);
}

}  // namespace quorvath::posix
