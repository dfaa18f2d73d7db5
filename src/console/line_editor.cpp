/*
 * Turns each key into an edit of one line and a report of what changed. A key is looked up as an
 * action: characters gather in the pending run, while any other action first enters that run and
 * then calls the handler found by the action's number. The handlers share one State and keep its
 * cursor between 0 and the line's length. What the caller must draw, ring or act on goes into the
 * EditOutcome, which gathers the effects of the run and of the key behind it.
 */
#include "console/line_editor.h"

#include <algorithm>
#include <array>

namespace quorvath::console {

namespace {

using A = EditAction;
using X = ExtendedKey;
using State = LineEditor::State;

struct ControlRule {
  std::uint8_t code;
  EditAction action;
};

// Control characters typed with Ctrl act as the PC keys of the same function.
constexpr ControlRule controlRules[] = {
    {0, A::Beep},  // NUL is the PC's "no character" mark, not a character
    {1, A::EnterCharacter},
    {2, A::WordLeft},
    {3, A::Break},
    {4, A::EnterCharacter},
    {5, A::EraseToEnd},
    {6, A::WordRight},
    {7, A::Beep},
    {8, A::Backspace},
    {9, A::Tab},
    {10, A::Nothing},
    {11, A::Home},
    {12, A::Beep},
    {13, A::Accept},
    {14, A::End},
    {15, A::EnterCharacter},
    {16, A::EnterCharacter},
    {17, A::EnterCharacter},
    {18, A::SwitchInsert},
    {19, A::EnterCharacter},
    {20, A::SwitchKeyLine},
    {21, A::EraseLine},
    {22, A::EnterCharacter},
    {23, A::EnterCharacter},
    {24, A::EnterCharacter},
    {25, A::EnterCharacter},
    {26, A::EnterCharacter},
    {27, A::EraseLine},
    {28, A::Right},
    {29, A::Left},
    {30, A::Beep},
    {31, A::Beep},
};

// actionFor uses the character code as the index, so a row out of place would give a key another
// key's action. Checking at compile time rules that out.
constexpr bool controlRulesInOrder() {
  for (std::size_t i = 0; i < std::size(controlRules); ++i) {
    if (controlRules[i].code != i) return false;
  }
  return std::size(controlRules) == 32;
}
static_assert(controlRulesInOrder(), "one rule for each of the codes 0 to 31, in order");

struct ExtendedRule {
  ExtendedKey key;
  EditAction action;
};

// Keys without a character that are not listed here beep.
constexpr ExtendedRule extendedRules[] = {
    {X::Left, A::Left},
    {X::Right, A::Right},
    {X::CtrlLeft, A::WordLeft},
    {X::CtrlRight, A::WordRight},
    {X::Home, A::Home},
    {X::End, A::End},
    {X::CtrlEnd, A::EraseToEnd},
    {X::CtrlBreak, A::Break},
    {X::Insert, A::SwitchInsert},
    {X::Delete, A::Delete},
    {X::F1, A::Ignore},
    {X::F2, A::Ignore},
    {X::F3, A::Ignore},
    {X::F4, A::Ignore},
    {X::F5, A::Ignore},
    {X::F6, A::Ignore},
    {X::F7, A::Ignore},
    {X::F8, A::Ignore},
    {X::F9, A::Ignore},
    {X::F10, A::Ignore},
    {X::F11, A::Ignore},
    {X::F12, A::Ignore},
    // Handled by line input before the editor sees a key; harmless if one gets through.
    {X::Pause, A::Ignore},
    {X::CtrlPrintScreen, A::Ignore},
};

// Holds as the table size only while Other has the highest value in ExtendedKey; a key above it
// would index past the end.
constexpr std::size_t extendedKeyCount = static_cast<std::size_t>(X::Other) + 1;

// The fill comes before the rules because a zeroed entry would mean Accept, the first EditAction.
constexpr auto extendedActions = [] {
  std::array<EditAction, extendedKeyCount> table{};
  table.fill(A::Beep);
  for (const ExtendedRule& rule : extendedRules)
    table[static_cast<std::size_t>(rule.key)] = rule.action;
  return table;
}();

bool isWordCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Keeps the lowest index when one key changes the line twice: a run entered at 5 followed by an
// erase from 3 redraws from 3.
void markChanged(EditOutcome& outcome, std::size_t from) {
  outcome.redrawFrom = std::min(outcome.redrawFrom.value_or(from), from);
}

// Typed characters, the blanks of Tab and the blank of Right at the end all enter here, each
// call as a whole: what would not fit within the limit is not entered at all.
void enterCharacters(State& s, std::string_view characters, EditOutcome& outcome) {
  if (characters.empty()) return;
  const std::size_t end = s.cursor + characters.size();
  // With 10 characters, the cursor at 8 and 4 to enter, insert mode gives 14 and overwriting gives
  // 12. Overwriting inside the line adds no length, so it still works in a full one.
  const std::size_t newLength =
      s.insertMode ? s.line.size() + characters.size() : std::max(s.line.size(), end);
  if (newLength > editLineLimit) {
    ++outcome.beeps;
    return;
  }
  if (s.insertMode) {
    s.line.insert(s.cursor, characters);
  } else {
    s.line.replace(s.cursor, std::min(characters.size(), s.line.size() - s.cursor), characters);
  }
  // Marked before the cursor moves, since the redraw starts at the first character entered.
  markChanged(outcome, s.cursor);
  s.cursor = end;
}

void enterRun(State& s, EditOutcome& outcome) {
  const std::string run = std::move(s.pending);
  // A moved-from string has an unspecified value, so it is emptied explicitly. A run that is then
  // refused is gone, not kept for another try.
  s.pending.clear();
  enterCharacters(s, run, outcome);
  // Measured before the editing key can shorten the line again: 10 characters, a run of 3 at the
  // end and then EraseLine leave a covered length of 13.
  outcome.coveredLength = std::max(outcome.coveredLength, s.line.size());
}

void accept(State&, EditOutcome& outcome) {
  outcome.event = EditEvent::Accepted;
}
void breakLine(State&, EditOutcome& outcome) {
  outcome.event = EditEvent::BreakPressed;
}

void left(State& s, EditOutcome&) {
  if (s.cursor > 0) --s.cursor;
}

void right(State& s, EditOutcome& outcome) {
  if (s.cursor < s.line.size()) {
    ++s.cursor;
  } else {
    enterCharacters(s, " ", outcome);
  }
}

// Skips separators first, then the word before them. In "ab, cd" the cursor goes from 6 to 4, then
// from 4 to 0.
void wordLeft(State& s, EditOutcome&) {
  while (s.cursor > 0 && !isWordCharacter(s.line[s.cursor - 1])) --s.cursor;
  while (s.cursor > 0 && isWordCharacter(s.line[s.cursor - 1])) --s.cursor;
}

// Stops at the start of the next word, or at the end of the line if there is none: in "ab, cd"
// from 0 to 4, then to 6.
void wordRight(State& s, EditOutcome&) {
  while (s.cursor < s.line.size() && isWordCharacter(s.line[s.cursor])) ++s.cursor;
  while (s.cursor < s.line.size() && !isWordCharacter(s.line[s.cursor])) ++s.cursor;
}

void home(State& s, EditOutcome&) {
  s.cursor = 0;
}
void end(State& s, EditOutcome&) {
  s.cursor = s.line.size();
}

void eraseToEnd(State& s, EditOutcome& outcome) {
  if (s.cursor == s.line.size()) return;
  s.line.resize(s.cursor);
  markChanged(outcome, s.cursor);
}

void eraseLine(State& s, EditOutcome& outcome) {
  // Must come before the clear, or the line would always look empty and its old cells would stay
  // on the screen.
  if (!s.line.empty()) markChanged(outcome, 0);
  s.line.clear();
  s.cursor = 0;
}

void nothing(State&, EditOutcome&) {}

// At index 0 there is nothing to the left, so the character under the cursor goes instead.
void backspace(State& s, EditOutcome& outcome) {
  if (s.line.empty()) return;
  if (s.cursor > 0) --s.cursor;
  s.line.erase(s.cursor, 1);
  markChanged(outcome, s.cursor);
}

void deleteCharacter(State& s, EditOutcome& outcome) {
  if (s.cursor == s.line.size()) return;
  s.line.erase(s.cursor, 1);
  markChanged(outcome, s.cursor);
}

// Moves to the next multiple of 8, a full 8 when already on one: 3 blanks from 5, 8 from 8. From
// index 248 on the stop would be 256, past the limit, so Tab only beeps.
void tab(State& s, EditOutcome& outcome) {
  enterCharacters(s, std::string(8 - s.cursor % 8, ' '), outcome);
}

void switchInsert(State& s, EditOutcome&) {
  s.insertMode = !s.insertMode;
}
void switchKeyLine(State&, EditOutcome& outcome) {
  outcome.event = EditEvent::KeyLineSwitched;
}
void beep(State&, EditOutcome& outcome) {
  ++outcome.beeps;
}

struct ActionRule {
  EditAction action;
  bool endsInsertMode;
  void (*act)(State&, EditOutcome&);
};

constexpr ActionRule actionRules[] = {
    {A::Accept, true, accept},
    {A::Break, true, breakLine},
    {A::Left, true, left},
    {A::Right, true, right},
    {A::WordLeft, true, wordLeft},
    {A::WordRight, true, wordRight},
    {A::Home, true, home},
    {A::End, true, end},
    {A::EraseToEnd, true, eraseToEnd},
    {A::EraseLine, true, eraseLine},
    {A::Nothing, true, nothing},
    {A::Backspace, false, backspace},
    {A::Delete, false, deleteCharacter},
    {A::Tab, false, tab},
    {A::SwitchInsert, false, switchInsert},
    {A::SwitchKeyLine, false, switchKeyLine},
    {A::Ignore, false, nothing},
    {A::Beep, false, beep},
};

// press picks the rule by the action's number. EnterCharacter has no rule and must stay last in
// EditAction, so that the table's size equals its value.
constexpr bool rulesFollowTheActions() {
  for (std::size_t i = 0; i < std::size(actionRules); ++i) {
    if (static_cast<std::size_t>(actionRules[i].action) != i) return false;
  }
  return std::size(actionRules) == static_cast<std::size_t>(A::EnterCharacter);
}
static_assert(rulesFollowTheActions(), "one rule per action, in the order of EditAction");

}  // namespace

EditAction actionFor(Key key) {
  if (!key.isCharacter()) return extendedActions[static_cast<std::size_t>(key.extendedKey())];
  if (key.code() < std::size(controlRules)) return controlRules[key.code()].action;
  return A::EnterCharacter;  // 32 to 255, Ctrl-Backspace (127) included
}

LineEditor::LineEditor(LinePlace start) {
  state_.start = start;
}

EditOutcome LineEditor::enterPendingRun() {
  EditOutcome outcome;
  outcome.coveredLength = state_.line.size();
  enterRun(state_, outcome);
  return outcome;
}

EditOutcome LineEditor::press(Key key, bool moreKeysWaiting) {
  EditOutcome outcome;
  // The length before the key lets the view blank what an erase uncovers: Backspace at the end of
  // 10 characters leaves 9 and a covered length of 10, so index 9 is written as a blank.
  outcome.coveredLength = state_.line.size();
  const EditAction action = actionFor(key);
  if (action == A::EnterCharacter) {
    state_.pending.push_back(static_cast<char>(key.code()));
    // While more keys wait, the outcome reports no change until the run is full: 40 characters
    // typed ahead go in as 16, 16 and 8.
    if (state_.pending.size() == pendingRunLimit || !moreKeysWaiting) {
      enterRun(state_, outcome);
    }
    return outcome;
  }
  // What was typed ahead goes in before the editing key acts, in the mode it was typed in.
  enterRun(state_, outcome);
  const ActionRule& rule = actionRules[static_cast<std::size_t>(action)];
  // Cleared after the run has gone in and before the action, so a run typed in insert mode is
  // still inserted.
  if (rule.endsInsertMode) state_.insertMode = false;
  rule.act(state_, outcome);
  // Tab, or Right at the end, may have made the line longer than it was after the run.
  outcome.coveredLength = std::max(outcome.coveredLength, state_.line.size());
  return outcome;
}

}  // namespace quorvath::console
