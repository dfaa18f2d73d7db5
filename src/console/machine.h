#pragma once
// The PC the program runs on: its console, keyboard, clock, files and record channel, all over
// the ports the platform (or a test) provides. One instance for the whole run.

#include "console/console.h"
#include "console/key_queue.h"
#include "console/ports.h"
#include "console/record_file.h"

namespace quorvath::console {

struct Machine {
  explicit Machine(const Ports& ports)
      : ports(ports),
        console(ports.display, ports.streams),
        keys(ports.keyboard, ports.clock),
        recordFile(ports.files, keys) {}

  Clock& clock() { return ports.clock; }
  Streams& streams() { return ports.streams; }
  bool bothStreamsAreConsole() {
    return ports.streams.inputIsConsole() && ports.streams.outputIsConsole();
  }

  Ports ports;
  Console console;
  KeyQueue keys;
  RecordFile recordFile;
};

}  // namespace quorvath::console
