/*
 * Checks the colour tier chosen from the environment and the escape sequences that change one PC
 * text attribute into another. The sequences are tested in two ways: the emulator's cell is
 * compared with colourIn over all 256 attributes in three tiers, and exact bytes are compared for
 * chosen cases. A nullopt as the previous attribute stands for an unknown terminal state, so the
 * sequence must set everything.
 */
#include "terminal/colours.h"

#include <gtest/gtest.h>

#include <string>

#include "support/terminals/vterm_screen.h"
#include "terminal/escapes.h"
#include "tier_colour.h"

namespace quorvath::terminal {
namespace {

using testing::VtermColour;

TerminalEnvironment terminalEnvironment(std::string term, std::string colorTerm) {
  TerminalEnvironment env;
  env.term = std::move(term);
  env.colorTerm = std::move(colorTerm);
  return env;
}

// The mixed rows show which setting wins: linux stays at 16 colours even with truecolor, and "yes"
// does not count as true colour, so that row gets the 256 of its term.
TEST(Colours, TierFromWhatTheTerminalSaysAboutItself) {
  struct Case {
    const char* term;
    const char* colorTerm;
    ColourTier expected;
  };
  const Case cases[] = {
      {"xterm-256color", "truecolor", ColourTier::TrueColour},
      {"xterm", "24bit", ColourTier::TrueColour},
      {"xterm-256color", "", ColourTier::Indexed256},
      {"tmux-256color", "", ColourTier::Indexed256},
      {"screen-256color", "yes", ColourTier::Indexed256},
      {"xterm", "", ColourTier::Ansi16},
      {"screen", "", ColourTier::Ansi16},
      {"rxvt-unicode", "rxvt-xpm", ColourTier::Ansi16},
      {"", "", ColourTier::Ansi16},
      {"linux", "truecolor", ColourTier::Ansi16},
      {"linux-16color", "", ColourTier::Ansi16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.term) + " / " + c.colorTerm);
    EXPECT_EQ(colourTierFor(terminalEnvironment(c.term, c.colorTerm)), c.expected);
  }
}

// Bits 0-3 are the foreground, 4-6 the background and 7 blinking: 0x8C is foreground 12 on
// background 0, blinking. The caller must have written the X in the top left cell.
void expectCellShows(const testing::VtermScreen& terminal, std::uint8_t attribute,
                     ColourTier tier) {
  const auto cell = terminal.cell(1, 1);
  EXPECT_EQ(cell.character, U'X');
  EXPECT_EQ(describe(cell.foreground), describe(colourIn(tier, attribute & 0x0F)));
  EXPECT_EQ(describe(cell.background), describe(colourIn(tier, (attribute >> 4) & 7)));
  EXPECT_EQ(cell.blink, (attribute & 0x80) != 0);
  EXPECT_FALSE(cell.bold);  // brightness is never bold
  EXPECT_FALSE(cell.reverse);
}

TEST(Colours, EveryAttributeInEveryTierFromAnUnknownState) {
  for (ColourTier tier : {ColourTier::TrueColour, ColourTier::Indexed256, ColourTier::Ansi16}) {
    testing::VtermScreen terminal(2, 4);
    // Leftovers of an earlier program that a fresh start must clear.
    terminal.feed("\x1b[1;4;7m");
    for (int attribute = 0; attribute < 256; ++attribute) {
      SCOPED_TRACE(::testing::Message() << "tier " << int(tier) << " attribute " << attribute);
      std::string bytes(escapes::cursorHome);
      appendAttributeChange(bytes, std::nullopt, static_cast<std::uint8_t>(attribute), tier);
      // Bold, underline and reverse after the X spoil the state again, so the next attribute
      // starts from leftovers too.
      terminal.feed(bytes + "X\x1b[1;4;7m");
      expectCellShows(terminal, static_cast<std::uint8_t>(attribute), tier);
    }
  }
}

TEST(Colours, ChangesBetweenAnyTwoAttributes) {
  for (ColourTier tier : {ColourTier::TrueColour, ColourTier::Indexed256, ColourTier::Ansi16}) {
    for (int from = 0; from < 256; ++from) {
      // One terminal serves all changes from this attribute, so it must be back in "from" before
      // the next one.
      testing::VtermScreen terminal(2, 4);
      std::string start;
      appendAttributeChange(start, std::nullopt, static_cast<std::uint8_t>(from), tier);
      terminal.feed(start);
      for (int to = 0; to < 256; ++to) {
        std::string change;
        appendAttributeChange(change, static_cast<std::uint8_t>(from),
                              static_cast<std::uint8_t>(to), tier);
        if (from == to) {
          EXPECT_EQ(change, "");
          continue;
        }
        // From "from", change, write, then change back with the same function.
        std::string back;
        appendAttributeChange(back, static_cast<std::uint8_t>(to), static_cast<std::uint8_t>(from),
                              tier);
        // The next pair starts from what back leaves, so a wrong way back can show up there.
        terminal.feed(std::string(escapes::cursorHome) + change + "X" + back);
        SCOPED_TRACE(::testing::Message() << "tier " << int(tier) << " " << from << " -> " << to);
        expectCellShows(terminal, static_cast<std::uint8_t>(to), tier);
        // Later pairs build on this terminal's state, so the first failure ends the test instead
        // of flooding the output.
        if (::testing::Test::HasFailure()) return;
      }
    }
  }
}

TEST(Colours, SixteenColourSequencesSwapThePcOrder) {
  struct Case {
    std::uint8_t attribute;
    std::string_view bytes;
  };
  // In PC numbers blue is 1 and red 4, in ANSI the reverse. For 0x64 the foreground 4 becomes 1
  // (31) and the background 6 becomes 3 (43); a bright foreground uses 9x, as 0x0E gives 93.
  const Case cases[] = {
      {0x07, "\x1b[0;37;40m"}, {0x01, "\x1b[0;34;40m"}, {0x06, "\x1b[0;33;40m"},
      {0x0E, "\x1b[0;93;40m"}, {0x1F, "\x1b[0;97;44m"}, {0x8C, "\x1b[0;5;91;40m"},
      {0x70, "\x1b[0;30;47m"}, {0x64, "\x1b[0;31;43m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.attribute));
    std::string bytes;
    appendAttributeChange(bytes, std::nullopt, c.attribute, ColourTier::Ansi16);
    EXPECT_EQ(bytes, c.bytes);
  }
  std::string brown;
  appendAttributeChange(brown, std::nullopt, 0x06, ColourTier::TrueColour);
  EXPECT_EQ(brown, "\x1b[0;38;2;170;85;0;48;2;0;0;0m");
  std::string onlyForeground;
  // Background 1 stays, so only the foreground is sent, without the leading 0 that would reset the
  // background.
  appendAttributeChange(onlyForeground, 0x17, 0x1E, ColourTier::Ansi16);
  EXPECT_EQ(onlyForeground, "\x1b[93m");
  std::string blinkOff;
  appendAttributeChange(blinkOff, 0x87, 0x07, ColourTier::Indexed256);
  EXPECT_EQ(blinkOff, "\x1b[25m");
}

}  // namespace
}  // namespace quorvath::terminal
