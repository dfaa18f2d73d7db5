#pragma once
// A screen buffer of the test's own and the console's input, for tests that need a real console
// (run in a pseudo-terminal, whose console Wine provides).

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <gtest/gtest.h>
#include <windows.h>

namespace quorvath::windows {

class ConsoleHandles : public ::testing::Test {
 protected:
  void SetUp() override {
    screen_ =
        CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
    input_ = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(screen_, INVALID_HANDLE_VALUE) << "no console: run these tests in one";
    ASSERT_NE(input_, INVALID_HANDLE_VALUE);
    FlushConsoleInputBuffer(input_);
  }
  void TearDown() override {
    if (screen_ != INVALID_HANDLE_VALUE) CloseHandle(screen_);
    if (input_ != INVALID_HANDLE_VALUE) CloseHandle(input_);
  }

  HANDLE screen_ = INVALID_HANDLE_VALUE;
  HANDLE input_ = INVALID_HANDLE_VALUE;
};

}  // namespace quorvath::windows
