#pragma once
// The line editor's key cases of tests/keys/line_keys.txt (format in tests/keys/README.md), read
// into plain values for every host's tests: the keys to press, and what the read must show after
// them.

#include <cstddef>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/key.h"

namespace quorvath::testing {

// One press: a run of typed characters (code page 437 codes, 32 to 255) or one named key.
struct KeyPress {
  bool typed = false;
  std::string characters;  // when typed
  std::string keyName;     // otherwise, as the table names it: "Ctrl-Left", "F1", "Alt-x"
};

enum class CaseEnd : std::uint8_t { Waits, Accepts, Breaks };

struct KeyCase {
  std::string name;
  int sourceLine = 0;
  std::vector<KeyPress> presses;  // repeats written out
  CaseEnd then = CaseEnd::Waits;
  std::string line;                   // code page 437 codes
  std::optional<std::size_t> cursor;  // none unless the read still waits
  std::optional<bool> insertMode;
  int bells = 0;

  bool uses(std::string_view keyName) const;
};

// GoogleTest names a failing case by this.
inline void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << c.name << " (line_keys.txt line " << c.sourceLine << ")";
}

// A case or key name the table gets wrong, with the line it stands on.
class KeyCaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::vector<KeyCase> parseKeyCases(std::string_view text);
// The cases of tests/keys/line_keys.txt.
const std::vector<KeyCase>& lineKeyCases();

// The PC key a table name stands for, as line input receives it; none for a name the table
// does not know.
std::optional<console::Key> pcKeyNamed(std::string_view name);

// The read's place on the screen in every case: the title menu's prompt.
inline constexpr int keyCasePromptRow = 19;
inline constexpr int keyCasePromptColumn = 15;
struct CellPlace {
  int row;
  int column;
  bool operator==(const CellPlace&) const = default;
};
// The cell of a line index (the line starts behind "? ").
CellPlace keyCaseCell(std::size_t index);
// The last row a line can reach.
inline constexpr int keyCaseLastRow = 22;

}  // namespace quorvath::testing
