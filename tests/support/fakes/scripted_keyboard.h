#pragma once
// Keys typed by a script, each at a moment of the virtual clock. A key whose moment has come has
// arrived; a wait moves the clock forward to the next key's moment, or to the deadline. When the
// script is used up, the input has ended, as a redirected standard input ends: a take gives
// nothing, and a wait still runs to its deadline.

#include <deque>
#include <string_view>

#include "console/ports.h"
#include "support/fakes/virtual_clock.h"

namespace quorvath::testing {

class ScriptedKeyboard : public console::Keyboard {
 public:
  explicit ScriptedKeyboard(VirtualClock& clock) : clock_(clock) {}

  // Keys typed now (already waiting when the program looks).
  void type(std::string_view characters);
  void press(console::Key key);
  void pressAt(console::Instant when, console::Key key);
  void typeAt(console::Instant when, std::string_view characters);

  void takeArrivedKeys(std::deque<console::Key>& queue) override;
  bool waitForKey(std::optional<console::Instant> deadline) override;
  bool ended() override { return keys_.empty(); }

  // Keys of the script not delivered yet.
  std::size_t keysToCome() const { return keys_.size(); }

 private:
  struct TimedKey {
    console::Instant when;
    console::Key key;
  };
  VirtualClock& clock_;
  std::deque<TimedKey> keys_;
};

}  // namespace quorvath::testing
