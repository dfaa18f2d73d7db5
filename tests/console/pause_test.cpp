/*
 * Checks how long a pause lasts, what cuts it short and what becomes of the key that did so.
 * pauseTicks turns seconds into a tick count, or into no value where the pause has no time limit.
 * pauseSeconds runs against a test machine whose key presses are scheduled on its clock, and the
 * elapsed time is read back from that clock. A pause looks for keys without taking them, so the
 * tests also count or read what is left.
 */
#include "console/pause.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "console/line_input.h"
#include "support/fakes/test_machine.h"
#include "support/screens/golden.h"

namespace quorvath::console {
namespace {

using testing::TestMachine;

// Ticks counted from the clock, independently of how the pause computes its deadline.
long long measuredTicks(Instant elapsed) {
  // Rounds to the nearest whole tick at about 18.2065 ticks a second: the 146 ticks of an
  // eight-second pause last about 8.02 seconds.
  return std::llround(std::chrono::duration<double>(elapsed).count() * 18.2065);
}

TEST(PauseTicks, FollowTheTimerFormulaOnlyWithinItsRange) {
  struct Case {
    const char* name;
    std::int32_t seconds;
    std::optional<std::int32_t> ticks;
  };
  // The counts follow 18 * s + (s + 2) / 5 in whole numbers: 8 seconds give 144 + 2 = 146, and 2
  // seconds give 36 + 0.
  const Case cases[] = {
      {"one second", 1, 18},
      {"two seconds", 2, 36},
      {"three seconds", 3, 55},
      {"five seconds", 5, 91},
      {"eight seconds", 8, 146},
      {"longest timed pause", 131071, 18 * 131071 + 131073 / 5},
      {"zero", 0, std::nullopt},
      {"negative", -1, std::nullopt},
      {"most negative", std::numeric_limits<std::int32_t>::min(), std::nullopt},
      {"just past the range", 131072, std::nullopt},
      {"largest", std::numeric_limits<std::int32_t>::max(), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pauseTicks(c.seconds), c.ticks);
  }
}

TEST(PauseSeconds, LastsItsTicksWithoutAKey) {
  struct Case {
    std::int32_t seconds;
    long long ticks;
  };
  for (const Case c : {Case{8, 146}, Case{2, 36}, Case{1, 18}, Case{5, 91}}) {
    SCOPED_TRACE(c.seconds);
    TestMachine test;
    // Far later than the pauses tested here, so they must end by themselves and leave this key
    // unread.
    test.keyboard.typeAt(std::chrono::hours(100), "z");
    const Instant start = test.clock.now();
    pauseSeconds(test.machine.keys, test.clock, c.seconds);
    EXPECT_EQ(measuredTicks(test.clock.now() - start), c.ticks);
    EXPECT_EQ(test.keysLeft(), 1u);
  }
}

TEST(PauseSeconds, AKeyEndsItAtOnceAndIsReadByTheNextLineInput) {
  TestMachine test;
  // Starting away from zero shows that the pause counts from its own beginning.
  test.clock.advanceTo(std::chrono::seconds(3));
  const Instant start = test.clock.now();
  test.keyboard.typeAt(start + tickTime(10), "x\r");
  pauseSeconds(test.machine.keys, test.clock, 8);
  EXPECT_EQ(test.clock.now() - start, tickTime(10));
  EXPECT_EQ(measuredTicks(test.clock.now() - start), 10);
  EXPECT_EQ(readText(test.machine), "x");
}

// The break keys end the pause like any other and stay for the next line input to act on.
TEST(PauseSeconds, ABreakKeyEndsItAndStopsTheNextLineInput) {
  const struct {
    const char* name;
    Key key;
  } cases[] = {{"Ctrl-C", Key::character(3)},
               {"Ctrl-Break", Key::extended(ExtendedKey::CtrlBreak)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestMachine test;
    test.keyboard.pressAt(tickTime(10), c.key);
    // Stays false because the break leaves the run from inside readText, before the assignment.
    bool returned = false;
    const int status = test.run([&] {
      pauseSeconds(test.machine.keys, test.clock, 8);
      EXPECT_EQ(measuredTicks(test.clock.now()), 10);
      EXPECT_EQ(test.keysLeft(), 1u);
      // Puts the prompt on row 1, where the check below looks for it.
      test.machine.console.clearScreen();
      readText(test.machine);
      returned = true;
    });
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(returned);
    EXPECT_EQ(testing::rowText(test.screen(), 1).substr(0, 9), "? *Break*");
  }
}

// An earlier key neither shortens the pause nor gets lost: all 36 ticks pass and it is still
// waiting.
TEST(PauseSeconds, KeysTypedBeforeItBeganDoNotEndIt) {
  TestMachine test;
  test.keyboard.type("a");
  const Instant start = test.clock.now();
  pauseSeconds(test.machine.keys, test.clock, 2);
  EXPECT_EQ(measuredTicks(test.clock.now() - start), 36);
  ASSERT_TRUE(test.machine.keys.keyWaiting());
  EXPECT_EQ(test.machine.keys.takeKey(), Key::character('a'));
}

TEST(PauseSeconds, OutOfRangeSecondsWaitForAKeyWithoutLimit) {
  const auto keyAt = std::chrono::seconds(200000);  // well past the longest timed pause
  struct Case {
    const char* name;
    std::int32_t seconds;
    bool endsByKey;
  };
  const Case cases[] = {
      {"zero", 0, true},
      {"negative", -3, true},
      {"just past the range", 131072, true},
      {"largest", std::numeric_limits<std::int32_t>::max(), true},
      {"longest timed pause", 131071, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestMachine test;
    test.keyboard.pressAt(keyAt, Key::extended(ExtendedKey::F1));
    pauseSeconds(test.machine.keys, test.clock, c.seconds);
    if (c.endsByKey) {
      EXPECT_EQ(test.clock.now(), keyAt);
    } else {
      EXPECT_EQ(measuredTicks(test.clock.now()), 18 * 131071 + 131073 / 5);
    }
    // The key remains in both outcomes: it ended the pause without being taken, or the pause ran
    // out before it came.
    EXPECT_EQ(test.keysLeft(), 1u);
  }
}

}  // namespace
}  // namespace quorvath::console
