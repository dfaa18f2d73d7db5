#pragma once
// The PC the program runs on: its console, keyboard, clock, files and record channel, all over
// the ports the platform (or a test) provides. One instance for the whole run.

#include "console/console.h"
#include "console/ports.h"
#include "console/record_file.h"

namespace quorvath::console {

struct Machine {
  explicit Machine(const Ports& ports)
      : ports(ports),
        console(ports.display, ports.streams),
        recordFile(ports.files, ports.keyboard) {}

  Keyboard& keyboard() { return ports.keyboard; }
  Clock& clock() { return ports.clock; }
  Streams& streams() { return ports.streams; }
  bool bothStreamsAreConsole() { return ports.streams.inputIsConsole() && ports.streams.outputIsConsole(); }

  Ports ports;
  Console console;
  RecordFile recordFile;
};

}  // namespace quorvath::console
