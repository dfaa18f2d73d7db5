#pragma once
// A keyboard that lets a buffered, redirected standard output go out before every wait for a
// key, so that whoever reads the output has the whole question before the program waits for
// the answer.

#include "console/ports.h"
#include "posix/standard_streams.h"

namespace quorvath::posix {

class FlushingKeyboard : public console::Keyboard {
 public:
  FlushingKeyboard(console::Keyboard& keys, StandardStreams& streams)
      : keys_(keys), streams_(streams) {}

  bool keyWaiting() override { return keys_.keyWaiting(); }
  std::optional<console::Key> takeKey() override {
    streams_.flushOutput();
    return keys_.takeKey();
  }
  bool waitForNewKey(std::optional<console::Instant> deadline) override {
    streams_.flushOutput();
    return keys_.waitForNewKey(deadline);
  }
  void discardKeys() override { keys_.discardKeys(); }
  std::optional<console::Key> takeConsoleKey() override { return keys_.takeConsoleKey(); }
  bool swallowKeyAfterPause() override {
    streams_.flushOutput();
    return keys_.swallowKeyAfterPause();
  }

 private:
  console::Keyboard& keys_;
  StandardStreams& streams_;
};

}  // namespace quorvath::posix
