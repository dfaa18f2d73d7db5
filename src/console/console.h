#pragma once
// The Console: the screen model joined to the display it is shown on. Every operation presents
// the screen when it returns, so output is immediate. When standard output is redirected, the
// print operations write their characters there instead (the stream mode).

#include <cstdint>
#include <string_view>

#include "console/ports.h"
#include "console/screen.h"

namespace quorvath::console {

class Console {
 public:
  Console(Display& display, Streams& streams);

  // The operations the screens are drawn with. A refused argument is "Illegal function call".
  void clearScreen();
  void setColor(int foreground);
  void setColor(int foreground, int background);
  void locate(int row, int column);
  void printText(std::string_view text);
  void printLine(std::string_view text);
  void setScreenMode(int mode);

  // Output primitives for number output, line input and the stops. They follow the stream mode
  // and leave presenting to the caller.
  void writeItem(std::string_view text);
  void putChar(std::uint8_t character);
  void putText(std::string_view text);
  void lineBreak();

  void present();
  void bells(int times);
  bool streamMode() const { return streamMode_; }
  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }

  // The screen as the program leaves it: content kept, key line removed, cursor shown.
  void giveBack();

 private:
  Display& display_;
  Streams& streams_;
  Screen screen_;
  bool streamMode_;
  int streamColumn_ = 1;
};

}  // namespace quorvath::console
