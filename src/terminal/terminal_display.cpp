/*
 * Each draw renders a frame against picture_, the record of what the terminal now shows, and
 * show() writes the bytes, keeps the new picture and rebuilds both restore strings. All drawing
 * passes through show(), so these stay in step.
 */
#include "terminal/terminal_display.h"

#include "terminal/escapes.h"

namespace quorvath::terminal {

TerminalDisplay::TerminalDisplay(TerminalOutput& output, TerminalOptions options, TerminalSize size)
    : output_(output), options_(options), size_(size) {
  buildRestores();
}

void TerminalDisplay::present(const console::ScreenFrame& frame) {
  last_ = frame;
  // picture_ is moved from here and holds a usable value again only once show() assigns the new
  // one.
  show(render(std::move(picture_), frame, size_, options_));
}

void TerminalDisplay::bell() {
  output_.write(escapes::bell);
}

void TerminalDisplay::bells(int times) {
  std::string bytes;
  for (int i = 0; i < times; ++i) bytes += escapes::bell;
  output_.write(bytes);
}

void TerminalDisplay::setTerminalSize(std::optional<TerminalSize> size) {
  if (size) size_ = *size;
  redrawAll();
}

void TerminalDisplay::redrawAll() {
  picture_ = TerminalPicture{};
  // Before the first present() there is no frame, so nothing is written.
  if (last_) show(renderAll(*last_, size_, options_));
}

void TerminalDisplay::show(Rendering rendering) {
  output_.write(rendering.bytes);
  picture_ = std::move(rendering.picture);
  buildRestores();
}

void TerminalDisplay::buildRestores() {
  restoreAtTheEnd_ = terminal::restoreSequence(picture_, options_, RestoreMoment::AtTheEnd);
  restoreAtAnyMoment_ = terminal::restoreSequence(picture_, options_, RestoreMoment::AtAnyMoment);
}

}  // namespace quorvath::terminal
