#pragma once
// The ports of this process on Windows: the console when the standard streams are one,
// otherwise the redirected streams. While a Host lives it owns the console; destroying it gives
// the console back.

#include <memory>

#include "console/ports.h"

namespace quorvath::windows {

class Host {
 public:
  Host();
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  console::Ports ports();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace quorvath::windows
