/*
 * Presents the waiting frame before a bell, then clears it so a second flush() draws nothing.
 */
#include "web/deferred_display.h"

namespace quorvath::web {

void DeferredDisplay::bell() {
  flush();
  display_.bell();
}

void DeferredDisplay::bells(int times) {
  flush();
  display_.bells(times);
}

void DeferredDisplay::flush() {
  if (!pending_) return;
  display_.present(*pending_);
  pending_.reset();
}

}  // namespace quorvath::web
