#pragma once
// What gives an xterm back at the end, part by part, for tests that count them in the bytes the
// program wrote: every restore sends each part once.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvath::testing {

inline constexpr std::string_view showCursorPart = "\x1b[?25h";
inline constexpr std::string_view altKeyModeOffPart = "\x1b[?1036l";

// The screen's parts: the end of a synchronized update, the colours, the scroll region,
// autowrap, the cursor's shape and the cursor shown; then the session's, the Alt-key mode.
inline constexpr std::string_view restoreParts[] = {
    "\x1b[?2026l", "\x1b[0m", "\x1b[r", "\x1b[?7h", "\x1b[0 q", showCursorPart, altKeyModeOffPart,
};

// The kitty keyboard protocol's flag, pushed only where the terminal answers for it: its pop is
// one more part of that terminal's restore.
inline constexpr std::string_view keyboardFlagsPushPart = "\x1b[>1u";
inline constexpr std::string_view keyboardFlagsPopPart = "\x1b[<u";

std::size_t occurrences(std::string_view text, std::string_view part);

// ESC and the other control bytes spelled out, for failure messages.
std::string printable(std::string_view bytes);

// Each part of the restore exactly once in `bytes`; with the keyboard flags, their pop too.
::testing::AssertionResult holdsEachRestorePartOnce(std::string_view bytes,
                                                    bool keyboardFlags = false);

}  // namespace quorvath::testing
