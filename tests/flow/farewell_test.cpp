// The farewell as the user sees it: the thank-you screen, its two pauses, the typed-out mock
// command prompt with its listing and dots, "Bye-bye!" and the plain stop.

#include "flow/farewell.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "console/pause.h"
#include "convert/conversion_wait.h"
#include "flow/program_choice.h"
#include "flow/run_flow.h"
#include "support/fakes/test_machine.h"
#include "support/screens/golden.h"

namespace quorvath::flow {
namespace {

using console::Instant;
using console::ScreenFrame;
using testing::expectGolden;
using testing::rowText;
using testing::trimmed;

// Every frame shown, with the moment of the virtual clock at which it was shown.
class TimedDisplay : public console::Display {
 public:
  explicit TimedDisplay(console::Clock& clock) : clock_(clock) {}
  void present(const ScreenFrame& frame) override { frames.push_back({clock_.now(), frame}); }
  void bell() override {}
  struct Shown {
    Instant when;
    ScreenFrame frame;
  };
  std::vector<Shown> frames;

 private:
  console::Clock& clock_;
};

// The scripted keyboard, noting each wait for a key: when it began and ended and what the
// screen showed meanwhile.
class WatchingKeyboard : public console::Keyboard {
 public:
  WatchingKeyboard(testing::ScriptedKeyboard& keys, TimedDisplay& display, console::Clock& clock)
      : keys_(keys), display_(display), clock_(clock) {}
  void takeArrivedKeys(std::deque<console::Key>& queue) override { keys_.takeArrivedKeys(queue); }
  bool waitForKey(std::optional<Instant> deadline) override {
    const Instant start = clock_.now();
    const bool pressed = keys_.waitForKey(deadline);
    waits.push_back({start, clock_.now(), pressed, display_.frames.back().frame});
    return pressed;
  }
  bool ended() override { return keys_.ended(); }

  struct Wait {
    Instant start;
    Instant end;
    bool endedByKey;
    ScreenFrame shown;
  };
  std::vector<Wait> waits;

 private:
  testing::ScriptedKeyboard& keys_;
  TimedDisplay& display_;
  console::Clock& clock_;
};

struct FarewellRun : testing::TestPorts {
  FarewellRun() : TestPorts(true, true) {}
  int run() {
    return console::runProgram(machine, [this] { showFarewell(machine); });
  }
  const ScreenFrame& screen() const { return timed.frames.back().frame; }

  TimedDisplay timed{clock};
  WatchingKeyboard watching{keyboard, timed, clock};
  console::Machine machine{console::Ports{timed, watching, clock, files, streams}};
};

long long measuredTicks(Instant elapsed) {
  return std::llround(std::chrono::duration<double>(elapsed).count() * 18.2065);
}

std::string row(const ScreenFrame& frame, int r) {
  return trimmed(rowText(frame, r));
}

// How long busyCount takes for a limit on a display, measured on a machine of its own.
Instant busyTime(std::int32_t limit) {
  testing::TestMachine test;
  float counter = 0;
  const Instant start = test.clock.now();
  convert::busyCount(test.machine, counter, limit);
  return test.clock.now() - start;
}

TEST(Farewell, ThankYouScreen) {
  FarewellRun farewell;
  farewell.run();
  ASSERT_EQ(farewell.watching.waits.size(), 2u);
  // During the first pause the announcement is not there yet.
  const ScreenFrame& first = farewell.watching.waits[0].shown;
  EXPECT_EQ(row(first, 8), "I couldn't have made this what it is without your help.");
  EXPECT_EQ(row(first, 10), "");
  EXPECT_EQ(first.cursorRow, 9);
  expectGolden(farewell.watching.waits[1].shown, "farewell_thanks");
}

TEST(Farewell, FinalScreenAndAPlainStop) {
  FarewellRun farewell;
  farewell.keyboard.typeAt(std::chrono::hours(1), "k");
  EXPECT_EQ(farewell.run(), 0);
  expectGolden(farewell.screen(), "farewell_end");
  // No key is waited for after the stop.
  EXPECT_EQ(testing::keysLeft(farewell.keyboard, farewell.machine), 1u);
  EXPECT_EQ(farewell.files.files.size(), 0u);
}

TEST(Farewell, TheListingStandsInItsColumns) {
  FarewellRun farewell;
  farewell.run();
  const ScreenFrame& end = farewell.screen();
  const std::string dirRow = rowText(end, 7);
  const std::string parentRow = rowText(end, 8);
  for (const std::string& r : {dirRow, parentRow}) {
    EXPECT_EQ(r.substr(15, 5), "<DIR>");
    EXPECT_EQ(r.substr(28, 8), "01-01-89");
    EXPECT_EQ(r.substr(38, 5), "1:45p");
  }
  EXPECT_EQ(dirRow.substr(44, 2), ". ");
  EXPECT_EQ(parentRow.substr(44, 3), ".. ");
  const std::string files = rowText(end, 9);
  const std::string dirs = rowText(end, 10);
  EXPECT_EQ(files.substr(0, 11), "         0 ");
  EXPECT_EQ(dirs.substr(0, 11), "         2 ");
  EXPECT_EQ(files.substr(11, 7), "file(s)");
  EXPECT_EQ(dirs.substr(11, 6), "dir(s)");
  EXPECT_EQ(files.substr(32, 7), "0 bytes");
  EXPECT_EQ(dirs.substr(20, 19), "9,547,618,917 bytes");
  EXPECT_EQ(row(end, 2), "");
  EXPECT_EQ(row(end, 11), "");
  EXPECT_EQ(row(end, 12), "C:\\>prep");
  for (int r = 13; r <= 15; ++r) EXPECT_EQ(rowText(end, r), std::string(80, '.')) << r;
  EXPECT_EQ(row(end, 16), "");
  EXPECT_EQ(row(end, 17), "Bye-bye!");
  EXPECT_EQ(end.at(17, 1).attribute, 0x0B);
  EXPECT_EQ(end.cursorRow, 18);
  EXPECT_EQ(end.cursorColumn, 1);
  EXPECT_TRUE(end.cursorVisible);
}

TEST(Farewell, PausesLast146And36Ticks) {
  FarewellRun farewell;
  farewell.run();
  ASSERT_EQ(farewell.watching.waits.size(), 2u);
  const auto& [first, second] = std::pair(farewell.watching.waits[0], farewell.watching.waits[1]);
  EXPECT_EQ(measuredTicks(first.end - first.start), 146);
  EXPECT_EQ(measuredTicks(second.end - second.start), 36);
  EXPECT_FALSE(first.endedByKey);
  EXPECT_FALSE(second.endedByKey);
}

TEST(Farewell, AKeyDuringTheFirstPauseEndsItEarly) {
  FarewellRun farewell;
  farewell.keyboard.typeAt(console::tickTime(10), "x");
  EXPECT_EQ(farewell.run(), 0);
  ASSERT_EQ(farewell.watching.waits.size(), 2u);
  EXPECT_TRUE(farewell.watching.waits[0].endedByKey);
  EXPECT_EQ(measuredTicks(farewell.watching.waits[0].end - farewell.watching.waits[0].start), 10);
  // The key was pressed before the second pause began, so that one runs its full length.
  EXPECT_EQ(measuredTicks(farewell.watching.waits[1].end - farewell.watching.waits[1].start), 36);
  expectGolden(farewell.screen(), "farewell_end");
  EXPECT_EQ(testing::keysLeft(farewell.keyboard, farewell.machine), 1u);
}

// The pacing between the typed letters and the dots, read from the moments of the frames.
TEST(Farewell, TypedLettersAndDotsArePacedAndTheLastLetterIsNot) {
  FarewellRun farewell;
  farewell.run();
  const auto& frames = farewell.timed.frames;
  // The frame that first shows the given text at the end of a row's content.
  const auto shownAt = [&frames](int r, const std::string& text) -> std::size_t {
    for (std::size_t i = 0; i < frames.size(); ++i) {
      if (row(frames[i].frame, r) == text) return i;
    }
    ADD_FAILURE() << "never shown on row " << r << ": " << text;
    return 0;
  };
  const std::size_t prompt = shownAt(1, "C:\\>");
  EXPECT_EQ(row(frames[prompt].frame, 2), "");
  EXPECT_EQ(frames[prompt].frame.cursorColumn, 5);
  const Instant letter = busyTime(30000);
  const Instant dot = busyTime(2000);
  EXPECT_EQ(frames[shownAt(1, "C:\\>di")].when - frames[shownAt(1, "C:\\>d")].when, letter);
  EXPECT_EQ(frames[shownAt(1, "C:\\>dir")].when - frames[shownAt(1, "C:\\>di")].when, letter);
  EXPECT_EQ(frames[shownAt(3, " Volume in drive C is unlabled")].when -
                frames[shownAt(1, "C:\\>dir")].when,
            letter);
  const std::size_t prep = shownAt(12, "C:\\>prep");
  EXPECT_EQ(frames[prep].when - frames[shownAt(12, "C:\\>pre")].when, letter);
  // The line break after the last "p" follows at once, and with it the first dot's pacing.
  EXPECT_EQ(frames[prep + 1].when, frames[prep].when);
  const std::size_t firstDot = shownAt(13, ".");
  EXPECT_EQ(frames[firstDot].when, frames[prep].when);
  EXPECT_EQ(frames[shownAt(13, "..")].when - frames[firstDot].when, dot);
  // Every item is paced: 315 counts from the first dot to the closing text.
  EXPECT_EQ(frames[shownAt(17, "Bye-bye!")].when - frames[firstDot].when, dot * 315);
}

TEST(Farewell, MenuChoice99EndsWithTheFarewell) {
  testing::TestMachine test;
  convert::ProgramState state;
  test.keyboard.type("99\r");
  EXPECT_EQ(test.run([&] { runFlow(state, programSteps(test.machine, state)); }), 0);
  expectGolden(test.screen(), "farewell_end");
  EXPECT_EQ(state.menuChoice, 99);
}

TEST(Farewell, NoAtTheProgramChoiceLeadsToIt) {
  for (const char* answer : {"n\r", "N\r"}) {
    SCOPED_TRACE(answer);
    testing::TestMachine test;
    convert::ProgramState state;
    test.keyboard.type(answer);
    const StepActions actions = programSteps(test.machine, state);
    const int status = test.run([&] {
      actions[static_cast<std::size_t>(FlowStep::ProgramChoice)]();
      ASSERT_EQ(nextStep(FlowStep::ProgramChoice, state), FlowStep::Farewell);
      actions[static_cast<std::size_t>(FlowStep::Farewell)]();
    });
    EXPECT_EQ(status, 0);
    expectGolden(test.screen(), "farewell_end");
  }
}

}  // namespace
}  // namespace quorvath::flow
