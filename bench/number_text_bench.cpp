// The number texts beside the standard conversions, on one mix of values: random bit patterns,
// uniform values below 1000 and hundredths. Prints the ratios at the end; asserts nothing.
//   aim: displayForm within 1.3 x std::to_chars (precision 15), at least 5 x faster than
//        snprintf("%.15e"); the number parser within 1.2 x std::from_chars.

#include <benchmark/benchmark.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "console/answer_parsers.h"
#include "console/number_forms.h"

namespace {

using quorvath::console::displayForm;
using quorvath::console::parseNumberAnswer;

// Built once, on the first call, from a fixed seed, so every benchmark here runs over the same
// values in the same order. The reference stays valid until the program exits.
const std::vector<double>& valueMix() {
  static const std::vector<double> values = [] {
    std::vector<double> mix;
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> belowThousand(0, 1000);
    std::uniform_int_distribution<int> hundredths(-100000, 100000);
    // The size is tested only between passes, and a pass adds two or three values, so the mix can
    // end a little above 12288: from 12287 a full pass reaches 12290. Readers therefore wrap at
    // size() instead of masking the index.
    while (mix.size() < 3 * 4096) {
      const double bits = std::bit_cast<double>(random());
      // Infinities and NaNs are dropped; such a pass adds only the other two values.
      if (std::isfinite(bits)) mix.push_back(bits);
      mix.push_back(belowThousand(random));
      // Dividing a whole number keeps the value at the double nearest to two decimals: -12345
      // gives -123.45.
      mix.push_back(hundredths(random) / 100.0);
    }
    return mix;
  }();
  return values;
}

// The texts a user could type for the same values, in a form every parser here takes.
const std::vector<std::string>& textMix() {
  // Converted from valueMix() in order, so text i belongs to value i.
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> mix;
    for (const double value : valueMix()) {
      char text[40];
      // At most 22 characters, as in -1.23456789012345E-308, so 40 leaves room for the terminating
      // null.
      std::snprintf(text, sizeof text, "%.15G", value);
      mix.emplace_back(text);
    }
    return mix;
  }();
  return texts;
}

void BM_displayForm(benchmark::State& state) {
  // Fetched before the timed loop, so building the mix is not measured.
  const auto& values = valueMix();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(displayForm(values[i]));
    if (++i == values.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_toChars15(benchmark::State& state) {
  const auto& values = valueMix();
  std::size_t i = 0;
  char text[40];
  for (auto _ : state) {
    // Precision 15 counts the digits after the point, the same layout as "%.15e"; to_chars adds no
    // terminating null.
    benchmark::DoNotOptimize(
        std::to_chars(text, text + sizeof text, values[i], std::chars_format::scientific, 15));
    // Makes the compiler treat the buffer as read, so it cannot drop the stores into it.
    benchmark::ClobberMemory();
    if (++i == values.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_snprintf15e(benchmark::State& state) {
  const auto& values = valueMix();
  std::size_t i = 0;
  char text[40];
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.15e", values[i]));
    benchmark::ClobberMemory();
    if (++i == values.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_parseNumberAnswer(benchmark::State& state) {
  const auto& texts = textMix();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(parseNumberAnswer(texts[i]));
    if (++i == texts.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_fromChars(benchmark::State& state) {
  const auto& texts = textMix();
  std::size_t i = 0;
  for (auto _ : state) {
    double value = 0;
    const std::string& text = texts[i];
    // The result carries only the end pointer and error code; the number arrives in value, which
    // needs its own guard below.
    benchmark::DoNotOptimize(std::from_chars(text.data(), text.data() + text.size(), value));
    benchmark::DoNotOptimize(value);
    if (++i == texts.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_strtod(benchmark::State& state) {
  const auto& texts = textMix();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::strtod(texts[i].c_str(), nullptr));
    if (++i == texts.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

// The function name becomes the benchmark's name, the key that printRatios() looks up; renaming
// one silently drops its ratio.
BENCHMARK(BM_displayForm);
BENCHMARK(BM_toChars15);
BENCHMARK(BM_snprintf15e);
BENCHMARK(BM_parseNumberAnswer);
BENCHMARK(BM_fromChars);
BENCHMARK(BM_strtod);

// The console table as usual, and the time of each run kept for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Aggregates such as means are skipped. When a name is run repeatedly, the last run
      // overwrites the earlier ones.
      if (run.run_type == Run::RT_Iteration) times[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void printRatios() const {
    const auto ratio = [this](const char* ours, const char* theirs) {
      const auto a = times.find(ours);
      const auto b = times.find(theirs);
      // A benchmark left out by a filter has no entry, so its ratio is skipped.
      if (a == times.end() || b == times.end() || b->second == 0) return;
      std::printf("%-22s / %-22s %6.2f\n", ours, theirs, a->second / b->second);
    };
    std::printf("\nratios of CPU time per value (aim in brackets)\n");
    ratio("BM_displayForm", "BM_toChars15");        // [<= 1.3]
    // The slower side stands first here, so the figure is a speed-up: 500 ns against 100 ns prints
    // 5.00.
    ratio("BM_snprintf15e", "BM_displayForm");      // [>= 5]
    ratio("BM_parseNumberAnswer", "BM_fromChars");  // [<= 1.2]
    ratio("BM_strtod", "BM_parseNumberAnswer");
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  // Takes the library's own flags out of argv, so the check that follows sees only leftovers.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Must follow the run, which fills the reporter's times.
  reporter.printRatios();
  benchmark::Shutdown();
  return 0;
}
