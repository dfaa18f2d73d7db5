#pragma once
// The display when standard output is redirected: nothing to draw on, the model keeps the cells.

#include "console/ports.h"

namespace quorvath::posix {

class HeadlessDisplay : public console::Display {
 public:
  void present(const console::ScreenFrame&) override {}
  void bell() override {}
};

}  // namespace quorvath::posix
