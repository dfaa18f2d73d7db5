#pragma once
// The display when standard output is redirected: nothing to draw on, the model keeps the cells.

#include "console/ports.h"

namespace quorvath::console {

class HeadlessDisplay : public Display {
 public:
  void present(const ScreenFrame&) override {}
  void bell() override {}
};

}  // namespace quorvath::console
