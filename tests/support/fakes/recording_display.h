#pragma once
// A display that keeps the last frame it was shown and counts what happened to it.

#include <cstddef>
#include <vector>

#include "console/ports.h"

namespace quorvath::testing {

class RecordingDisplay : public console::Display {
 public:
  void present(const console::ScreenFrame& frame) override {
    last = frame;
    ++presents;
  }
  void bell() override { bells(1); }
  void bells(int times) override {
    bellsRung += static_cast<std::size_t>(times);
    rings.push_back(Ring{static_cast<std::size_t>(times), presents});
  }

  // Bells rung together, and how many frames had been presented before them.
  struct Ring {
    std::size_t bells = 0;
    std::size_t afterPresents = 0;
    bool operator==(const Ring&) const = default;
  };

  console::ScreenFrame last;
  std::size_t presents = 0;
  std::size_t bellsRung = 0;
  std::vector<Ring> rings;
};

}  // namespace quorvath::testing
