#pragma once
// A display that keeps the last frame it was shown and counts what happened to it.

#include <cstddef>

#include "console/ports.h"

namespace quorvath::testing {

class RecordingDisplay : public console::Display {
 public:
  void present(const console::ScreenFrame& frame) override {
    last = frame;
    ++presents;
  }
  void bell() override { ++bells; }

  console::ScreenFrame last;
  std::size_t presents = 0;
  std::size_t bells = 0;
};

}  // namespace quorvath::testing
