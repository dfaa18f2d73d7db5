/*
 * Reads the table of key cases: rows of seven fields split at '|', each turned into a KeyCase with
 * the keys pressed and the state expected afterwards. A row is first cut into fields, then the
 * keys and line fields are cut into tokens, and each field is checked as it is converted. The
 * first mistake throws a KeyCaseError naming the row, so a caller gets the whole list or none of
 * it. The file's cases are parsed once and shared, and the same key names serve the parser and
 * callers that need the key itself.
 */
#include "support/keys/key_cases.h"

#include <array>
#include <cctype>
#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

namespace quorvath::testing {

namespace {

using console::ExtendedKey;
using console::Key;

// Pairs a name as the case table spells it with the key it stands for.
struct NamedPcKey {
  std::string_view name;
  Key key;
};

// Names are compared exactly, upper and lower case included. Two names may give the same key:
// "Esc" and "Ctrl-[" are both character 27. Ctrl and Alt with a letter are not listed, as
// pcKeyNamed works them out.
constexpr NamedPcKey namedKeys[] = {
    {"Enter", Key::character(13)},
    {"Esc", Key::character(27)},
    {"Tab", Key::character(9)},
    {"Backspace", Key::character(8)},
    {"Ctrl-Backspace", Key::character(127)},
    {"Ctrl-Enter", Key::character(10)},
    {"Shift-Tab", Key::extended(ExtendedKey::ShiftTab)},
    {"Left", Key::extended(ExtendedKey::Left)},
    {"Right", Key::extended(ExtendedKey::Right)},
    {"Up", Key::extended(ExtendedKey::Up)},
    {"Down", Key::extended(ExtendedKey::Down)},
    {"Home", Key::extended(ExtendedKey::Home)},
    {"End", Key::extended(ExtendedKey::End)},
    {"PgUp", Key::extended(ExtendedKey::PageUp)},
    {"PgDn", Key::extended(ExtendedKey::PageDown)},
    {"Ins", Key::extended(ExtendedKey::Insert)},
    {"Del", Key::extended(ExtendedKey::Delete)},
    {"Ctrl-Left", Key::extended(ExtendedKey::CtrlLeft)},
    {"Ctrl-Right", Key::extended(ExtendedKey::CtrlRight)},
    {"Ctrl-Home", Key::extended(ExtendedKey::CtrlHome)},
    {"Ctrl-End", Key::extended(ExtendedKey::CtrlEnd)},
    {"Ctrl-PgUp", Key::extended(ExtendedKey::CtrlPageUp)},
    {"Ctrl-PgDn", Key::extended(ExtendedKey::CtrlPageDown)},
    {"F1", Key::extended(ExtendedKey::F1)},
    {"F2", Key::extended(ExtendedKey::F2)},
    {"F3", Key::extended(ExtendedKey::F3)},
    {"F4", Key::extended(ExtendedKey::F4)},
    {"F5", Key::extended(ExtendedKey::F5)},
    {"F6", Key::extended(ExtendedKey::F6)},
    {"F7", Key::extended(ExtendedKey::F7)},
    {"F8", Key::extended(ExtendedKey::F8)},
    {"F9", Key::extended(ExtendedKey::F9)},
    {"F10", Key::extended(ExtendedKey::F10)},
    {"F11", Key::extended(ExtendedKey::F11)},
    {"F12", Key::extended(ExtendedKey::F12)},
    {"Alt-Left", Key::extended(ExtendedKey::Other)},
    {"Ctrl-Break", Key::extended(ExtendedKey::CtrlBreak)},
    {"Pause", Key::extended(ExtendedKey::Pause)},
    {"Ctrl-PrtSc", Key::extended(ExtendedKey::CtrlPrintScreen)},
    {"Ctrl-[", Key::character(27)},
    {"Ctrl-\\", Key::character(28)},
    {"Ctrl-]", Key::character(29)},
    {"Ctrl-^", Key::character(30)},
    {"Ctrl-_", Key::character(31)},
};

// Being noreturn lets endOf and modeOf finish on a call to it without returning a value.
[[noreturn]] void fail(int line, const std::string& what) {
  throw KeyCaseError("line_keys.txt line " + std::to_string(line) + ": " + what);
}

// The fields of a case line, split at every '|' outside a quoted text.
std::vector<std::string> fieldsOf(std::string_view text, int line) {
  // Starts with one empty field, so a row with six separators gives seven fields, empty ones
  // included.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (!quoted && c == '|') {
      fields.emplace_back();
      continue;
    }
    fields.back() += c;
    if (c == '"') {
      quoted = !quoted;
    } else if (quoted && c == '\\' && i + 1 < text.size()) {
      // Takes the character behind a backslash along unseen, so that an escaped quote does not
      // close the text. The escapes themselves are left for textCodes.
      fields.back() += text[++i];
    }
  }
  if (quoted) fail(line, "a text is not closed");
  // Blanks around a field are dropped, but those inside quotes stay, since the quotes are still
  // part of the field here.
  for (std::string& field : fields) {
    const auto first = field.find_first_not_of(' ');
    field = first == std::string::npos
                ? ""
                : field.substr(first, field.find_last_not_of(' ') + 1 - first);
  }
  return fields;
}

// The value of the digit in either case, 11 for 'B', or -1 when it is not a hexadecimal digit.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
  return -1;
}

// The codes of a quoted text, from just behind its opening quote; `at` ends behind the closing
// one.
std::string textCodes(std::string_view field, std::size_t& at, int line) {
  std::string codes;
  for (;;) {
    if (at >= field.size()) fail(line, "a text is not closed");
    const char c = field[at++];
    if (c == '"') return codes;
    if (c != '\\') {
      // Bytes above 126 are refused whether char is signed or not: they come out either below 32
      // or above 126. Such codes are written as \x escapes.
      if (c < 32 || c > 126) fail(line, "only printable ASCII stands for itself in a text");
      codes += c;
      continue;
    }
    if (at >= field.size()) fail(line, "a text ends in a backslash");
    const char escaped = field[at++];
    if (escaped == '"' || escaped == '\\') {
      codes += escaped;
    } else if (escaped == 'x' && at + 2 <= field.size() && hexDigit(field[at]) >= 0 &&
               hexDigit(field[at + 1]) >= 0) {
      // "\x1b" gives 1 * 16 + 11 = 27.
      codes += static_cast<char>(hexDigit(field[at]) * 16 + hexDigit(field[at + 1]));
      at += 2;
    } else {
      fail(line, "unknown escape in a text");
    }
  }
}

// The count of a "*N" behind a token at `at`, 1 when there is none.
int repeatCount(std::string_view field, std::size_t& at, int line) {
  // Without a star the position stays where it was, for the caller to check what follows.
  if (at >= field.size() || field[at] != '*') return 1;
  ++at;
  const std::size_t start = at;
  while (at < field.size() && std::isdigit(static_cast<unsigned char>(field[at]))) ++at;
  int count = 0;
  const auto [end, error] = std::from_chars(field.data() + start, field.data() + at, count);
  // Refuses a star with no digits, a count of 0 and a count too large for an int.
  if (error != std::errc() || end == field.data() + start || count < 1) {
    fail(line, "a repeat needs a count of 1 or more");
  }
  return count;
}

// The tokens of a keys or line field, repeats written out.
std::vector<KeyPress> tokensOf(std::string_view field, int line) {
  std::vector<KeyPress> tokens;
  std::size_t at = 0;
  for (;;) {
    while (at < field.size() && field[at] == ' ') ++at;
    if (at == field.size()) return tokens;
    KeyPress token;
    if (field[at] == '"') {
      ++at;
      token.typed = true;
      token.characters = textCodes(field, at, line);
    } else {
      const std::size_t start = at;
      // A '*' ends a name unless it is the name's first character.
      while (at < field.size() && field[at] != ' ' && (field[at] != '*' || at == start)) ++at;
      token.keyName = std::string(field.substr(start, at - start));
    }
    const int count = repeatCount(field, at, line);
    // Catches tokens run together, such as a text directly followed by a key name.
    if (at < field.size() && field[at] != ' ') fail(line, "tokens must be separated by blanks");
    // A repeated text stays one press with longer text, while a repeated key becomes separate
    // presses: "ab"*2 gives one press of "abab", and Left*3 gives three of Left.
    if (token.typed) {
      std::string repeated;
      for (int i = 0; i < count; ++i) repeated += token.characters;
      token.characters = std::move(repeated);
      tokens.push_back(std::move(token));
    } else {
      for (int i = 0; i < count; ++i) tokens.push_back(token);
    }
  }
}

// Checks each key name against pcKeyNamed while the row number is still known, so a misspelt key
// is reported at its row.
std::vector<KeyPress> pressesOf(const std::string& field, int line) {
  std::vector<KeyPress> presses = tokensOf(field, line);
  if (presses.empty()) fail(line, "a case presses at least one key");
  for (const KeyPress& press : presses) {
    if (press.typed) {
      for (char c : press.characters) {
        // The cast keeps codes from 128 up from looking negative and being taken for control
        // characters.
        if (static_cast<unsigned char>(c) < 32) fail(line, "control characters are Ctrl keys");
      }
    } else if (!pcKeyNamed(press.keyName)) {
      fail(line, "unknown key " + press.keyName);
    }
  }
  return presses;
}

// Joins the texts into the expected line; an empty field means an empty line. Control codes
// written as escapes are accepted here, unlike in a typed press.
std::string lineOf(const std::string& field, int line) {
  std::string codes;
  for (const KeyPress& token : tokensOf(field, line)) {
    if (!token.typed) fail(line, "the line is made of texts only");
    codes += token.characters;
  }
  // Measured after repeats are written out, so "a"*256 is refused.
  if (codes.size() > 255) fail(line, "a line holds at most 255 characters");
  return codes;
}

CaseEnd endOf(const std::string& field, int line) {
  if (field == "waits") return CaseEnd::Waits;
  if (field == "accepts") return CaseEnd::Accepts;
  if (field == "breaks") return CaseEnd::Breaks;
  fail(line, "then is waits, accepts or breaks");
}

// When no number is wanted the field must be "-", which keeps a row from stating a cursor that
// would not be compared.
std::optional<std::size_t> numberOf(const std::string& field, int line, bool wanted) {
  if (!wanted) {
    if (field != "-") fail(line, "cursor and mode are - unless the read waits");
    return std::nullopt;
  }
  std::size_t value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // The whole field has to be digits: "12x" stops early, and a sign is refused because the value
  // is unsigned.
  if (error != std::errc() || end != field.data() + field.size() || field.empty()) {
    fail(line, "not a number: " + field);
  }
  return value;
}

// An empty result means the mode does not apply, which differs from false, the overwrite mode.
std::optional<bool> modeOf(const std::string& field, int line, bool wanted) {
  if (!wanted) {
    if (field != "-") fail(line, "cursor and mode are - unless the read waits");
    return std::nullopt;
  }
  if (field == "insert") return true;
  if (field == "overwrite") return false;
  fail(line, "mode is insert or overwrite");
}

bool validName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  }
  return true;
}

// A row such as: two-lefts | "abc" Left*2 | waits | "abc" | 1 | overwrite | 0 gives three presses,
// the line "abc", cursor 1, insertMode false and no bells.
KeyCase caseOf(std::string_view text, int line) {
  const std::vector<std::string> fields = fieldsOf(text, line);
  if (fields.size() != 7) fail(line, "a case has 7 fields");
  KeyCase c;
  c.sourceLine = line;
  c.name = fields[0];
  if (!validName(c.name)) fail(line, "a name is lower-case letters, digits and -");
  c.presses = pressesOf(fields[1], line);
  c.then = endOf(fields[2], line);
  c.line = lineOf(fields[3], line);
  // Read before the cursor and mode, because it decides whether those fields must hold values or
  // "-".
  const bool waits = c.then == CaseEnd::Waits;
  c.cursor = numberOf(fields[4], line, waits);
  c.insertMode = modeOf(fields[5], line, waits);
  // A number is demanded whatever the ending, so the optional holds a value here.
  c.bells = static_cast<int>(*numberOf(fields[6], line, true));
  // A cursor equal to the length is allowed: it stands just behind the last character.
  if (c.cursor && *c.cursor > c.line.size()) fail(line, "the cursor lies beyond the line");
  return c;
}

}  // namespace

// Compares names, not key codes: a case that presses "Ctrl-[" does not count as using "Esc". Typed
// text is not searched.
bool KeyCase::uses(std::string_view keyName) const {
  for (const KeyPress& press : presses) {
    if (!press.typed && press.keyName == keyName) return true;
  }
  return false;
}

std::optional<Key> pcKeyNamed(std::string_view name) {
  for (const NamedPcKey& entry : namedKeys) {
    if (entry.name == name) return entry.key;
  }
  // Capital letters only: Ctrl-A gives 1 and Ctrl-Z gives 26, so Ctrl-M is the same key as Enter,
  // 13.
  if (name.size() == 6 && name.starts_with("Ctrl-") && name[5] >= 'A' && name[5] <= 'Z') {
    return Key::character(static_cast<std::uint8_t>(name[5] - 'A' + 1));
  }
  // Small letters only, and the letter itself is lost: each gives the same Other key.
  if (name.size() == 5 && name.starts_with("Alt-") && name[4] >= 'a' && name[4] <= 'z') {
    return Key::extended(ExtendedKey::Other);
  }
  return std::nullopt;
}

std::vector<KeyCase> parseKeyCases(std::string_view text) {
  std::vector<KeyCase> cases;
  std::set<std::string, std::less<>> names;
  int line = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    // A last row without a line feed runs to the end of the text.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view row = text.substr(at, end - at);
    at = end + 1;
    // Counted before blank and '#' rows are skipped, so that messages give the row's place in the
    // file.
    ++line;
    // Lets a file with Windows line ends parse the same way.
    if (row.ends_with('\r')) row.remove_suffix(1);
    const auto first = row.find_first_not_of(' ');
    if (first == std::string_view::npos || row[first] == '#') continue;
    KeyCase c = caseOf(row, line);
    if (!names.insert(c.name).second) fail(line, "the name " + c.name + " is taken");
    cases.push_back(std::move(c));
  }
  return cases;
}

const std::vector<KeyCase>& lineKeyCases() {
  // Parsed at the first call and kept until the program ends, so the reference stays valid. If
  // reading or parsing throws, the next call tries again.
  static const std::vector<KeyCase> cases = [] {
    const std::string path = std::string(QUORVATH_KEYS_DIR) + "/line_keys.txt";
    std::ifstream in(path, std::ios::binary);
    if (!in) throw KeyCaseError("cannot read " + path);
    std::stringstream text;
    text << in.rdbuf();
    return parseKeyCases(text.str());
  }();
  return cases;
}

CellPlace keyCaseCell(std::size_t index) {
  // The offset is a column counted from 0, and the text starts two columns behind the prompt's.
  // With a prompt in column 1, index 0 gives offset 2 and column 3, index 77 gives column 80, and
  // index 78 wraps to column 1 of the next row.
  const std::size_t offset = static_cast<std::size_t>(keyCasePromptColumn + 1) + index;
  return CellPlace{keyCasePromptRow + static_cast<int>(offset / 80),
                   1 + static_cast<int>(offset % 80)};
}

}  // namespace quorvath::testing
