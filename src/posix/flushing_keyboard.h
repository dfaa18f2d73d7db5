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

  void takeArrivedKeys(std::deque<console::Key>& queue) override { keys_.takeArrivedKeys(queue); }
  bool waitForKey(std::optional<console::Instant> deadline) override {
    streams_.flushOutput();
    return keys_.waitForKey(deadline);
  }
  bool ended() override { return keys_.ended(); }

 private:
  console::Keyboard& keys_;
  StandardStreams& streams_;
};

}  // namespace quorvath::posix
