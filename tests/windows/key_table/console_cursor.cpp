// The cursor of another program's console, which Wine's console does not show on the terminal:
// for each line on standard input, the file name of a running program, attaches to that
// program's console and prints the cursor's shape there, "insert" (a half block), "overwrite"
// (an underline) or "hidden", or "none" with the reason.
//   console_cursor.exe

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// After windows.h.
#include <fcntl.h>
#include <io.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cwchar>
#include <iostream>
#include <string>

#include "windows/console_cells.h"

namespace {

DWORD processNamed(const std::wstring& name) {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 0;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  DWORD found = 0;
  for (BOOL more = Process32FirstW(snapshot, &entry); more != FALSE;
       more = Process32NextW(snapshot, &entry)) {
    if (_wcsicmp(entry.szExeFile, name.c_str()) == 0) found = entry.th32ProcessID;
  }
  CloseHandle(snapshot);
  return found;
}

std::string cursorOf(const std::wstring& program) {
  const DWORD process = processNamed(program);
  if (process == 0) return "none: the program is not running";
  if (AttachConsole(process) == FALSE) return "none: its console cannot be attached to";
  const HANDLE output =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  CONSOLE_CURSOR_INFO cursor{};
  const BOOL read = output != INVALID_HANDLE_VALUE && GetConsoleCursorInfo(output, &cursor);
  if (output != INVALID_HANDLE_VALUE) CloseHandle(output);
  // Attached no longer than this: a Ctrl-C typed at the console goes to every program on it.
  FreeConsole();
  if (read == FALSE) return "none: the cursor cannot be read";
  using quorvath::console::CursorShape;
  using quorvath::windows::cursorHeightOf;
  if (cursor.bVisible == FALSE) return "hidden";
  if (cursor.dwSize == cursorHeightOf(CursorShape::HalfBlock)) return "insert";
  if (cursor.dwSize == cursorHeightOf(CursorShape::Underline)) return "overwrite";
  return "none: a cursor of height " + std::to_string(cursor.dwSize);
}

}  // namespace

int main() {
  _setmode(_fileno(stdout), _O_BINARY);
  FreeConsole();
  std::string name;
  while (std::getline(std::cin, name)) {
    std::printf("%s\n", cursorOf(std::wstring(name.begin(), name.end())).c_str());
    std::fflush(stdout);
  }
  return 0;
}
