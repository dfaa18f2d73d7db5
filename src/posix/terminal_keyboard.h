#pragma once
// The PC keyboard over a terminal: bytes read from the terminal as they come, decoded into keys
// in the order typed. While it waits it also watches a second descriptor, the session's signal
// pipe, and calls back when that has news (a resize, a continue, an interrupt), so that the main
// loop handles signals even while it sits in a key wait.
//
// The terminal is never made non-blocking (the flag would stay with the shell): every read
// follows a select() that said the terminal is readable.

#include <sys/select.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>

#include "console/ports.h"
#include "terminal/key_bytes.h"
#include "terminal/key_decoder.h"

namespace quorvath::posix {

class TerminalKeyboard : public console::Keyboard {
 public:
  // `eventFd` may be -1 (no signal pipe). `onEvent` runs when it is readable.
  TerminalKeyboard(int terminalFd, console::Clock& clock, terminal::DecoderOptions options,
                   int eventFd, std::function<void()> onEvent);

  // A SIGINT, which stands for Ctrl-C: it arrives behind the keys already typed.
  void queueInterrupt();
  // Bytes read from the terminal before the keyboard began (while the session asked it about
  // itself): the first keys typed.
  void addEarlyInput(std::string_view bytes);

  void takeArrivedKeys(std::deque<console::Key>& queue) override;
  bool waitForKey(std::optional<console::Instant> deadline) override;
  bool ended() override { return gone_ && bytes_.empty() && keys_.empty(); }

 private:
  // What a select() found.
  struct Readiness {
    bool terminal = false;  // bytes (or the terminal's end) to read
    bool news = false;      // the event pipe has news
    bool quiet = false;     // nothing came before the limit
    bool failed = false;
  };

  // Waits for bytes, news on the event pipe, the deadline or the end of a pending Esc, whichever
  // comes first, then reads and decodes what there is. No deadline: wait as long as needed.
  void pump(std::optional<console::Instant> deadline);
  std::optional<console::Instant> pumpLimit(std::optional<console::Instant> deadline) const;
  Readiness waitReadable(std::optional<console::Instant> until);
  int watchedDescriptors(fd_set& readable) const;
  void readTerminal();
  // Once the terminal has gone, nothing more will come: what is there is all there is.
  void decodePending();
  // Takes in what the terminal has now, without waiting. Right after a look that emptied the
  // terminal, another would find nothing a typist could have sent: it is spared, so that a
  // typed key costs one read, not a read and a row of empty polls.
  void readAvailable();

  int terminalFd_;
  console::Clock& clock_;
  int eventFd_;
  std::function<void()> onEvent_;

  terminal::KeyBytes bytes_;                   // read, not decoded yet: the start of a sequence
  std::optional<console::Instant> drainedAt_;  // when a look last left the terminal empty
  std::deque<console::Key> keys_;              // decoded, not delivered yet
  bool gone_ = false;                          // the terminal has gone (hangup, read error)
};

}  // namespace quorvath::posix
