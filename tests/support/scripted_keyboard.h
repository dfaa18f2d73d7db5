#pragma once
// Keys typed by a script, each at a moment of the virtual clock. A key whose moment has come is
// in the queue; taking a later key moves the clock forward to it. When the script is used up,
// the input has ended, as a redirected standard input ends.

#include <deque>
#include <string_view>

#include "console/ports.h"
#include "support/virtual_clock.h"

namespace quorvath::testing {

class ScriptedKeyboard : public console::Keyboard {
 public:
  explicit ScriptedKeyboard(VirtualClock& clock) : clock_(clock) {}

  // Keys typed now (already waiting when the program looks).
  void type(std::string_view characters);
  void press(console::Key key);
  void pressAt(console::Instant when, console::Key key);
  void typeAt(console::Instant when, std::string_view characters);

  bool keyWaiting() override;
  std::optional<console::Key> takeKey() override;
  bool waitForNewKey(std::optional<console::Instant> deadline) override;
  void discardKeys() override;
  std::optional<console::Key> takeConsoleKey() override;
  bool swallowKeyAfterPause() override;

  std::size_t keysLeft() const { return keys_.size(); }

 private:
  struct TimedKey {
    console::Instant when;
    console::Key key;
  };
  VirtualClock& clock_;
  std::deque<TimedKey> keys_;
  std::size_t consoleKeyPlace_ = 0;
};

}  // namespace quorvath::testing
