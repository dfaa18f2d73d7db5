// The console taken over and given back: modes, palette, cursor and code pages.

#include "windows/console_session.h"

#include <algorithm>
#include <array>
#include <exception>

#include "console_test_handles.h"
#include "windows/console_cells.h"

namespace quorvath::windows {
namespace {

using ConsoleSessionTest = ConsoleHandles;

// Reads the sixteen colours as the console holds them now, in attribute order.
std::array<COLORREF, 16> paletteOf(HANDLE screen) {
  CONSOLE_SCREEN_BUFFER_INFOEX info{};
  // The call fails unless the structure's size is filled in first.
  info.cbSize = sizeof info;
  EXPECT_TRUE(GetConsoleScreenBufferInfoEx(screen, &info));
  std::array<COLORREF, 16> palette{};
  std::copy(std::begin(info.ColorTable), std::end(info.ColorTable), palette.begin());
  return palette;
}

DWORD modeOf(HANDLE handle) {
  DWORD mode = 0;
  EXPECT_TRUE(GetConsoleMode(handle, &mode));
  return mode;
}

TEST_F(ConsoleSessionTest, TakesTheConsoleAndGivesEverythingBack) {
  // Three flags the session is expected to clear, so getting this exact mode back shows that it
  // was restored and not merely left alone.
  const DWORD inputMode = ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT;
  ASSERT_TRUE(SetConsoleMode(input_, inputMode));
  const DWORD outputMode = modeOf(screen_);
  // The cursor starts out hidden, yet the check after the session wants it visible: a session's
  // end shows the cursor whatever its state was before.
  const CONSOLE_CURSOR_INFO hidden{25, FALSE};
  ASSERT_TRUE(SetConsoleCursorInfo(screen_, &hidden));
  const UINT inputCodePage = GetConsoleCP();
  const UINT outputCodePage = GetConsoleOutputCP();
  CONSOLE_SCREEN_BUFFER_INFO size{};
  ASSERT_TRUE(GetConsoleScreenBufferInfo(screen_, &size));
  {
    // The inner block ends the session, so the checks after it see what its destructor leaves
    // behind.
    ConsoleSession session(input_, screen_);
    // Keys as events, Ctrl-C among them.
    EXPECT_EQ(modeOf(input_) & (ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT),
              0U);
    EXPECT_NE(modeOf(input_) & ENABLE_WINDOW_INPUT, 0U);
    EXPECT_NE(modeOf(screen_) & ENABLE_PROCESSED_OUTPUT, 0U);
    EXPECT_EQ(GetConsoleCP(), 437U);
    EXPECT_EQ(GetConsoleOutputCP(), 437U);
  }
  EXPECT_EQ(modeOf(input_), inputMode);
  EXPECT_EQ(modeOf(screen_), outputMode);
  CONSOLE_CURSOR_INFO cursor{};
  ASSERT_TRUE(GetConsoleCursorInfo(screen_, &cursor));
  EXPECT_TRUE(cursor.bVisible);
  EXPECT_EQ(GetConsoleCP(), inputCodePage);
  EXPECT_EQ(GetConsoleOutputCP(), outputCodePage);
  // The palette set and given back left the window and buffer as they were.
  CONSOLE_SCREEN_BUFFER_INFO sizeAfter{};
  ASSERT_TRUE(GetConsoleScreenBufferInfo(screen_, &sizeAfter));
  EXPECT_EQ(sizeAfter.dwSize.X, size.dwSize.X);
  EXPECT_EQ(sizeAfter.dwSize.Y, size.dwSize.Y);
  // The console sets a palette through a call that also takes the window and buffer sizes. That
  // call is known to shrink the window by one if the edges just read are passed back unchanged.
  EXPECT_EQ(sizeAfter.srWindow.Right, size.srWindow.Right);
  EXPECT_EQ(sizeAfter.srWindow.Bottom, size.srWindow.Bottom);
}

TEST_F(ConsoleSessionTest, ThePaletteIsTheCgaOneWhileTakenAndThenAsBefore) {
  const std::array<COLORREF, 16> palette = paletteOf(screen_);
  // An all-black palette means there is nothing here to set and compare, so the test is skipped
  // rather than failed.
  if (std::all_of(palette.begin(), palette.end(), [](COLORREF c) { return c == 0; })) {
    GTEST_SKIP() << "this console keeps no palette of its own (Wine's on a terminal)";
  }
  {
    ConsoleSession session(input_, screen_);
    EXPECT_EQ(paletteOf(screen_), cgaPalette());
  }
  EXPECT_EQ(paletteOf(screen_), palette);
}

TEST_F(ConsoleSessionTest, AnEmergencyRestoreGivesTheConsoleBackOnce) {
  const DWORD inputMode = ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT;
  ASSERT_TRUE(SetConsoleMode(input_, inputMode));
  ConsoleSession session(input_, screen_);
  // Static, so it finds the active session without being given the object. The session itself is
  // still alive at this point.
  ConsoleSession::restoreNow();
  EXPECT_EQ(modeOf(input_), inputMode);
  // The session's own end then changes nothing that was set since.
  ASSERT_TRUE(SetConsoleMode(input_, ENABLE_PROCESSED_INPUT));
  // A second restore would bring back inputMode if the saved state were still in use; the mode set
  // just above must survive it.
  ConsoleSession::restoreNow();
  EXPECT_EQ(modeOf(input_), static_cast<DWORD>(ENABLE_PROCESSED_INPUT));
}

// A process of its own (sharing this console) takes the console and dies with it taken.
TEST_F(ConsoleSessionTest, ACrashOrTerminateGivesTheConsoleBack) {
  const DWORD inputMode = ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT;
  ASSERT_TRUE(SetConsoleMode(input_, inputMode));
  // On Windows a death test starts this program again and runs the test up to this statement in
  // the new process. The console's modes are shared, so the parent can check afterwards what the
  // child left. The empty pattern accepts any error output.
  EXPECT_DEATH(
      {
        ConsoleSession session(input_, screen_);
        RaiseException(EXCEPTION_ACCESS_VIOLATION, 0, 0, nullptr);
      },
      "");
  EXPECT_EQ(modeOf(input_), inputMode);
  // A direct std::terminate runs no destructors of local objects, so the mode cannot come back
  // through the session's ordinary end; it has to be restored on the way down.
  EXPECT_DEATH(
      {
        ConsoleSession session(input_, screen_);
        std::terminate();
      },
      "");
  EXPECT_EQ(modeOf(input_), inputMode);
}

}  // namespace
}  // namespace quorvath::windows
