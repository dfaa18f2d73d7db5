// The console's rules over the typed keys, once for every host: keys in the order typed, the
// two console keys taken from anywhere, the key a Pause swallows, what a wait counts as a new
// key, and what a discard takes.

#include "console/key_queue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <utility>
#include <vector>

#include "support/fakes/scripted_keyboard.h"
#include "support/fakes/virtual_clock.h"

namespace quorvath::console {
namespace {

using std::chrono::seconds;
using X = ExtendedKey;

const Key pause = Key::extended(X::Pause);
const Key ctrlPrintScreen = Key::extended(X::CtrlPrintScreen);

// A keyboard that notes when the console says a Pause's hold begins and ends.
class HoldNotingKeyboard : public testing::ScriptedKeyboard {
 public:
  explicit HoldNotingKeyboard(testing::VirtualClock& clock)
      : ScriptedKeyboard(clock), clock_(clock) {}
  void holding(bool held) override { holds.emplace_back(held, clock_.now()); }

  std::vector<std::pair<bool, Instant>> holds;

 private:
  testing::VirtualClock& clock_;
};

struct ScriptedQueue {
  testing::VirtualClock clock;
  HoldNotingKeyboard keyboard{clock};
  KeyQueue keys{keyboard, clock};

  std::vector<Key> takeAll() {
    std::vector<Key> taken;
    while (const auto key = keys.takeKey()) taken.push_back(*key);
    return taken;
  }
};

std::vector<Key> characters(std::string_view text) {
  std::vector<Key> keys;
  for (char c : text) keys.push_back(Key::character(static_cast<std::uint8_t>(c)));
  return keys;
}

// A host whose keys come only when waited for, one a wait: as a terminal that has spared itself
// a look just now, or a redirected input at its end whose only key left is an interrupt.
class WaitedKeyboard : public Keyboard {
 public:
  void takeArrivedKeys(std::deque<Key>& queue) override {
    queue.insert(queue.end(), arrived.begin(), arrived.end());
    arrived.clear();
  }
  bool waitForKey(std::optional<Instant> deadline) override {
    deadlines.push_back(deadline);
    if (coming.empty()) return false;
    arrived.push_back(coming.front());
    coming.pop_front();
    return true;
  }
  bool ended() override { return inputEnded; }

  std::deque<Key> arrived;
  std::deque<Key> coming;
  bool inputEnded = false;
  std::vector<std::optional<Instant>> deadlines;
};

TEST(KeyQueue, KeysAreTakenInTheOrderTypedWaitingForThoseStillToCome) {
  ScriptedQueue test;
  test.keyboard.type("ab");
  test.keyboard.typeAt(seconds(5), "c");
  EXPECT_TRUE(test.keys.keyWaiting());
  EXPECT_EQ(test.keys.takeKey(), Key::character('a'));
  EXPECT_EQ(test.keys.takeKey(), Key::character('b'));
  EXPECT_FALSE(test.keys.keyWaiting()) << "c has not been typed yet";
  EXPECT_EQ(test.clock.now(), seconds(0));
  EXPECT_EQ(test.keys.takeKey(), Key::character('c'));
  EXPECT_EQ(test.clock.now(), seconds(5));
  EXPECT_EQ(test.keys.takeKey(), std::nullopt) << "the input has ended";
}

TEST(KeyQueue, ConsoleKeysAreTakenFromAnywhereInTheQueueOnceTyped) {
  ScriptedQueue test;
  test.keyboard.type("ab");
  test.keyboard.press(pause);
  test.keyboard.type("c");
  test.keyboard.press(ctrlPrintScreen);
  test.keyboard.pressAt(seconds(5), pause);
  EXPECT_EQ(test.keys.takeConsoleKey(), pause);
  EXPECT_EQ(test.keys.takeConsoleKey(), ctrlPrintScreen);
  EXPECT_EQ(test.keys.takeConsoleKey(), std::nullopt) << "the second Pause has not been typed";
  EXPECT_EQ(test.clock.now(), seconds(0)) << "looking for one never waits";
  EXPECT_EQ(test.takeAll(), (std::vector<Key>{Key::character('a'), Key::character('b'),
                                              Key::character('c'), pause}));
}

TEST(KeyQueue, APauseHoldEndsWithTheKeyPressedAfterItAndSwallowsIt) {
  struct Case {
    const char* name;
    std::string_view before;  // typed ahead of the Pause
    std::string_view behind;  // typed behind it at once
    std::string_view later;   // typed behind it a second later
    bool takenInLine;         // the Pause taken by takeKey(), not picked out of the queue
    std::string_view left;    // what the queue gives afterwards
    seconds endsAt;
  };
  const Case cases[] = {
      {"a key already behind it", "a", "bc", "", false, "ac", seconds(0)},
      {"the hold waits for the key", "a", "", "bc", false, "ac", seconds(1)},
      {"keys before it keep their place", "ab", "", "c", false, "ab", seconds(1)},
      {"taken in line", "", "", "bc", true, "c", seconds(1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedQueue test;
    test.keyboard.type(c.before);
    test.keyboard.press(pause);
    test.keyboard.type(c.behind);
    test.keyboard.typeAt(seconds(1), c.later);
    if (c.takenInLine) {
      EXPECT_EQ(test.keys.takeKey(), pause);
    } else {
      EXPECT_EQ(test.keys.takeConsoleKey(), pause);
    }
    EXPECT_TRUE(test.keys.swallowKeyAfterPause());
    EXPECT_EQ(test.clock.now(), c.endsAt);
    const std::vector<std::pair<bool, Instant>> holds{{true, seconds(0)}, {false, c.endsAt}};
    EXPECT_EQ(test.keyboard.holds, holds) << "the keyboard is told when the hold begins and ends";
    EXPECT_EQ(test.takeAll(), characters(c.left));
  }
}

// A console key leaves the queue once, whichever way it goes: picked out, taken in line, or
// swallowed as the key that ends a Pause's hold.
TEST(KeyQueue, AConsoleKeyIsTakenOnceWhicheverWayItGoes) {
  struct Case {
    const char* name;
    std::vector<Key> typed;
    std::vector<Key> pickedOut;  // by takeConsoleKey(), each Pause's hold ended at once
    std::vector<Key> left;
  };
  const Key a = Key::character('a');
  const Case cases[] = {
      {"a Pause swallows a Ctrl-PrtSc", {a, pause, ctrlPrintScreen, a}, {pause}, {a, a}},
      {"a Pause swallows a Pause", {pause, pause, pause, a}, {pause, pause}, {}},
      {"the Pause swallowed is not picked out", {pause, a, pause, pause}, {pause, pause}, {}},
      {"keys around stay", {a, pause, a, ctrlPrintScreen, a}, {pause, ctrlPrintScreen}, {a, a}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedQueue test;
    for (const Key key : c.typed) test.keyboard.press(key);
    std::vector<Key> pickedOut;
    while (const auto key = test.keys.takeConsoleKey()) {
      pickedOut.push_back(*key);
      if (*key == pause) test.keys.swallowKeyAfterPause();
    }
    EXPECT_FALSE(test.keys.consoleKeyWaiting());
    EXPECT_EQ(pickedOut, c.pickedOut);
    EXPECT_EQ(test.takeAll(), c.left);
  }
}

TEST(KeyQueue, AConsoleKeyTakenInLineIsNotPickedOutAgain) {
  ScriptedQueue test;
  test.keyboard.press(ctrlPrintScreen);
  test.keyboard.type("a");
  EXPECT_TRUE(test.keys.consoleKeyWaiting());
  EXPECT_EQ(test.keys.takeKey(), ctrlPrintScreen);
  EXPECT_FALSE(test.keys.consoleKeyWaiting());
  EXPECT_EQ(test.keys.takeConsoleKey(), std::nullopt);
  EXPECT_EQ(test.takeAll(), characters("a"));
}

// A paste with console keys among it: each is found at once, and the rest keeps its order.
TEST(KeyQueue, ConsoleKeysAmongALongPasteComeOutInOrder) {
  ScriptedQueue test;
  std::vector<Key> typed;
  std::vector<Key> consoleKeys;
  for (int i = 0; i < 20000; ++i) {
    typed.push_back(Key::character(static_cast<std::uint8_t>('a' + i % 26)));
    test.keyboard.press(typed.back());
    if (i % 1000 == 999) {
      consoleKeys.push_back(i % 2000 == 999 ? ctrlPrintScreen : pause);
      test.keyboard.press(consoleKeys.back());
    }
  }
  std::vector<Key> pickedOut;
  while (const auto key = test.keys.takeConsoleKey()) pickedOut.push_back(*key);
  EXPECT_EQ(pickedOut, consoleKeys);
  EXPECT_EQ(test.keys.queued(), typed.size());
  EXPECT_EQ(test.takeAll(), typed);
}

TEST(KeyQueue, APauseHoldWithNoKeyToComeLeavesTheQueue) {
  ScriptedQueue test;
  test.keyboard.type("a");
  test.keyboard.press(pause);
  ASSERT_EQ(test.keys.takeConsoleKey(), pause);
  EXPECT_FALSE(test.keys.swallowKeyAfterPause());
  EXPECT_EQ(test.keyboard.holds.back().first, false) << "the hold is over";
  EXPECT_EQ(test.takeAll(), characters("a"));
}

TEST(KeyQueue, AWaitForANewKeyIgnoresKeysAlreadyQueued) {
  ScriptedQueue test;
  test.keyboard.type("a");
  EXPECT_FALSE(test.keys.waitForNewKey(seconds(2)));
  EXPECT_EQ(test.clock.now(), seconds(2));
  test.keyboard.typeAt(seconds(3), "b");
  test.keyboard.typeAt(seconds(9), "c");
  EXPECT_TRUE(test.keys.waitForNewKey(std::nullopt));
  EXPECT_EQ(test.clock.now(), seconds(3));
  EXPECT_FALSE(test.keys.waitForNewKey(seconds(5))) << "c comes after the deadline";
  EXPECT_EQ(test.clock.now(), seconds(5));
  EXPECT_EQ(test.takeAll(), characters("abc")) << "the keys stay queued";
}

TEST(KeyQueue, AWaitForANewKeyEndsAtOnceWhenNoKeyCanCome) {
  WaitedKeyboard keyboard;
  testing::VirtualClock clock;
  KeyQueue keys(keyboard, clock);
  EXPECT_FALSE(keys.waitForNewKey(std::nullopt));
  EXPECT_EQ(keyboard.deadlines.size(), 1u);
}

TEST(KeyQueue, ADiscardTakesEveryKeyTypedSoFarNotThoseStillToCome) {
  ScriptedQueue test;
  test.keyboard.type("ab");
  test.keyboard.press(pause);
  test.keyboard.typeAt(seconds(1), "d");
  test.keys.discardKeys();
  EXPECT_FALSE(test.keys.keyWaiting());
  EXPECT_FALSE(test.keys.consoleKeyWaiting());
  EXPECT_EQ(test.clock.now(), seconds(0));
  EXPECT_EQ(test.takeAll(), characters("d"));
}

// A key typed right after the host last looked has been typed before the discard.
TEST(KeyQueue, ADiscardLooksAtTheHostAfresh) {
  WaitedKeyboard keyboard;
  testing::VirtualClock clock;
  clock.advanceTo(seconds(7));
  KeyQueue keys(keyboard, clock);
  keyboard.arrived = {Key::character('a')};
  keyboard.coming = {Key::character('x'), Key::character('y')};
  keys.discardKeys();
  EXPECT_EQ(keyboard.deadlines, (std::vector<std::optional<Instant>>{seconds(7)}))
      << "one look, with a deadline already come";
  EXPECT_FALSE(keys.keyWaiting());
  EXPECT_EQ(keys.takeKey(), Key::character('y'));
}

// A redirected input at its end: a take gives nothing at once, yet a wait still sees an
// interrupt come.
TEST(KeyQueue, AtTheInputsEndATakeDoesNotWaitButAWaitStillSeesAKey) {
  WaitedKeyboard keyboard;
  testing::VirtualClock clock;
  KeyQueue keys(keyboard, clock);
  keyboard.inputEnded = true;
  keyboard.coming = {Key::character(3)};
  EXPECT_EQ(keys.takeKey(), std::nullopt);
  EXPECT_TRUE(keyboard.deadlines.empty());
  EXPECT_TRUE(keys.waitForNewKey(seconds(2)));
  EXPECT_EQ(keys.takeKey(), Key::character(3));
}

}  // namespace
}  // namespace quorvath::console
