/*
 * Checks that frames are held back until a flush or a bell and that the latest one then goes out
 * as a single write. Each test presents frames to the deferred display, which passes them through
 * a real terminal display to an output that records bytes. The expected drawing comes from a
 * second, fresh terminal display given the same frame, so these tests don't depend on how a frame
 * is encoded.
 */
#include "web/deferred_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/escapes.h"

namespace quorvath::web {
namespace {

class RecordingOutput : public terminal::TerminalOutput {
 public:
  // Each call becomes its own element, so a test can count the writes as well as compare their
  // bytes.
  void write(std::string_view bytes) override { writes.emplace_back(bytes); }
  std::vector<std::string> writes;
};

console::ScreenFrame frameWith(std::string_view text, int cursorColumn) {
  console::ScreenFrame frame;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Rows and columns count from 1, so "We" lands in columns 1 and 2 of row 1.
    frame.at(1, static_cast<int>(i) + 1).character = static_cast<std::uint8_t>(text[i]);
  }
  frame.cursorColumn = cursorColumn;
  frame.cursorVisible = true;
  return frame;
}

// What a terminal display writes for one frame shown on a fresh terminal.
std::string bytesOfOnly(const console::ScreenFrame& frame) {
  RecordingOutput output;
  terminal::TerminalDisplay display{output, {}, terminal::TerminalSize{}};
  display.present(frame);
  return output.writes.at(0);
}

// Members are built in the order declared and destroyed in reverse, so each display must stay
// below the one it writes through.
struct Fixture {
  RecordingOutput output;
  terminal::TerminalDisplay terminalDisplay{output, {}, terminal::TerminalSize{}};
  DeferredDisplay display{terminalDisplay};
};

TEST(DeferredDisplay, FramesBetweenTwoWaitsComeOutAsOneWriteOfTheLast) {
  Fixture f;
  f.display.present(frameWith("W", 2));
  f.display.present(frameWith("We", 3));
  f.display.present(frameWith("Wel", 4));
  EXPECT_TRUE(f.output.writes.empty()) << "nothing is written before the wait";
  f.display.flush();
  ASSERT_EQ(f.output.writes.size(), 1u);
  EXPECT_EQ(f.output.writes[0], bytesOfOnly(frameWith("Wel", 4)));
}

TEST(DeferredDisplay, AFlushWithNothingNewWritesNothing) {
  Fixture f;
  // Flushing before the first frame must not draw an empty screen.
  f.display.flush();
  f.display.present(frameWith("x", 2));
  f.display.flush();
  f.display.flush();
  EXPECT_EQ(f.output.writes.size(), 1u);
}

TEST(DeferredDisplay, TheBellRingsAfterWhatWasDrawnBeforeIt) {
  Fixture f;
  f.display.present(frameWith("?", 2));
  f.display.bell();
  ASSERT_EQ(f.output.writes.size(), 2u);
  EXPECT_EQ(f.output.writes[0], bytesOfOnly(frameWith("?", 2)));
  EXPECT_EQ(f.output.writes[1], terminal::escapes::bell);
  f.display.flush();
  EXPECT_EQ(f.output.writes.size(), 2u) << "the frame is not written twice";
}

TEST(DeferredDisplay, BellsRungTogetherFollowWhatWasDrawnInOneWrite) {
  Fixture f;
  f.display.present(frameWith("?", 2));
  f.display.bells(2);
  ASSERT_EQ(f.output.writes.size(), 2u);
  EXPECT_EQ(f.output.writes[0], bytesOfOnly(frameWith("?", 2)));
  EXPECT_EQ(f.output.writes[1], "\a\a");
}

}  // namespace
}  // namespace quorvath::web
