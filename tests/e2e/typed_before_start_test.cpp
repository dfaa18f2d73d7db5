// Keys typed at the moment the program is started, while the terminal is still cooked: they are
// the first keys the program reads, Enter as Enter, and the terminal's answers to the start's
// queries never come out among them, neither on the screen nor in what is left to the shell.

#include <gtest/gtest.h>
#include <sys/ioctl.h>

#include <string>

#include "support/runs/pty_harness.h"
#include "support/runs/pty_steps.h"
#include "support/runs/redirected_run.h"

namespace quorvath::testing {
namespace {

constexpr std::string_view firstAdndQuestion =
    "Please enter the monster's Maximum Movement Rating :";

// Bytes of the answers the pseudo-terminal gives, as they would show if they leaked out.
bool showsAnAnswer(const PtyHarness& pty) {
  return pty.screenContains("[?") || pty.screenContains("1;2c") || pty.screenContains("0u");
}

TEST(TypedBeforeStart, TwoAndEnterOpenTheAdndToSagaInputScreen) {
  struct Case {
    const char* name;
    PtyOptions::Answers answers;
  };
  const Case cases[] = {
      {"a terminal that answers as libvterm", PtyOptions::Answers::AsLibvterm},
      {"a terminal with the kitty protocol", PtyOptions::Answers::WithKittyProtocol},
      {"a terminal that answers nothing", PtyOptions::Answers::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryDirectory directory;
    PtyOptions options = inDirectory(directory);
    options.answers = c.answers;
    options.typedBeforeStart = "2\r";
    PtyHarness pty(options);
    ASSERT_TRUE(pty.waitFor([&] { return pty.rowText(2) == firstAdndQuestion; }))
        << pty.screenDump();
    ASSERT_TRUE(readWaitsAt(pty, 3));
    EXPECT_EQ(pty.rowText(1), "");
    EXPECT_FALSE(showsAnAnswer(pty)) << pty.screenDump();
    EXPECT_EQ(pty.bells(), 0) << "no answer arrived as a key";

    pty.send("<c-c>");
    ASSERT_TRUE(pty.waitForText("Hit any key to return to system")) << pty.screenDump();
    const auto status = pressKeysUntilExit(pty);
    ASSERT_TRUE(status && status->exited && status->code == 0);
    EXPECT_TRUE(pty.modesRestored());
    EXPECT_EQ(pty.pendingInput(), 0) << "what the shell would read next";
  }
}

// Keys of a line not finished yet are kept too, and a line feed typed in raw mode later is
// still Ctrl-Enter, which does nothing.
TEST(TypedBeforeStart, AnUnfinishedLineIsKeptAndTakenAsTyped) {
  PtyOptions options;
  options.typedBeforeStart = "12";
  PtyHarness pty(options);
  ASSERT_TRUE(pty.waitFor([&] { return pty.rowText(menuPromptRow) == "              ? 12"; }))
      << pty.screenDump();
  pty.sendBytes("\n3");
  ASSERT_TRUE(pty.waitFor([&] { return pty.rowText(menuPromptRow) == "              ? 123"; }))
      << pty.screenDump();
  EXPECT_FALSE(showsAnAnswer(pty)) << pty.screenDump();
}

}  // namespace
}  // namespace quorvath::testing
