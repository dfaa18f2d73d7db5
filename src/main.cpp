// Quorvath: converts a monster's statistics between the SAGA rules and AD&D.

#include "flow/quorvath.h"
#include "posix/host.h"

int main() {
  quorvath::posix::Host host;
  return quorvath::flow::runQuorvath(host.ports());
}
