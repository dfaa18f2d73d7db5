// The kitty keyboard protocol with the real binary in a pseudo-terminal: the session asks the
// terminal once, pushes the protocol's flag only where the terminal answered for it, and pops it
// on every way out as one more part of the one restore. A terminal that answers only the device
// attributes, or nothing, is left as it is. The answers never arrive as keys.

#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "support/runs/pty_harness.h"
#include "support/runs/pty_steps.h"
#include "support/terminals/restore_parts.h"

namespace quorvath::testing {
namespace {

constexpr std::string_view queries = "\x1b[?u\x1b[c";
constexpr std::string_view emptyMenuRow = "              ?";

PtyOptions answering(PtyOptions::Answers answers) {
  PtyOptions options;
  options.answers = answers;
  return options;
}

std::string after(const std::string& text, std::size_t from) {
  return from < text.size() ? text.substr(from) : std::string();
}

// At the menu prompt with nothing typed: no answer came through as a key.
::testing::AssertionResult atAnUntouchedMenuPrompt(PtyHarness& pty) {
  if (auto at = atMenuPrompt(pty); !at) return at;
  if (pty.rowText(menuPromptRow) != emptyMenuRow || pty.bells() != 0) {
    return ::testing::AssertionFailure() << "an answer arrived as a key\n" << pty.screenDump();
  }
  return ::testing::AssertionSuccess();
}

// Ctrl-C in the form the terminal sends, then any key: the bytes written for the end, once the
// program waits for that key.
std::string breakAndEnd(PtyHarness& pty, std::string_view ctrlC) {
  pty.sendBytes(ctrlC);
  EXPECT_TRUE(pty.waitForText("Hit any key to return to system")) << pty.screenDump();
  const std::size_t before = pty.output().size();
  const auto status = pressKeysUntilExit(pty);
  EXPECT_TRUE(status && status->exited && status->code == 0);
  EXPECT_TRUE(pty.modesRestored());
  return after(pty.output(), before);
}

TEST(KeyboardProtocol, PushedWhereTheTerminalAnswersAndPoppedOnceAtTheEnd) {
  PtyHarness pty(answering(PtyOptions::Answers::WithKittyProtocol));
  ASSERT_TRUE(atAnUntouchedMenuPrompt(pty));
  EXPECT_EQ(occurrences(pty.output(), queries), 1u) << printable(pty.output());
  EXPECT_EQ(occurrences(pty.output(), keyboardFlagsPushPart), 1u);
  // Keys in the protocol's own form: Ctrl-Enter does nothing, without a bell; Ctrl-Backspace
  // enters character 127, the house.
  pty.sendBytes("x\x1b[13;5u\x1b[127;5u");
  EXPECT_TRUE(pty.waitFor([&] { return pty.rowText(menuPromptRow) == "              ? x⌂"; }))
      << pty.screenDump();
  EXPECT_EQ(pty.bells(), 0);
  const std::string end = breakAndEnd(pty, "\x1b[99;5u");
  EXPECT_TRUE(holdsEachRestorePartOnce(end, true));
  EXPECT_EQ(occurrences(end, keyboardFlagsPushPart), 0u) << printable(end);
}

TEST(KeyboardProtocol, ATerminalThatAnswersOnlyTheDeviceAttributesIsLeftAlone) {
  PtyHarness pty(answering(PtyOptions::Answers::AsLibvterm));
  ASSERT_TRUE(atAnUntouchedMenuPrompt(pty));
  EXPECT_EQ(occurrences(pty.output(), queries), 1u);
  const std::string end = breakAndEnd(pty, "\x03");
  EXPECT_EQ(occurrences(pty.output(), keyboardFlagsPushPart), 0u);
  EXPECT_TRUE(holdsEachRestorePartOnce(end, false));
}

TEST(KeyboardProtocol, ASilentTerminalIsLeftAloneAndStillServed) {
  PtyHarness pty(answering(PtyOptions::Answers::None));
  ASSERT_TRUE(atAnUntouchedMenuPrompt(pty));
  pty.send("12");
  EXPECT_TRUE(pty.waitFor([&] { return pty.rowText(menuPromptRow) == "              ? 12"; }));
  const std::string end = breakAndEnd(pty, "\x03");
  EXPECT_EQ(occurrences(pty.output(), keyboardFlagsPushPart), 0u);
  EXPECT_TRUE(holdsEachRestorePartOnce(end, false));
}

// A signal that ends the program pops the flag from its handler, with the rest of the restore.
TEST(KeyboardProtocol, AnEndingSignalPopsTheFlagOnce) {
  PtyHarness pty(answering(PtyOptions::Answers::WithKittyProtocol));
  ASSERT_TRUE(atAnUntouchedMenuPrompt(pty));
  const std::size_t before = pty.output().size();
  pty.signal(SIGTERM);
  const auto status = pty.waitForExit();
  ASSERT_TRUE(status);
  EXPECT_EQ(status->signal, SIGTERM);
  const std::string end = after(pty.output(), before);
  EXPECT_TRUE(holdsEachRestorePartOnce(end, true));
}

// A stop gives the terminal back, the flag popped; the continue takes it again, the flag pushed
// again; the end pops it once more.
TEST(KeyboardProtocol, AStopPopsTheFlagAndTheContinuePushesItAgain) {
  PtyHarness pty(answering(PtyOptions::Answers::WithKittyProtocol));
  ASSERT_TRUE(atAnUntouchedMenuPrompt(pty));
  std::size_t before = pty.output().size();
  pty.signal(SIGTSTP);
  ASSERT_TRUE(pty.waitForStop());
  EXPECT_TRUE(holdsEachRestorePartOnce(after(pty.output(), before), true));
  before = pty.output().size();
  pty.signal(SIGCONT);
  ASSERT_TRUE(pty.waitFor([&] {
    return pty.inRawMode() &&
           after(pty.output(), before).find(keyboardFlagsPushPart) != std::string::npos;
  })) << printable(after(pty.output(), before));
  EXPECT_EQ(occurrences(after(pty.output(), before), keyboardFlagsPushPart), 1u);
  EXPECT_EQ(occurrences(after(pty.output(), before), queries), 0u) << "asked once only";
  const std::string end = breakAndEnd(pty, "\x1b[99;5u");
  EXPECT_TRUE(holdsEachRestorePartOnce(end, true));
}

}  // namespace
}  // namespace quorvath::testing
