// How the program feels in a real terminal, beside the floor of a minimal program measured the
// same way in the same run: the time from start to the title screen fully drawn, and the time
// from writing a typed character to reading its echo. Prints a table; asserts nothing.
//
// Usage: pty_speed QUORVATH RAW_ECHO TRIVIAL_START [KEYS]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/runs/pty_harness.h"

namespace {

using quorvath::testing::PtyHarness;
using quorvath::testing::PtyOptions;
using Clock = std::chrono::steady_clock;

double microseconds(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

struct Summary {
  double median = 0;
  double p99 = 0;
};

Summary summarize(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  if (samples.empty()) return {};
  const auto at = [&](double q) {
    return samples[std::min(samples.size() - 1, static_cast<std::size_t>(q * samples.size()))];
  };
  return {at(0.5), at(0.99)};
}

PtyOptions optionsFor(const std::string& program) {
  PtyOptions options;
  options.program = program;
  return options;
}

// Ctrl-C at a prompt, then keys until the stop's key wait (which first discards what was typed
// before it) takes one.
void endAtPrompt(PtyHarness& pty) {
  pty.send("<c-c>");
  for (int tries = 0; tries < 100; ++tries) {
    if (pty.waitForExit(std::chrono::milliseconds(100))) return;
    pty.send(" ");
  }
}

bool titleDrawn(const PtyHarness& pty) {
  return pty.rowText(19).find("?") != std::string::npos;
}

// Start-up: from the fork to the prompt of the title screen (or of the floor program).
std::vector<double> startTimes(const std::string& program, bool isQuorvath, int runs) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    PtyHarness pty(optionsFor(program));
    const bool ok =
        isQuorvath ? pty.waitFor([&] { return titleDrawn(pty); }) : pty.waitForText("ready?");
    if (!ok) {
      std::fprintf(stderr, "%s did not draw its first screen\n", program.c_str());
      std::exit(1);
    }
    times.push_back(microseconds(Clock::now() - start));
    if (isQuorvath) {
      endAtPrompt(pty);
    } else {
      pty.send("<enter>");
      pty.waitForExit();
    }
  }
  return times;
}

// Echo: one character typed, the time until the terminal shows it. Each typed digit is taken
// back with Backspace (not measured), so the line never fills up.
std::vector<double> echoTimes(PtyHarness& pty, int keys, bool eraseAfter) {
  std::vector<double> times;
  for (int i = 0; i < keys; ++i) {
    const char digit = static_cast<char>('0' + i % 10);
    const std::size_t before = pty.output().size();
    const auto start = Clock::now();
    pty.sendBytes(std::string(1, digit));
    pty.waitFor([&] {
      const std::string out = pty.output();
      return out.size() > before && out.find(digit, before) != std::string::npos;
    });
    times.push_back(microseconds(Clock::now() - start));
    if (eraseAfter) {
      const std::size_t mark = pty.output().size();
      pty.send("<bs>");
      pty.waitFor([&] { return pty.output().size() > mark; });
    }
  }
  return times;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s QUORVATH RAW_ECHO TRIVIAL_START [KEYS]\n", argv[0]);
    return 2;
  }
  const std::string quorvath = argv[1];
  const std::string rawEcho = argv[2];
  const std::string trivialStart = argv[3];
  const int keys = argc > 4 ? std::atoi(argv[4]) : 500;

  const Summary start = summarize(startTimes(quorvath, true, 20));
  const Summary startFloor = summarize(startTimes(trivialStart, false, 20));

  Summary echo;
  {
    PtyHarness pty(optionsFor(quorvath));
    pty.waitFor([&] { return titleDrawn(pty); });
    echo = summarize(echoTimes(pty, keys, true));
    endAtPrompt(pty);
  }
  Summary echoFloor;
  {
    PtyHarness pty(optionsFor(rawEcho));
    echoFloor = summarize(echoTimes(pty, keys, false));
    pty.send("<c-c>");
    pty.waitForExit();
  }

  std::printf("%-28s %12s %12s %12s %8s\n", "measure (microseconds)", "quorvath", "floor", "ratio",
              "aim");
  const auto line = [](const char* name, double ours, double floor, const char* aim) {
    std::printf("%-28s %12.0f %12.0f %12.2f %8s\n", name, ours, floor, floor > 0 ? ours / floor : 0,
                aim);
  };
  line("start to title, median", start.median, startFloor.median, "<= 1.5");
  line("start to title, p99", start.p99, startFloor.p99, "");
  line("echo of a key, median", echo.median, echoFloor.median, "<= 1.2");
  line("echo of a key, p99", echo.p99, echoFloor.p99, "<= 1.2");
  return 0;
}
