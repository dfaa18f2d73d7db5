// The real program with both standard streams redirected, converting from AD&D to SAGA: the
// text it writes, the record file it leaves in its working directory and its exit status.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/conversions/worked_examples.h"
#include "support/runs/redirected_run.h"
#include "support/screens/written_screen.h"

namespace quorvath::testing {
namespace {

// Each run gets a temporary directory of its own and its whole input at once, so the script must
// hold an answer for every read the program reaches. The worked example covers the answers from
// the menu up to the results; the tests append the closing answer and whatever follows it.
// Expected output is built from the same screen descriptions the terminal tests use, joined in the
// order input, wait, results.
const std::string workedExample = redirectedInput(adndToSagaFromTheMenu());

// With the output redirected the typed answers are not echoed: each read shows its "? " only.
const std::string inputScreen = redirectedText(adndToSagaInputScreen());
const std::string waitScreen = redirectedText(conversionWaitScreen());

// Fields left out of the argument keep the worked example's values, so a test names only what its
// changed answers alter.
std::string resultsScreen(const AdndToSagaShown& shown) {
  return redirectedText(adndToSagaResultsScreen(shown));
}

TEST(AdndToSagaEndToEnd, WorkedExampleRecordsAndShowsItsValues) {
  TemporaryDirectory directory;
  const RunResult run = runRedirected(directory.path(), workedExample + "\r\n");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(directory.read("MonStat2.DAT"), adndToSagaRecord);
  // An empty closing answer ends the program at once: nothing follows the results.
  EXPECT_EQ(afterTitle(run.output), inputScreen + waitScreen + resultsScreen({}));
}

TEST(AdndToSagaEndToEnd, NegativeDefenseFollowsTheLabelsMinusSign) {
  TemporaryDirectory directory;
  const RunResult run = runRedirected(
      directory.path(), redirectedInput(adndToSagaFromTheMenu({.armorClass = "15"})) + "\r\n");
  EXPECT_EQ(run.exitStatus, 0);
  // The record keeps the armor class as typed, 15, while the screen shows the converted -2.
  EXPECT_EQ(directory.read("MonStat2.DAT"), "12,4,10,9,8,15\r\n");
  EXPECT_EQ(afterTitle(run.output), inputScreen + waitScreen + resultsScreen({.defense = "-2"}));
}

TEST(AdndToSagaEndToEnd, AStraySorceryAnswerKeepsThePreviousSpellPoints) {
  TemporaryDirectory directory;
  // Again, with Intelligence 16 (Intellect 8) and "maybe" at the Sorcery question.
  const RunResult run = runRedirected(
      directory.path(),
      workedExample + "Y\r\n" +
          redirectedInput(adndToSagaAnswers({.intelligence = "16", .sorcery = "maybe"})) + "\r\n");
  EXPECT_EQ(run.exitStatus, 0);
  // The exact match also shows that the second conversion replaces the first record instead of
  // adding a line. The third field is the typed Intelligence 16, not the Intellect 8 made from it.
  EXPECT_EQ(directory.read("MonStat2.DAT"), "12,4,16,9,8,5\r\n");
  // Only the Intellect changes: the spell points stay at 25, the square of the first run's
  // Intellect 5, where storing the new square would show 64.
  EXPECT_EQ(afterTitle(run.output), inputScreen + waitScreen + resultsScreen({}) + inputScreen +
                                        waitScreen + resultsScreen({.intellect = "8"}));
}

TEST(AdndToSagaEndToEnd, NoLeadsToTheProgramChoicePrompt) {
  TemporaryDirectory directory;
  // At the program-choice prompt a stray answer starts this conversion again; Ctrl-C ends it.
  const RunResult run = runRedirected(directory.path(), workedExample + "N\r\nq\r\n\x03");
  EXPECT_EQ(run.exitStatus, 0);
  const std::string expected = inputScreen + waitScreen + resultsScreen({}) +
                               " \r\nWould you like to use another program? <Y/N>\r\n \r\n? \r\n" +
                               " \r\nPlease enter the monster's Maximum Movement Rating :\r\n? ";
  // Only the beginning is compared, because the text written for Ctrl-C follows the restarted
  // prompt.
  EXPECT_EQ(afterTitle(run.output).substr(0, expected.size()), expected);
}

TEST(AdndToSagaEndToEnd, StrayClosingAnswersEndWithoutTheFarewell) {
  // The whole word "yes" counts as a stray answer here, not as Y.
  for (const char* answer : {"", "yes", "q", "1"}) {
    SCOPED_TRACE(std::string("answer \"") + answer + "\"");
    TemporaryDirectory directory;
    const RunResult run = runRedirected(directory.path(), workedExample + answer + "\r\n");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_TRUE(run.output.ends_with(resultsScreen({})));
    EXPECT_EQ(run.output.find("Bye-bye!"), std::string::npos);
  }
}

TEST(AdndToSagaEndToEnd, OverflowAfterTheIntelligenceStopsBeforeTheRecord) {
  TemporaryDirectory directory;
  // 3000000000 is above 2147483647, the largest signed 32-bit value. No later answers are
  // supplied, since the program must stop at this one.
  const RunResult run = runRedirected(directory.path(), "2\r\n12\r\n4\r\n1\r\n3000000000\r\n");
  EXPECT_EQ(run.exitStatus, 255);
  EXPECT_FALSE(std::filesystem::exists(directory.path() / "MonStat2.DAT"));
  const std::string screen = afterTitle(run.output);
  const std::string lastRead = "Please enter the monster's Maximum Intelligence Score :\r\n? \r\n";
  const auto read = screen.find(lastRead);
  // This has to be fatal: adding the length to npos would wrap around and cut the text at a
  // meaningless place.
  ASSERT_NE(read, std::string::npos);
  const std::string rest = screen.substr(read + lastRead.size());
  EXPECT_TRUE(rest.starts_with("\r\nOverflow in module QUORVATH at address ")) << rest;
  EXPECT_EQ(rest.find("Sorcery"), std::string::npos);
}

TEST(AdndToSagaEndToEnd, ARecordThatCannotBeCreatedStopsBeforeTheWait) {
  TemporaryDirectory directory;
  // A directory holding the record's name makes creating the file fail without relying on
  // permissions, which would not stop root.
  std::filesystem::create_directory(directory.path() / "MonStat2.DAT");
  const RunResult run = runRedirected(directory.path(), workedExample + "\r\n");
  EXPECT_EQ(run.exitStatus, 255);
  // The error's own name is left open; only the common ending of the message is required.
  EXPECT_NE(run.output.find(" in module QUORVATH at address "), std::string::npos);
  EXPECT_EQ(run.output.find("Please hold"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(directory.path() / "MonStat2.DAT"));
}

}  // namespace
}  // namespace quorvath::testing
