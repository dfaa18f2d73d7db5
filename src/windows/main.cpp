// Quorvath on the Windows console: converts a monster's statistics between the SAGA rules and
// AD&D.

#include "flow/quorvath.h"
#include "windows/host.h"

int main() {
  quorvath::windows::Host host;
  return quorvath::flow::runQuorvath(host.ports());
}
