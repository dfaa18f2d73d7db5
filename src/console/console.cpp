/*
 * Sends printed text either to the screen model or, when standard output is redirected, to the
 * output stream. The choice is made once, in the constructor, and each output primitive branches
 * on it. The primitives leave presenting to the operations built on them, while clearing, color
 * and cursor requests go to the model in both modes.
 */
#include "console/console.h"

#include <optional>

#include "console/stops.h"

namespace quorvath::console {

Console::Console(Display& display, Streams& streams)
    : display_(display), streams_(streams), streamMode_(!streams.outputIsConsole()) {}

void Console::clearScreen() {
  screen_.clear();
  present();
}

void Console::setColor(int foreground) {
  if (!screen_.setColor(foreground, std::nullopt)) fatalStop(ErrorCode::IllegalFunctionCall);
}

void Console::setColor(int foreground, int background) {
  if (!screen_.setColor(foreground, background)) fatalStop(ErrorCode::IllegalFunctionCall);
}

void Console::locate(int row, int column) {
  if (!screen_.locate(row, column)) fatalStop(ErrorCode::IllegalFunctionCall);
  present();
}

void Console::printText(std::string_view text) {
  writeItem(text);
  present();
}

void Console::printLine(std::string_view text) {
  writeItem(text);
  lineBreak();
  present();
}

void Console::setScreenMode(int mode) {
  // Mode 0 is the only one accepted, and asking for it changes nothing.
  if (mode != 0) fatalStop(ErrorCode::IllegalFunctionCall);
}

void Console::writeItem(std::string_view text) {
  if (!streamMode_) {
    screen_.writeItem(text);
    return;
  }
  // The fit rule still holds, over the columns of the output; there is no wrapping, so the
  // column can pass 80 and the room left becomes negative.
  const long room = fullRowColumn - streamColumn_;
  // At column 1 even an overlong text gets no break, which would only add an empty row. The cast
  // keeps the comparison signed: against an unsigned size, a negative room would count as huge and
  // the break would never come.
  if (static_cast<long>(text.size()) > room && streamColumn_ != 1) {
    lineBreak();
  }
  putText(text);
}

void Console::putChar(std::uint8_t character) {
  if (!streamMode_) {
    screen_.putChar(character);
    return;
  }
  const char byte = static_cast<char>(character);
  streams_.writeOutput(std::string_view(&byte, 1));
  ++streamColumn_;
}

void Console::putText(std::string_view text) {
  if (!streamMode_) {
    for (char c : text) screen_.putChar(static_cast<std::uint8_t>(c));
    return;
  }
  streams_.writeOutput(text);
  streamColumn_ += static_cast<int>(text.size());
}

void Console::lineBreak() {
  if (!streamMode_) {
    screen_.lineBreak();
    return;
  }
  streams_.writeOutput("\r\n");
  // Columns count from 1, so five characters after a break leave the column at 6.
  streamColumn_ = 1;
}

void Console::present() {
  display_.present(screen_.frame());
}

void Console::bells(int times) {
  if (times > 0) display_.bells(times);
}

void Console::giveBack() {
  if (screen_.keyLineShown()) screen_.setKeyLineShown(false);
  screen_.setCursorVisible(true);
  present();
}

}  // namespace quorvath::console
