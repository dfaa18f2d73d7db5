// Reports every key event the console delivers, with the PC key keyOf() makes of it, one line
// each into a log file, until the console's input ends.
// Its driver types terminal bytes into the pseudo-terminal of Wine's console and reads the log,
// so that it knows what Wine turns each byte sequence into before the program sees it.
//   key_probe.exe LOG
// Each line: down|up vk=XX scan=XX char=XXXX state=XXXX repeat=N key=...

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <array>
#include <cstdio>
#include <string>

#include "windows/key_events.h"

namespace {

using quorvath::console::Key;

// In the order of console::ExtendedKey.
constexpr std::array<const char*, 33> extendedNames = {
    "Left",       "Right",      "Up",        "Down",       "Home", "End",       "Ctrl-Left",
    "Ctrl-Right", "Ctrl-Home",  "Ctrl-End",  "PgUp",       "PgDn", "Ctrl-PgUp", "Ctrl-PgDn",
    "Ins",        "Del",        "Shift-Tab", "F1",         "F2",   "F3",        "F4",
    "F5",         "F6",         "F7",        "F8",         "F9",   "F10",       "F11",
    "F12",        "Ctrl-Break", "Pause",     "Ctrl-PrtSc", "Other"};

std::string keyText(const std::optional<Key>& key) {
  if (!key) return "none";
  if (key->isCharacter()) return "char:" + std::to_string(key->code());
  return extendedNames.at(static_cast<std::size_t>(key->extendedKey()));
}

std::string lineOf(const KEY_EVENT_RECORD& record) {
  const quorvath::windows::KeyEvent event{record.bKeyDown != 0, record.wVirtualKeyCode,
                                          static_cast<char16_t>(record.uChar.UnicodeChar),
                                          record.dwControlKeyState};
  std::array<char, 96> fields{};
  std::snprintf(fields.data(), fields.size(), "%s vk=%02X scan=%02X char=%04X state=%04X repeat=%u",
                event.down ? "down" : "up", event.virtualKey, record.wVirtualScanCode,
                static_cast<unsigned>(event.character), static_cast<unsigned>(event.controlState),
                static_cast<unsigned>(record.wRepeatCount));
  return std::string(fields.data()) + " key=" + keyText(quorvath::windows::keyOf(event));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::FILE* log = std::fopen(argv[1], "wb");
  if (log == nullptr) return 2;
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  // The modes the program's session sets: key events only, Ctrl-C among them.
  if (!SetConsoleMode(input, ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS)) return 3;
  std::fputs("ready\n", log);
  std::fflush(log);
  for (;;) {
    INPUT_RECORD record{};
    DWORD got = 0;
    if (!ReadConsoleInputW(input, &record, 1, &got) || got == 0) break;
    if (record.EventType != KEY_EVENT) continue;
    std::fprintf(log, "%s\n", lineOf(record.Event.KeyEvent).c_str());
    std::fflush(log);
  }
  std::fclose(log);
  return 0;
}
