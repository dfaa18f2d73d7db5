// Quorvath in a web browser: the page calls this once for every run (Module.ccall with async,
// since the program's waits unwind to the page and resume later), and gets the exit status.

#include <emscripten/emscripten.h>

#include "flow/quorvath.h"
#include "web/host.h"

extern "C" EMSCRIPTEN_KEEPALIVE int quorvath_run() {
  quorvath::web::Host host;
  return quorvath::flow::runQuorvath(host.ports());
}
