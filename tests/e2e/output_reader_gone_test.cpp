// The real binary writing into a pipe whose reader has gone, as in a pipeline cut short: the
// output ends there, the program goes on to its own end, and a terminal it reads keys from is
// given back as it was.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "support/conversions/worked_examples.h"
#include "support/runs/pty_harness.h"
#include "support/runs/pty_steps.h"
#include "support/runs/redirected_run.h"

namespace quorvath::testing {
namespace {

TEST(OutputReaderGone, TheProgramRunsToItsOwnEnd) {
  const struct {
    const char* name;
    std::string input;
    int exitStatus;
    std::string record;  // MonStat.DAT afterwards
  } cases[] = {
      {"Ctrl-C at the menu", "\x03", 0, ""},
      {"a whole conversion, then Ctrl-C", keysWithEnter(sagaToAdndFromTheMenu()) + "n\r\x03", 0,
       std::string(sagaToAdndRecord)},
      {"input that ends too early", "1\r", 255, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryDirectory work;
    const RunResult run = runRedirected(work.path(), c.input, OutputTo::PipeWithoutReader);
    EXPECT_EQ(run.exitStatus, c.exitStatus);
    EXPECT_EQ(work.read("MonStat.DAT"), c.record);
  }
}

TEST(OutputReaderGone, KeysFromTheTerminalGoOnAndTheTerminalIsGivenBack) {
  TemporaryDirectory work;
  const std::string fifo = (work.path() / "out").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  PtyOptions options = inDirectory(work);
  options.standardOutput = fifo;
  PtyHarness pty(options);
  // The program's open of its output waits for this reader; opened only now, it is the one
  // reader there is, so that closing it leaves none.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  ASSERT_TRUE(pty.waitFor([&] { return pty.inRawMode(); }));
  ::close(reader);
  // The refusal is written into the pipe nobody reads any more.
  pty.send("abc<enter>");
  pty.send("<c-c>");
  const auto status = pty.waitForExit();
  ASSERT_TRUE(status);
  EXPECT_TRUE(status->exited) << "ended by signal " << status->signal;
  EXPECT_EQ(status->code, 0);
  EXPECT_TRUE(pty.modesRestored());
}

}  // namespace
}  // namespace quorvath::testing
