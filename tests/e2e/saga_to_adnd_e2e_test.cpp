// The real program with both standard streams redirected, converting from SAGA to AD&D: the
// text it writes, the record file it leaves in its working directory and its exit status.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/redirected_run.h"

namespace quorvath::testing {
namespace {

// Coordination 6, Physique 9, Intellect 5, Essence 7, Damage 4, Defense 3.
constexpr std::string_view exampleRatings = "6\r\n9\r\n5\r\n7\r\n4\r\n3\r\n";

// With the output redirected the typed answers are not echoed: each read shows its "? " only.
const std::string inputScreen =
    " \r\n"
    "Please enter the monster's Coordination Rating :\r\n? \r\n"
    "Please enter the monster's Physique Rating :\r\n? \r\n"
    "Please enter the monster's Intellect Rating :\r\n? \r\n"
    "Please enter the monster's Essence Rating :\r\n? \r\n"
    "Please enter the monster's Damage Rating (Number Only, no +) :\r\n? \r\n"
    "Please enter the monster's Defense Rating (Number Only, no -) :\r\n? \r\n"
    " \r\n";

// The output has no wrapping, but the fit rule still counts its 80 columns: each pass's 81st
// character, and the results' first line after the last pass, start a new line.
const std::string waitScreen = " \r\nPlease hold while we convert statistics...\r\n" +
                               std::string(80, '.') + "\r\n" + std::string(80, '.') + "\r\n" +
                               std::string(80, '.') + "\r\n" + std::string(80, ' ') + "\r\n";

std::string resultsScreen(std::string_view armorClass) {
  return " \r\n"
         "The monster's Maximum Movement Rating = 12 \r\n"
         " \r\n"
         "The monster's Hit Dice                = 3 \r\n"
         "The monster's Maximum Hit Points      = 24 \r\n"
         " \r\n"
         "The monster's Morale                  = 14 \r\n"
         " \r\n"
         "The monster's Maximum Damage is       = 8 \r\n"
         " \r\n"
         "The monster's Armor Class             = " +
         std::string(armorClass) +
         " \r\n"
         " \r\n"
         "The monster's Intelligence            = 10 \r\n"
         "The monster's Intelligence Rating is Avg (8-10)\r\n"
         " \r\n"
         "Would you like to convert another monster? <Y/N>\r\n"
         " \r\n"
         "? \r\n";
}

// Ctrl-C at the program-choice prompt ends the run there, before the farewell and its pauses.
constexpr std::string_view endAtProgramChoice = "n\r\n\x03";
const std::string programChoiceBreak =
    " \r\nWould you like to use another program? <Y/N>\r\n \r\n? *Break*";

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

TEST(SagaToAdndRedirected, TheExampleConversion) {
  TemporaryDirectory work;
  const RunResult run = runRedirected(
      work.path(), "1\r\n" + std::string(exampleRatings) + std::string(endAtProgramChoice));
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(work.read("MonStat.DAT"), "6,9,3,5,10,7,0,4\r\n");
  const std::string conversion = inputScreen + waitScreen + resultsScreen("4") + programChoiceBreak;
  EXPECT_TRUE(run.output.ends_with(conversion)) << run.output;
  EXPECT_EQ(occurrences(run.output, "Please hold while we convert statistics..."), 1u);
}

// The state lives for the whole run: a Defense rating without a row in the table shows and
// records the Armor Class of the conversion before it.
TEST(SagaToAdndRedirected, AnotherMonsterKeepsAnUnmatchedArmorClass) {
  TemporaryDirectory work;
  const RunResult run = runRedirected(work.path(), "1\r\n" + std::string(exampleRatings) +
                                                       "y\r\n6\r\n9\r\n5\r\n7\r\n4\r\n2.5\r\n" +
                                                       std::string(endAtProgramChoice));
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(work.read("MonStat.DAT"), "6,9,3,5,10,7,0,4\r\n");
  const std::string twoConversions = inputScreen + waitScreen + resultsScreen("4") + inputScreen +
                                     waitScreen + resultsScreen("4") + programChoiceBreak;
  EXPECT_TRUE(run.output.ends_with(twoConversions)) << run.output;
}

TEST(SagaToAdndRedirected, APhysiqueBeyondThe32BitRangeIsOverflow) {
  TemporaryDirectory work;
  const RunResult run = runRedirected(work.path(), "1\r\n6\r\n3000000000\r\n5\r\n");
  EXPECT_EQ(run.exitStatus, 255);
  EXPECT_FALSE(std::filesystem::exists(work.path() / "MonStat.DAT"));
  const std::string stopped =
      "Please enter the monster's Physique Rating :\r\n? \r\n"
      "\r\nOverflow in module QUORVATH at address ";
  const std::size_t at = run.output.find(stopped);
  ASSERT_NE(at, std::string::npos) << run.output;
  // The place is two groups of four upper-case hexadecimal digits, and the report is the end.
  const std::string rest = run.output.substr(at + stopped.size());
  ASSERT_EQ(rest.size(), 11u) << rest;
  EXPECT_EQ(rest[4], ':');
  EXPECT_EQ(rest.substr(9), "\r\n");
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 7, 8}) {
    EXPECT_NE(std::string_view("0123456789ABCDEF").find(rest[i]), std::string_view::npos) << rest;
  }
}

TEST(SagaToAdndRedirected, TheRecordReplacesAnOldFile) {
  TemporaryDirectory work;
  {
    std::ofstream old(work.path() / "MonStat.DAT", std::ios::binary);
    old << "a much longer old line that must not survive\r\nand a second one\r\n";
  }
  const RunResult run = runRedirected(
      work.path(), "1\r\n" + std::string(exampleRatings) + std::string(endAtProgramChoice));
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(work.read("MonStat.DAT"), "6,9,3,5,10,7,0,4\r\n");
}

}  // namespace
}  // namespace quorvath::testing
