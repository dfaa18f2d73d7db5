// Bytes and time to bring a terminal through one whole session: the frames the program presents
// from the title screen, a stray menu entry, both conversions, the program-choice prompt and the
// farewell (run in-process with keys typed one at a time), rendered by our diff renderer, by a
// naive full repaint of every frame and, where it is installed, by ncurses (newterm writing to a
// file, TERM=xterm-256color, every cell given to it every frame). Asserts nothing.
//   aims: at most 0.8 x ncurses' bytes; one write per frame that changed; 0 bytes otherwise.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "console/machine.h"
#include "console/program_run.h"
#include "convert/program_state.h"
#include "flow/run_flow.h"
#include "pc/cp437.h"
#include "support/fakes/fake_streams.h"
#include "support/fakes/memory_file_system.h"
#include "support/fakes/scripted_keyboard.h"
#include "support/fakes/virtual_clock.h"
#include "terminal/colours.h"
#include "terminal/cursor_moves.h"
#include "terminal/escapes.h"
#include "terminal/glyphs.h"
#include "terminal/renderer.h"

#ifdef QUORVATH_BENCH_NCURSES
#include <curses.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using namespace quorvath;
using console::ScreenFrame;
using terminal::TerminalOptions;

class RecordingDisplay : public console::Display {
 public:
  void present(const ScreenFrame& frame) override { frames.push_back(frame); }
  void bell() override {}
  std::vector<ScreenFrame> frames;
};

// Every answer of the session, typed a key at a time a fifth of a second apart.
constexpr std::string_view sessionKeys =
    "7\r"                                  // a stray menu entry: the title again
    "1\r6\r9\r5\r7\r4\r3\rn\r"             // SAGA to AD&D, then no more
    "y\r"                                  // another program: back to the title
    "2\r12\r4\r1\r10\ry\r9\rn\r8\r5\rn\r"  // AD&D to SAGA, then no more
    "n\r";                                 // no other program: the farewell

const std::vector<ScreenFrame>& sessionFrames() {
  static const std::vector<ScreenFrame> frames = [] {
    testing::VirtualClock clock;
    testing::ScriptedKeyboard keyboard(clock);
    RecordingDisplay display;
    testing::MemoryFileSystem files;
    testing::FakeStreams streams;
    console::Ports ports{display, keyboard, clock, files, streams};
    console::Machine machine(ports);
    convert::ProgramState state;
    const flow::StepActions steps = flow::programSteps(machine, state);
    std::chrono::milliseconds at{0};
    for (char key : sessionKeys) {
      at += std::chrono::milliseconds(200);
      keyboard.typeAt(at, std::string_view(&key, 1));
    }
    console::runProgram(machine, [&] { flow::runFlow(state, steps); });
    return display.frames;
  }();
  return frames;
}

struct Totals {
  std::size_t frames = 0;
  std::size_t writes = 0;  // frames that needed any bytes: one write each
  std::size_t bytes = 0;
};

Totals renderSession(const TerminalOptions& options) {
  Totals totals;
  terminal::TerminalPicture picture;
  for (const ScreenFrame& frame : sessionFrames()) {
    terminal::Rendering r = terminal::render(picture, frame, {}, options);
    picture = std::move(r.picture);
    ++totals.frames;
    if (!r.bytes.empty()) ++totals.writes;
    totals.bytes += r.bytes.size();
  }
  return totals;
}

// Every cell of every frame, row by row, colours set only where they change.
std::string naiveFrame(const ScreenFrame& frame, const TerminalOptions& options) {
  std::string out(terminal::escapes::hideCursor);
  std::optional<std::uint8_t> attribute;
  for (int row = 1; row <= console::screenRows; ++row) {
    terminal::appendCursorMove(out, std::nullopt, {row, 1});
    for (int column = 1; column <= console::screenColumns; ++column) {
      const console::Cell cell = frame.at(row, column);
      terminal::appendAttributeChange(out, attribute, cell.attribute, options.colours);
      attribute = cell.attribute;
      out += terminal::glyph(cell.character, options.glyphs);
    }
  }
  terminal::appendCursorMove(out, std::nullopt, {frame.cursorRow, frame.cursorColumn});
  if (frame.cursorVisible) out += terminal::escapes::showCursor;
  return out;
}

Totals naiveSession(const TerminalOptions& options) {
  Totals totals;
  for (const ScreenFrame& frame : sessionFrames()) {
    const std::string bytes = naiveFrame(frame, options);
    ++totals.frames;
    ++totals.writes;
    totals.bytes += bytes.size();
  }
  return totals;
}

#ifdef QUORVATH_BENCH_NCURSES
// ncurses with the same frames: every cell handed over every frame, one refresh per frame.
Totals cursesSession() {
  setlocale(LC_ALL, "C.UTF-8");
  setenv("LINES", "25", 1);
  setenv("COLUMNS", "80", 1);
  FILE* out = std::tmpfile();
  FILE* in = std::fopen("/dev/null", "r");
  SCREEN* screen = newterm("xterm-256color", out, in);
  set_term(screen);
  start_color();
  for (int foreground = 0; foreground < 16; ++foreground) {
    for (int background = 0; background < 8; ++background) {
      init_pair(static_cast<short>(1 + foreground * 8 + background),
                static_cast<short>(terminal::ansiIndex(foreground)),
                static_cast<short>(terminal::ansiIndex(background)));
    }
  }
  auto written = [out] {
    std::fflush(out);
    struct stat info {};
    fstat(fileno(out), &info);
    return static_cast<std::size_t>(info.st_size);
  };
  const std::size_t before = written();
  Totals totals;
  std::size_t last = before;
  for (const ScreenFrame& frame : sessionFrames()) {
    for (int row = 0; row < console::screenRows; ++row) {
      for (int column = 0; column < console::screenColumns; ++column) {
        const console::Cell cell = frame.at(row + 1, column + 1);
        const wchar_t text[2] = {static_cast<wchar_t>(pc::cp437CodePoint(cell.character)), 0};
        cchar_t wide;
        const short pair =
            static_cast<short>(1 + (cell.attribute & 15) * 8 + ((cell.attribute >> 4) & 7));
        setcchar(&wide, text, (cell.attribute & 0x80) ? A_BLINK : A_NORMAL, pair, nullptr);
        mvadd_wch(row, column, &wide);
      }
    }
    move(frame.cursorRow - 1, frame.cursorColumn - 1);
    curs_set(frame.cursorVisible ? 1 : 0);
    refresh();
    const std::size_t now = written();
    ++totals.frames;
    if (now != last) ++totals.writes;
    totals.bytes += now - last;
    last = now;
  }
  endwin();
  delscreen(screen);
  std::fclose(in);
  std::fclose(out);
  return totals;
}
#endif

const TerminalOptions ansi16{terminal::ColourTier::Ansi16, terminal::GlyphSet::Utf8,
                             terminal::CursorDialect::Decscusr};

void BM_renderSession(benchmark::State& state) {
  sessionFrames();
  for (auto _ : state) benchmark::DoNotOptimize(renderSession(ansi16).bytes);
  state.counters["frames"] = static_cast<double>(sessionFrames().size());
}
BENCHMARK(BM_renderSession)->Unit(benchmark::kMillisecond);

void BM_naiveSession(benchmark::State& state) {
  sessionFrames();
  for (auto _ : state) benchmark::DoNotOptimize(naiveSession(ansi16).bytes);
}
BENCHMARK(BM_naiveSession)->Unit(benchmark::kMillisecond);

void printBytes() {
  struct Row {
    const char* name;
    Totals totals;
  };
  std::vector<Row> rows = {
      {"ours, 16 colours", renderSession(ansi16)},
      {"ours, 256 colours",
       renderSession({terminal::ColourTier::Indexed256, terminal::GlyphSet::Utf8,
                      terminal::CursorDialect::Decscusr})},
      {"ours, 24-bit", renderSession({terminal::ColourTier::TrueColour, terminal::GlyphSet::Utf8,
                                      terminal::CursorDialect::Decscusr})},
      {"naive repaint, 16 colours", naiveSession(ansi16)},
  };
#ifdef QUORVATH_BENCH_NCURSES
  rows.push_back({"ncurses xterm-256color", cursesSession()});
#endif
  const ScreenFrame& last = sessionFrames().back();
  bool farewell = false;
  for (int row = 1; row <= console::screenRows && !farewell; ++row) {
    std::string text;
    for (int column = 1; column <= console::screenColumns; ++column) {
      text += static_cast<char>(last.at(row, column).character);
    }
    farewell = text.find("Bye-bye!") != std::string::npos;
  }
  std::printf("\nbytes to the terminal for one session (%zu frames%s)\n", sessionFrames().size(),
              farewell ? ", ending in the farewell" : "; it did NOT reach the farewell");
  std::printf("%-28s %8s %10s %12s\n", "", "writes", "bytes", "bytes/frame");
  for (const Row& row : rows) {
    std::printf("%-28s %8zu %10zu %12.1f\n", row.name, row.totals.writes, row.totals.bytes,
                static_cast<double>(row.totals.bytes) / static_cast<double>(row.totals.frames));
  }
  const double ours = static_cast<double>(rows[0].totals.bytes);
  std::printf("ours / naive repaint         %6.3f\n",
              ours / static_cast<double>(rows[3].totals.bytes));
#ifdef QUORVATH_BENCH_NCURSES
  std::printf("ours / ncurses               %6.3f   [aim <= 0.8]\n",
              ours / static_cast<double>(rows.back().totals.bytes));
#else
  std::printf("(ncurses not installed: no comparison)\n");
#endif
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  printBytes();
  benchmark::Shutdown();
  return 0;
}
