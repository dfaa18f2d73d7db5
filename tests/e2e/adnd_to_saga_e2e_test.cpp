// The real program with both standard streams redirected, converting from AD&D to SAGA: the
// text it writes, the record file it leaves in its working directory and its exit status.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/redirected_run.h"

namespace quorvath::testing {
namespace {

// Menu choice 2, then Movement 12, Hit Dice 4, modifier 1, Intelligence 10, Sorcery y,
// Morale 9, Mysticism n, damage 8 and Armor Class 5.
constexpr std::string_view workedExample = "2\r\n12\r\n4\r\n1\r\n10\r\ny\r\n9\r\nn\r\n8\r\n5\r\n";

// With the output redirected the typed answers are not echoed: each read shows its "? " only.
const std::string inputScreen =
    " \r\n"
    "Please enter the monster's Maximum Movement Rating :\r\n? \r\n"
    "Please enter the monster's Hit Dice (no +/- modifiers) :\r\n? \r\n"
    "Please enter the HD modifier (if none, then enter 0) :\r\n? \r\n"
    "Please enter the monster's Maximum Intelligence Score :\r\n? \r\n"
    "Can the monster use Sorcery? <Y/N>\r\n? \r\n"
    "Please enter the monster's Maximum Morale Rating :\r\n? \r\n"
    "Can the monster use Mysticism? <Y/N>\r\n? \r\n"
    "Please enter the monster's maximum possible damage (not Special Attacks) :\r\n? \r\n"
    "Please enter the monster's Armor Class (Number Only, no -) :\r\n? \r\n"
    " \r\n";

const std::string waitScreen = " \r\nPlease hold while we convert statistics...\r\n" +
                               std::string(80, '.') + "\r\n" + std::string(80, '.') + "\r\n" +
                               std::string(80, '.') + "\r\n" + std::string(80, ' ') + "\r\n";

struct Results {
  std::string_view sorcery = "25";
  std::string_view defense = " 2";
};

std::string resultsScreen(const Results& results) {
  return " \r\n"
         "The monsters Coordination Rating     = 6 \r\n"
         " \r\n"
         "The monsters Physique Rating         = 13 \r\n"
         " \r\n"
         "The monsters Intellect Rating        = 5 \r\n"
         " \r\n"
         "The monsters Sorcery Spell Points    = " +
         std::string(results.sorcery) +
         " \r\n"
         " \r\n"
         "The monsters Essence Rating          = 4 \r\n"
         " \r\n"
         "The monsters Mysticism Spell Points  = 0 \r\n"
         " \r\n"
         "The monsters Damage Rating is        + 4 \r\n"
         " \r\n"
         "The monsters Total Damage per attack = 17 \r\n"
         " \r\n"
         "The monsters Defense Rating is       -" +
         std::string(results.defense) +
         " \r\n"
         " \r\n"
         "Would you like to convert another monster? <Y/N>\r\n"
         " \r\n"
         "? \r\n";
}

// Everything after the title screen: it ends with the menu's read and its line break.
std::string afterTitle(const std::string& output) {
  const std::string menuRead = "? \r\n";
  const auto menu = output.find("99) Get me outta here!");
  if (menu == std::string::npos) return "(no title screen)";
  const auto read = output.find(menuRead, menu);
  return read == std::string::npos ? "(no menu read)" : output.substr(read + menuRead.size());
}

TEST(AdndToSagaEndToEnd, WorkedExampleRecordsAndShowsItsValues) {
  TemporaryDirectory directory;
  const RunResult run = runRedirected(directory.path(), std::string(workedExample) + "\r\n");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(directory.read("MonStat2.DAT"), "12,4,10,9,8,5\r\n");
  // An empty closing answer ends the program at once: nothing follows the results.
  EXPECT_EQ(afterTitle(run.output), inputScreen + waitScreen + resultsScreen({}));
}

TEST(AdndToSagaEndToEnd, NegativeDefenseFollowsTheLabelsMinusSign) {
  TemporaryDirectory directory;
  const RunResult run =
      runRedirected(directory.path(), "2\r\n12\r\n4\r\n1\r\n10\r\ny\r\n9\r\nn\r\n8\r\n15\r\n\r\n");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(directory.read("MonStat2.DAT"), "12,4,10,9,8,15\r\n");
  EXPECT_EQ(afterTitle(run.output), inputScreen + waitScreen + resultsScreen({.defense = "-2"}));
}

TEST(AdndToSagaEndToEnd, AStraySorceryAnswerKeepsThePreviousSpellPoints) {
  TemporaryDirectory directory;
  // Again, with Intelligence 16 (Intellect 8) and "maybe" at the Sorcery question.
  const RunResult run = runRedirected(
      directory.path(),
      std::string(workedExample) + "Y\r\n12\r\n4\r\n1\r\n16\r\nmaybe\r\n9\r\nn\r\n8\r\n5\r\n\r\n");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(directory.read("MonStat2.DAT"), "12,4,16,9,8,5\r\n");
  std::string second = resultsScreen({});
  second.replace(second.find("Intellect Rating        = 5"), 27, "Intellect Rating        = 8");
  EXPECT_EQ(afterTitle(run.output),
            inputScreen + waitScreen + resultsScreen({}) + inputScreen + waitScreen + second);
}

TEST(AdndToSagaEndToEnd, NoLeadsToTheProgramChoicePrompt) {
  TemporaryDirectory directory;
  // At the program-choice prompt a stray answer starts this conversion again; Ctrl-C ends it.
  const RunResult run =
      runRedirected(directory.path(), std::string(workedExample) + "N\r\nq\r\n\x03");
  EXPECT_EQ(run.exitStatus, 0);
  const std::string expected = inputScreen + waitScreen + resultsScreen({}) +
                               " \r\nWould you like to use another program? <Y/N>\r\n \r\n? \r\n" +
                               " \r\nPlease enter the monster's Maximum Movement Rating :\r\n? ";
  EXPECT_EQ(afterTitle(run.output).substr(0, expected.size()), expected);
}

TEST(AdndToSagaEndToEnd, StrayClosingAnswersEndWithoutTheFarewell) {
  for (const char* answer : {"", "yes", "q", "1"}) {
    SCOPED_TRACE(std::string("answer \"") + answer + "\"");
    TemporaryDirectory directory;
    const RunResult run =
        runRedirected(directory.path(), std::string(workedExample) + answer + "\r\n");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_TRUE(run.output.ends_with(resultsScreen({})));
    EXPECT_EQ(run.output.find("Bye-bye!"), std::string::npos);
  }
}

TEST(AdndToSagaEndToEnd, OverflowAfterTheIntelligenceStopsBeforeTheRecord) {
  TemporaryDirectory directory;
  const RunResult run = runRedirected(directory.path(), "2\r\n12\r\n4\r\n1\r\n3000000000\r\n");
  EXPECT_EQ(run.exitStatus, 255);
  EXPECT_FALSE(std::filesystem::exists(directory.path() / "MonStat2.DAT"));
  const std::string screen = afterTitle(run.output);
  const std::string lastRead = "Please enter the monster's Maximum Intelligence Score :\r\n? \r\n";
  const auto read = screen.find(lastRead);
  ASSERT_NE(read, std::string::npos);
  const std::string rest = screen.substr(read + lastRead.size());
  EXPECT_TRUE(rest.starts_with("\r\nOverflow in module QUORVATH at address ")) << rest;
  EXPECT_EQ(rest.find("Sorcery"), std::string::npos);
}

TEST(AdndToSagaEndToEnd, ARecordThatCannotBeCreatedStopsBeforeTheWait) {
  TemporaryDirectory directory;
  std::filesystem::create_directory(directory.path() / "MonStat2.DAT");
  const RunResult run = runRedirected(directory.path(), std::string(workedExample) + "\r\n");
  EXPECT_EQ(run.exitStatus, 255);
  EXPECT_NE(run.output.find(" in module QUORVATH at address "), std::string::npos);
  EXPECT_EQ(run.output.find("Please hold"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(directory.path() / "MonStat2.DAT"));
}

}  // namespace
}  // namespace quorvath::testing
