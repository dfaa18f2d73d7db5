#include "console/number_output.h"

#include "console/number_forms.h"

namespace quorvath::console {

namespace {

// The number and its trailing blank are one item, so the pair moves to a new row together.
void printItemLine(Console& console, NumberText item) {
  item.push(' ');
  console.writeItem(item);
  console.lineBreak();
  console.present();
}

}  // namespace

void printNumberLine(Console& console, double value) {
  printItemLine(console, displayForm(value));
}

void printLongLine(Console& console, std::int32_t value) {
  printItemLine(console, displayForm(value));
}

}  // namespace quorvath::console
