#include "windows/console_session.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <exception>

#include "windows/console_cells.h"

namespace quorvath::windows {

namespace {

// The code page of the PC's characters: Alt with keypad digits composes in the input code page.
constexpr UINT pcCodePage = 437;

// One session per process; the crash and close paths reach it from anywhere.
struct Saved {
  HANDLE input = nullptr;
  HANDLE output = nullptr;
  DWORD inputMode = 0;
  DWORD outputMode = 0;
  UINT inputCodePage = 0;
  UINT outputCodePage = 0;
  CONSOLE_CURSOR_INFO cursor{25, TRUE};
  bool havePalette = false;
  std::array<COLORREF, 16> palette{};
};

Saved saved;
std::atomic<bool> taken{false};
LPTOP_LEVEL_EXCEPTION_FILTER previousFilter = nullptr;
std::terminate_handler previousTerminate = nullptr;

// SetConsoleScreenBufferInfoEx takes the window's right and bottom as one past the last
// column and row, unlike the Get call that fills the structure: without the correction the
// window shrinks by one at each call. Wine's console takes them as they are, and refuses the
// corrected window as too large, so it gets them unchanged.
bool setPalette(HANDLE output, const std::array<COLORREF, 16>& colours) {
  CONSOLE_SCREEN_BUFFER_INFOEX info{};
  info.cbSize = sizeof info;
  if (!GetConsoleScreenBufferInfoEx(output, &info)) return false;
  std::copy(colours.begin(), colours.end(), std::begin(info.ColorTable));
  CONSOLE_SCREEN_BUFFER_INFOEX corrected = info;
  ++corrected.srWindow.Right;
  ++corrected.srWindow.Bottom;
  return SetConsoleScreenBufferInfoEx(output, &corrected) != 0 ||
         SetConsoleScreenBufferInfoEx(output, &info) != 0;
}

void takeInput(HANDLE input) {
  if (!GetConsoleMode(input, &saved.inputMode)) return;
  saved.input = input;
  // Keys as events, Ctrl-C among them (processed input off), no line editing or echo, resizes
  // reported, and no quick-edit selection that would hold the program while the mouse marks.
  SetConsoleMode(input, ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS);
}

void takeOutput(HANDLE output) {
  if (!GetConsoleMode(output, &saved.outputMode)) return;
  saved.output = output;
  // The bell goes out as a character, which processed output sounds instead of showing.
  SetConsoleMode(output, saved.outputMode | ENABLE_PROCESSED_OUTPUT);
  GetConsoleCursorInfo(output, &saved.cursor);
  CONSOLE_SCREEN_BUFFER_INFOEX info{};
  info.cbSize = sizeof info;
  if (!GetConsoleScreenBufferInfoEx(output, &info)) return;
  std::copy(std::begin(info.ColorTable), std::end(info.ColorTable), saved.palette.begin());
  // A console that reports an all-black palette keeps none (Wine's on a terminal, which draws
  // with the terminal's own colours): there is nothing to set or give back.
  const bool keepsPalette =
      std::any_of(saved.palette.begin(), saved.palette.end(), [](COLORREF c) { return c != 0; });
  if (keepsPalette) saved.havePalette = setPalette(output, cgaPalette());
}

LONG WINAPI onCrash(EXCEPTION_POINTERS* exception) {
  ConsoleSession::restoreNow();
  return previousFilter ? previousFilter(exception) : EXCEPTION_CONTINUE_SEARCH;
}

void onTerminate() {
  ConsoleSession::restoreNow();
  if (previousTerminate) previousTerminate();
  std::abort();
}

}  // namespace

ConsoleSession::ConsoleSession(HANDLE input, HANDLE output) {
  saved = Saved{};
  saved.inputCodePage = GetConsoleCP();
  saved.outputCodePage = GetConsoleOutputCP();
  if (input) takeInput(input);
  if (output) takeOutput(output);
  if (saved.inputCodePage != 0) SetConsoleCP(pcCodePage);
  if (saved.outputCodePage != 0) SetConsoleOutputCP(pcCodePage);
  taken = true;
  previousFilter = SetUnhandledExceptionFilter(onCrash);
  previousTerminate = std::set_terminate(onTerminate);
}

ConsoleSession::~ConsoleSession() {
  restoreNow();
  std::set_terminate(previousTerminate);
  SetUnhandledExceptionFilter(previousFilter);
}

void ConsoleSession::restoreNow() {
  if (!taken.exchange(false)) return;
  if (saved.input) SetConsoleMode(saved.input, saved.inputMode);
  if (saved.output) {
    if (saved.havePalette) setPalette(saved.output, saved.palette);
    CONSOLE_CURSOR_INFO cursor = saved.cursor;
    cursor.bVisible = TRUE;
    SetConsoleCursorInfo(saved.output, &cursor);
    SetConsoleMode(saved.output, saved.outputMode);
  }
  if (saved.inputCodePage != 0) SetConsoleCP(saved.inputCodePage);
  if (saved.outputCodePage != 0) SetConsoleOutputCP(saved.outputCodePage);
}

}  // namespace quorvath::windows
