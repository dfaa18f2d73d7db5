#pragma once
// A whole machine in-process: scripted keys, virtual clock, in-memory files, a recording
// display and fake standard streams. Run the program (or a piece of it) through run().

#include <functional>

#include "console/machine.h"
#include "console/program_run.h"
#include "support/fakes/fake_streams.h"
#include "support/fakes/memory_file_system.h"
#include "support/fakes/recording_display.h"
#include "support/fakes/scripted_keyboard.h"
#include "support/fakes/virtual_clock.h"

namespace quorvath::testing {

// Keys of the script not taken yet: those still to come and those waiting in the queue.
inline std::size_t keysLeft(const ScriptedKeyboard& keyboard, const console::Machine& machine) {
  return keyboard.keysToCome() + machine.keys.queued();
}

struct TestPorts {
  TestPorts(bool inputConsole, bool outputConsole) {
    streams.inputConsole = inputConsole;
    streams.outputConsole = outputConsole;
  }
  VirtualClock clock;
  ScriptedKeyboard keyboard{clock};
  RecordingDisplay display;
  MemoryFileSystem files;
  FakeStreams streams;
};

class TestMachine : public TestPorts {
 public:
  // The console learns at start whether standard output is redirected, so the flags come first.
  explicit TestMachine(bool inputConsole = true, bool outputConsole = true)
      : TestPorts(inputConsole, outputConsole), machine(ports()) {}

  // Runs the body as the program would, through the stop sequence; returns the exit status.
  int run(const std::function<void()>& body) { return console::runProgram(machine, body); }

  const console::ScreenFrame& screen() const { return display.last; }
  std::size_t keysLeft() const { return testing::keysLeft(keyboard, machine); }

  console::Machine machine;

 private:
  console::Ports ports() { return console::Ports{display, keyboard, clock, files, streams}; }
};

}  // namespace quorvath::testing
