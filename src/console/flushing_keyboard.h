#pragma once
// A keyboard that lets a buffered, redirected standard output go out before every wait for a
// key, so that whoever reads the output has the whole question before the program waits for
// the answer.

#include <functional>
#include <utility>

#include "console/ports.h"

namespace quorvath::console {

class FlushingKeyboard : public Keyboard {
 public:
  FlushingKeyboard(Keyboard& keys, std::function<void()> flushOutput)
      : keys_(keys), flushOutput_(std::move(flushOutput)) {}

  void takeArrivedKeys(std::deque<Key>& queue) override { keys_.takeArrivedKeys(queue); }
  bool waitForKey(std::optional<Instant> deadline) override {
    flushOutput_();
    return keys_.waitForKey(deadline);
  }
  bool ended() override { return keys_.ended(); }

 private:
  Keyboard& keys_;
  std::function<void()> flushOutput_;
};

}  // namespace quorvath::console
