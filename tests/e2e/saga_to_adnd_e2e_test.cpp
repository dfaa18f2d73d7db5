// The real program with both standard streams redirected, converting from SAGA to AD&D: the
// text it writes, the record file it leaves in its working directory and its exit status.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/conversions/worked_examples.h"
#include "support/runs/redirected_run.h"
#include "support/screens/written_screen.h"

namespace quorvath::testing {
namespace {

// With the output redirected the typed answers are not echoed: each read shows its "? " only.
const std::string inputScreen = redirectedText(sagaToAdndInputScreen());

// The output has no wrapping, but the fit rule still counts its 80 columns: each pass's 81st
// character, and the results' first line after the last pass, start a new line.
const std::string waitScreen = redirectedText(conversionWaitScreen());

std::string resultsScreen(const SagaToAdndShown& shown) {
  return redirectedText(sagaToAdndResultsScreen(shown));
}

const std::string exampleInput = redirectedInput(sagaToAdndFromTheMenu());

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
  const RunResult run = runRedirected(work.path(), exampleInput + std::string(endAtProgramChoice));
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(work.read("MonStat.DAT"), sagaToAdndRecord);
  EXPECT_EQ(afterTitle(run.output),
            inputScreen + waitScreen + resultsScreen({}) + programChoiceBreak);
  EXPECT_EQ(occurrences(run.output, "Please hold while we convert statistics..."), 1u);
}

// The state lives for the whole run: a Defense rating without a row in the table shows and
// records the Armor Class of the conversion before it.
TEST(SagaToAdndRedirected, AnotherMonsterKeepsAnUnmatchedArmorClass) {
  TemporaryDirectory work;
  const RunResult run = runRedirected(
      work.path(), exampleInput + "y\r\n" + redirectedInput(sagaToAdndAnswers({.defense = "2.5"})) +
                       std::string(endAtProgramChoice));
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(work.read("MonStat.DAT"), sagaToAdndRecord);
  const std::string twoConversions = inputScreen + waitScreen + resultsScreen({}) + inputScreen +
                                     waitScreen + resultsScreen({.armorClass = "4"}) +
                                     programChoiceBreak;
  EXPECT_EQ(afterTitle(run.output), twoConversions);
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
  const RunResult run = runRedirected(work.path(), exampleInput + std::string(endAtProgramChoice));
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(work.read("MonStat.DAT"), sagaToAdndRecord);
}

}  // namespace
}  // namespace quorvath::testing
