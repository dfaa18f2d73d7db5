// The line editor's key cases (tests/keys/line_keys.txt) as quorvath.exe meets them on Wine's
// console in a terminal: for each case the bytes a terminal sends for its keys, which Wine's
// console turns into key events, and the screen the read must show then. key_table.sh types
// this plan into a tmux pane. A case with a key that no byte sequence gives under Wine is
// skipped, with the reason (key_probe.sh shows each of them).
//
// The plan, one step a line:
//   start                the program afresh, at the title menu's read
//   case NAME            a case begins
//   skip NAME REASON     a case that cannot run here
//   send HEX...          bytes typed into the terminal
//   blank                wait until the line is erased (a lone Esc has been taken as Esc)
//   sync WHAT            wait until the case's last key has been taken: "shown" or "hidden"
//                        (one more Ctrl-T toggled the key line on row 25), "redo" (the line
//                        was refused and a new read waits), "break" (the program stopped)
//   row N TEXT           row N must read TEXT, blanks at its end dropped; the prompt's row from
//                        the line's first cell on
//   cursor ROW COLUMN    the cursor's cell
//   mode MODE            insert or overwrite, which the cursor's shape shows
//   bells N              the bells the case rings
//   end

#include <fcntl.h>
#include <io.h>

#include <array>
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/cp437.h"
#include "support/keys/key_cases.h"

namespace quorvath::testing {
namespace {

constexpr std::string_view esc = "1b";
constexpr std::string_view ctrlC = "03";

// Keys no terminal byte sequence brings through Wine's console as their key event.
const std::map<std::string_view, std::string_view> undeliverable = {
    {"Pause", "no terminal byte sequence stands for Pause"},
    {"Ctrl-Break", "no terminal byte sequence stands for Ctrl-Break"},
    {"Ctrl-PrtSc", "no terminal byte sequence stands for Ctrl-PrtSc"},
    {"Ctrl-Backspace",
     "a terminal sends Ctrl-Backspace as Ctrl-H (8) or as Backspace (127), and Wine's console "
     "gives its modifyOtherKeys form as a key event that names no key"},
    {"Ctrl-\\",
     "FS (28) is the terminal's quit signal, which Wine's console leaves on: it ends the "
     "program"},
    {"Ctrl-Z", "SUB (26) is the terminal's suspend character, which Wine's console swallows"},
    {"Alt-Left",
     "Wine's console reports Left without the flag of the separate arrow keys, so Alt-Left is "
     "Alt with keypad 4, a digit of a character code, which queues nothing"},
};

// The bytes of xterm's default encoding, the one Wine's console reads.
const std::map<std::string_view, std::string_view> sequences = {
    {"Enter", "0d"},
    {"Esc", "1b"},
    {"Tab", "09"},
    {"Shift-Tab", "1b 5b 5a"},
    {"Backspace", "7f"},
    // LF: Wine's console gives it as Enter with Ctrl, the key event of Ctrl-Enter.
    {"Ctrl-Enter", "0a"},
    {"Up", "1b 5b 41"},
    {"Down", "1b 5b 42"},
    {"Right", "1b 5b 43"},
    {"Left", "1b 5b 44"},
    {"Home", "1b 5b 48"},
    {"End", "1b 5b 46"},
    {"Ins", "1b 5b 32 7e"},
    {"Del", "1b 5b 33 7e"},
    {"PgUp", "1b 5b 35 7e"},
    {"PgDn", "1b 5b 36 7e"},
    {"Ctrl-Right", "1b 5b 31 3b 35 43"},
    {"Ctrl-Left", "1b 5b 31 3b 35 44"},
    {"Ctrl-Home", "1b 5b 31 3b 35 48"},
    {"Ctrl-End", "1b 5b 31 3b 35 46"},
    {"Ctrl-PgUp", "1b 5b 35 3b 35 7e"},
    {"Ctrl-PgDn", "1b 5b 36 3b 35 7e"},
    {"F1", "1b 4f 50"},
    {"F2", "1b 4f 51"},
    {"F3", "1b 4f 52"},
    {"F4", "1b 4f 53"},
    {"F5", "1b 5b 31 35 7e"},
    {"F6", "1b 5b 31 37 7e"},
    {"F7", "1b 5b 31 38 7e"},
    {"F8", "1b 5b 31 39 7e"},
    {"F9", "1b 5b 32 30 7e"},
    {"F10", "1b 5b 32 31 7e"},
    {"F11", "1b 5b 32 33 7e"},
    {"F12", "1b 5b 32 34 7e"},
};

std::string hexOf(unsigned byte) {
  std::array<char, 4> text{};
  std::snprintf(text.data(), text.size(), "%02x", byte & 0xFFU);
  return text.data();
}

std::string utf8Of(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// The terminal's bytes for a named key: Ctrl with a letter or one of [ \ ] ^ _ is that
// character's control code; Alt with a letter is ESC and the letter.
std::optional<std::string> bytesOf(std::string_view name) {
  if (const auto known = sequences.find(name); known != sequences.end())
    return std::string(known->second);
  if (name.size() == 6 && name.starts_with("Ctrl-")) {
    const char c = name[5];
    if ((c >= 'A' && c <= 'Z') || (c >= '[' && c <= '_')) return hexOf(c & 0x1F);
  }
  if (name.size() == 5 && name.starts_with("Alt-") && name[4] >= 'a' && name[4] <= 'z')
    return std::string(esc) + " " + hexOf(static_cast<unsigned char>(name[4]));
  return std::nullopt;
}

// Characters as a user types them: the Unicode character code page 437 shows, in UTF-8.
std::string typedBytes(const std::string& codes) {
  std::string hex;
  for (const char code : codes) {
    for (const char byte : utf8Of(pc::cp437CodePoints.at(static_cast<unsigned char>(code))))
      hex += (hex.empty() ? "" : " ") + hexOf(static_cast<unsigned char>(byte));
  }
  return hex;
}

std::optional<std::string> skipReason(const KeyCase& c) {
  for (const KeyPress& press : c.presses) {
    if (press.typed) continue;
    if (const auto why = undeliverable.find(press.keyName); why != undeliverable.end())
      return std::string(press.keyName) + ": " + std::string(why->second);
    if (!bytesOf(press.keyName)) return "no bytes known for " + press.keyName;
  }
  return std::nullopt;
}

std::string glyphs(const std::string& codes) {
  std::string text;
  for (const char code : codes)
    text += utf8Of(pc::cp437CodePoints.at(static_cast<unsigned char>(code)));
  return text;
}

// Rows 19 to 22 as the line leaves them, each from its first cell the line can cover.
std::vector<std::string> rowsOf(const std::string& codes) {
  std::vector<std::string> rows(keyCaseLastRow - keyCasePromptRow + 1);
  for (std::size_t i = 0; i < codes.size(); ++i)
    rows.at(static_cast<std::size_t>(keyCaseCell(i).row - keyCasePromptRow)) += codes[i];
  std::vector<std::string> texts;
  for (std::string& row : rows) {
    while (!row.empty() && row.back() == ' ') row.pop_back();
    texts.push_back(glyphs(row));
  }
  return texts;
}

// The bytes to type, in as few sends as the terminal allows, and the key line's state.
class Typist {
 public:
  void add(const std::string& bytes) { pending_ += (pending_.empty() ? "" : " ") + bytes; }
  void flush() {
    if (!pending_.empty()) std::cout << "send " << pending_ << "\n";
    pending_.clear();
  }
  bool typing() const { return !pending_.empty(); }
  // One more Ctrl-T, and a wait until it has been taken: every key before it has been, then.
  void syncKeyLine() {
    add("14");
    flush();
    keyLineShown_ = !keyLineShown_;
    std::cout << "sync " << (keyLineShown_ ? "shown" : "hidden") << "\n";
  }

 private:
  std::string pending_;
  bool keyLineShown_ = false;
};

void typeKeys(Typist& typist, const KeyCase& c) {
  for (const KeyPress& press : c.presses) {
    if (press.typed) {
      typist.add(typedBytes(press.characters));
      continue;
    }
    const std::string bytes = *bytesOf(press.keyName);
    // The terminal's interrupt character throws away what the console has not read yet.
    if (bytes == ctrlC && typist.typing()) typist.syncKeyLine();
    typist.add(bytes);
    // Wine's console takes an ESC followed at once by a byte as Alt with that byte.
    if (bytes == esc) {
      typist.flush();
      std::cout << "blank\n";
    }
  }
}

void printWaiting(const KeyCase& c) {
  const std::vector<std::string> rows = rowsOf(c.line);
  for (std::size_t i = 0; i < rows.size(); ++i)
    std::cout << "row " << keyCasePromptRow + static_cast<int>(i) << " " << rows[i] << "\n";
  const CellPlace cursor = keyCaseCell(*c.cursor);
  std::cout << "cursor " << cursor.row << " " << cursor.column << "\n";
  std::cout << "mode " << (*c.insertMode ? "insert" : "overwrite") << "\n";
}

void printEnded(const KeyCase& c) {
  if (c.then == CaseEnd::Accepts) {
    std::cout << "sync redo\nrow 19 " << glyphs(c.line) << "\nrow 20 \nrow 21 Redo from start\n"
              << "row 22 ?\ncursor 22 3\nmode overwrite\n";
  } else {
    std::cout << "sync break\nrow 19 " << glyphs(c.line) << "*Break*\n"
              << "row 20 Hit any key to return to system\n";
  }
}

void printPlan(const std::vector<KeyCase>& cases) {
  // The cases that leave the read waiting share one program: Ctrl-U erases the line between
  // them (and ends insert mode), so each starts as a fresh read does. One that ends the read
  // has a program of its own.
  std::optional<Typist> shared;
  std::vector<const KeyCase*> ending;
  for (const KeyCase& c : cases) {
    if (const auto why = skipReason(c)) {
      std::cout << "skip " << c.name << " " << *why << "\n";
      continue;
    }
    if (c.then != CaseEnd::Waits) {
      ending.push_back(&c);
      continue;
    }
    std::cout << (shared ? "" : "start\n") << "case " << c.name << "\n";
    if (shared) {
      shared->add("15");
    } else {
      shared.emplace();
    }
    typeKeys(*shared, c);
    // Every case holds an even number of Ctrl-T, so the extra one toggles the key line.
    shared->syncKeyLine();
    printWaiting(c);
    std::cout << "bells " << c.bells << "\nend\n";
  }
  for (const KeyCase* c : ending) {
    std::cout << "start\ncase " << c->name << "\n";
    Typist typist;
    typeKeys(typist, *c);
    typist.flush();
    printEnded(*c);
    std::cout << "bells " << c->bells << "\nend\n";
  }
}

}  // namespace
}  // namespace quorvath::testing

int main() {
  _setmode(_fileno(stdout), _O_BINARY);
  try {
    quorvath::testing::printPlan(quorvath::testing::lineKeyCases());
  } catch (const quorvath::testing::KeyCaseError& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
  return 0;
}
