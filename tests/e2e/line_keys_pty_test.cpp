// The shared table of line editor key cases (tests/keys/line_keys.txt) through the real binary in
// a pseudo-terminal read back by libvterm, each key in the bytes a real terminal sends for it:
// xterm's default and the kitty keyboard protocol (the program pushes its flag where the
// terminal answers for it) run every case; xterm's modifyOtherKeys, rxvt and the Linux console
// run the cases in which one of their keys differs from xterm's. A case with a key the encoding
// cannot send is skipped by name, with the reason.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "pc/cp437.h"
#include "support/keys/key_cases.h"
#include "support/runs/pty_harness.h"
#include "support/runs/pty_steps.h"
#include "support/terminals/key_encodings.h"
#include "support/terminals/restore_parts.h"
#include "support/terminals/vterm_screen.h"

namespace quorvath::testing {
namespace {

using std::chrono::milliseconds;

struct PtyKeyCase {
  KeyCase keys;
  KeyEncoding encoding;
};

void PrintTo(const PtyKeyCase& c, std::ostream* out) {
  *out << encodingName(c.encoding) << " ";
  PrintTo(c.keys, out);
}

bool sameAsXterm(KeyEncoding encoding, const KeyCase& c) {
  for (const KeyPress& press : c.presses) {
    if (press.typed) continue;
    if (encodeKey(encoding, press.keyName).bytes !=
        encodeKey(KeyEncoding::Xterm, press.keyName).bytes) {
      return false;
    }
  }
  return true;
}

std::vector<PtyKeyCase> casesToRun() {
  std::vector<PtyKeyCase> cases;
  std::vector<KeyCase> table;
  try {
    table = lineKeyCases();
  } catch (const KeyCaseError&) {
    return cases;  // the in-process suite says why
  }
  for (KeyEncoding encoding : keyEncodings) {
    const bool everyCase = encoding == KeyEncoding::Xterm || encoding == KeyEncoding::Kitty;
    for (const KeyCase& c : table) {
      if (everyCase || !sameAsXterm(encoding, c)) cases.push_back({c, encoding});
    }
  }
  return cases;
}

PtyOptions optionsFor(KeyEncoding encoding) {
  PtyOptions options;
  if (encoding == KeyEncoding::Kitty) options.answers = PtyOptions::Answers::WithKittyProtocol;
  if (encoding == KeyEncoding::LinuxConsole) {
    options.environment = {"TERM=linux", "LANG=C.UTF-8", "PATH=/usr/bin:/bin"};
  }
  return options;
}

std::string glyph(char code) {
  std::string text;
  appendUtf8(text, pc::cp437CodePoints[static_cast<std::uint8_t>(code)]);
  return text;
}

// What the cells from index `from` on show, against what they should, up to the end of `lastRow`
// (blanks beyond `expected`); empty when they agree.
std::string cellsDiffer(const PtyHarness& pty, std::string_view expected, int lastRow) {
  for (std::size_t i = 0;; ++i) {
    const CellPlace place = keyCaseCell(i);
    if (place.row > lastRow) return "";
    const std::string want = i < expected.size() ? glyph(expected[i]) : " ";
    const std::string got = pty.cell(place.row, place.column).text;
    if (got != want) {
      return "index " + std::to_string(i) + " shows \"" + got + "\", not \"" + want + "\"";
    }
  }
}

// Insert mode from the cursor's shape: a block (the nearest to the PC's lower half), or on the
// Linux console its own cursor size, which libvterm does not know, read from the bytes.
bool insertShown(const PtyHarness& pty, KeyEncoding encoding) {
  if (encoding != KeyEncoding::LinuxConsole) return pty.cursor().shape == 1;
  const std::string output = pty.output();
  const std::size_t lowerHalf = output.rfind("\x1b[?4c");
  const std::size_t underline = output.rfind("\x1b[?2c");
  return lowerHalf != std::string::npos &&
         (underline == std::string::npos || lowerHalf > underline);
}

std::string waitingDiffers(const PtyHarness& pty, const KeyCase& c, KeyEncoding encoding) {
  if (std::string diff = cellsDiffer(pty, c.line, keyCaseLastRow); !diff.empty()) return diff;
  const PtyCursor cursor = pty.cursor();
  const CellPlace place = keyCaseCell(*c.cursor);
  if (!cursor.visible || cursor.row != place.row || cursor.column != place.column) {
    return "the cursor is not on index " + std::to_string(*c.cursor);
  }
  if (insertShown(pty, encoding) != *c.insertMode) return "the cursor shows the other mode";
  if (pty.bells() != c.bells) return std::to_string(pty.bells()) + " bells";
  return "";
}

std::string acceptedDiffers(const PtyHarness& pty, const KeyCase& c) {
  if (std::string diff = cellsDiffer(pty, c.line, keyCasePromptRow); !diff.empty()) return diff;
  if (!pty.rowText(20).empty() || pty.rowText(21) != "Redo from start" || pty.rowText(22) != "?") {
    return "no refusal below the line";
  }
  const PtyCursor cursor = pty.cursor();
  if (!cursor.visible || cursor.row != 22 || cursor.column != 3) return "no new read on row 22";
  if (pty.bells() != c.bells) return std::to_string(pty.bells()) + " bells";
  return "";
}

std::string brokenDiffers(const PtyHarness& pty, const KeyCase& c) {
  if (!pty.screenContains("Hit any key to return to system")) return "no stop";
  if (std::string diff = cellsDiffer(pty, c.line + "*Break*", keyCasePromptRow); !diff.empty()) {
    return diff;
  }
  if (pty.bells() != c.bells) return std::to_string(pty.bells()) + " bells";
  return "";
}

// A lone ESC is the Esc key only once the line has been quiet for the program's escape time
// (50 ms): the next bytes wait until the program has drawn what the keys did and then been quiet
// for twice that.
void sendAndLetEscapeBeDecided(PtyHarness& pty, const std::string& bytes) {
  constexpr milliseconds quietEnough{100};
  pty.sendBytes(bytes);
  std::size_t seen = pty.output().size();
  auto quietSince = std::chrono::steady_clock::now();
  pty.waitFor(
      [&] {
        const std::size_t now = pty.output().size();
        if (now != seen) {
          seen = now;
          quietSince = std::chrono::steady_clock::now();
        }
        return std::chrono::steady_clock::now() - quietSince >= quietEnough;
      },
      milliseconds(2000));
}

class LineKeysInPty : public ::testing::TestWithParam<PtyKeyCase> {};

TEST_P(LineKeysInPty, Case) {
  const KeyCase& c = GetParam().keys;
  const KeyEncoding encoding = GetParam().encoding;
  SCOPED_TRACE("line_keys.txt line " + std::to_string(c.sourceLine));
  std::vector<EncodedKey> keys;
  for (const KeyPress& press : c.presses) {
    if (press.typed) {
      keys.push_back(EncodedKey{encodeTyped(press.characters), "", false});
      continue;
    }
    EncodedKey key = encodeKey(encoding, press.keyName);
    if (!key.bytes) GTEST_SKIP() << c.name << ": " << press.keyName << ": " << key.reason;
    keys.push_back(std::move(key));
  }

  PtyHarness pty(optionsFor(encoding));
  ASSERT_TRUE(atMenuPrompt(pty));
  if (encoding == KeyEncoding::Kitty) {
    ASSERT_EQ(occurrences(pty.output(), keyboardFlagsPushPart), 1u) << "the flag is not on";
  }
  std::string bytes;
  for (const EncodedKey& key : keys) {
    bytes += *key.bytes;
    if (key.loneEscape) {
      sendAndLetEscapeBeDecided(pty, bytes);
      bytes.clear();
    }
  }
  std::string diff;
  switch (c.then) {
    case CaseEnd::Waits: {
      // One more Ctrl-T shows the key line once every key before it has been taken.
      bytes += *encodeKey(encoding, "Ctrl-T").bytes;
      pty.sendBytes(bytes);
      const auto settled = [&] {
        diff = pty.rowText(25).empty() ? "the key line never showed"
                                       : waitingDiffers(pty, c, encoding);
        return diff.empty();
      };
      EXPECT_TRUE(pty.waitFor(settled, milliseconds(3000))) << diff << "\n" << pty.screenDump();
      break;
    }
    case CaseEnd::Accepts: {
      pty.sendBytes(bytes);
      const auto settled = [&] { return (diff = acceptedDiffers(pty, c)).empty(); };
      EXPECT_TRUE(pty.waitFor(settled, milliseconds(3000))) << diff << "\n" << pty.screenDump();
      break;
    }
    case CaseEnd::Breaks: {
      pty.sendBytes(bytes);
      const auto settled = [&] { return (diff = brokenDiffers(pty, c)).empty(); };
      EXPECT_TRUE(pty.waitFor(settled, milliseconds(3000))) << diff << "\n" << pty.screenDump();
      const auto status = pressKeysUntilExit(pty);
      EXPECT_TRUE(status && status->exited && status->code == 0);
      break;
    }
  }
}

std::string testName(const ::testing::TestParamInfo<PtyKeyCase>& info) {
  std::string name = std::string(encodingName(info.param.encoding)) + "_" + info.param.keys.name;
  for (char& c : name) {
    if (c == '-') c = '_';
  }
  return name;
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LineKeysInPty);
INSTANTIATE_TEST_SUITE_P(Table, LineKeysInPty, ::testing::ValuesIn(casesToRun()), testName);

}  // namespace
}  // namespace quorvath::testing
