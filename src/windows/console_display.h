#pragma once
// The screen on a Windows console: the frame's cells written with WriteConsoleOutputW into an
// 80x25 area of the screen buffer, from the row where the console's window stood at the start,
// and the console's cursor put where the frame has it. Only the rows that changed are written.
//
// A window smaller than 80x25 stays usable: the buffer is made at least that large, and the
// console moves its window to wherever the cursor is put, so the row being written or typed on
// is always in view.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <optional>

#include "console/ports.h"

namespace quorvath::windows {

class ConsoleDisplay : public console::Display {
 public:
  explicit ConsoleDisplay(HANDLE output);

  void present(const console::ScreenFrame& frame) override;
  void bell() override;
  void bells(int times) override;
  // The buffer or window changed size (and a console that reflows its content may have moved
  // it): the buffer is fitted again and everything drawn anew.
  void redraw();

 private:
  void fitBuffer();
  void writeRows(const console::ScreenFrame& frame, int firstRow, int lastRow);
  void placeCursor(const console::ScreenFrame& frame);

  HANDLE output_;
  SHORT originRow_ = 0;
  std::optional<console::ScreenFrame> shown_;  // what the console holds; none: not known
  bool cursorKnown_ = false;
};

}  // namespace quorvath::windows
