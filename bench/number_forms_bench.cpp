// Throughput of the number texts and the number parser beside the library conversions they are
// built on, on several kinds of values and lines and on their mix, with the ratios printed at
// the end. Aims: displayForm within 1.3 times {fmt}'s "{:.15e}" and at least 5 times faster than
// snprintf("%.15e"). The parser has no aim; fast_float and strtod stand beside it for scale.

#include <benchmark/benchmark.h>
#include <fast_float/fast_float.h>
#include <fmt/compile.h>
#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "console/answer_parsers.h"
#include "console/number_forms.h"

namespace {

using quorvath::console::displayForm;
using quorvath::console::parseNumberAnswer;

constexpr std::size_t sampleSize = 4096;  // a power of two, so the index wraps with a mask

enum class Kind { Mix, Wide, Small, Hundredths };
constexpr Kind kinds[] = {Kind::Mix, Kind::Wide, Kind::Small, Kind::Hundredths};

const char* kindName(Kind kind) {
  switch (kind) {
    case Kind::Mix:
      return "mix";
    case Kind::Wide:
      return "wide";
    case Kind::Small:
      return "small";
    case Kind::Hundredths:
      return "hundredths";
  }
  return "";
}

double finiteBits(std::mt19937_64& random) {
  double value;
  do {
    value = std::bit_cast<double>(random());
  } while (!std::isfinite(value));
  return value;
}

// Values: random bit patterns (wide), uniform below 1000 (small), k/100 (hundredths).
double valueOf(Kind kind, std::mt19937_64& random) {
  static std::uniform_real_distribution<double> uniform(0, 1000);
  switch (kind) {
    case Kind::Wide:
      return finiteBits(random);
    case Kind::Small:
      return uniform(random);
    case Kind::Hundredths:
      return static_cast<double>(random() % 100000) / 100;
    case Kind::Mix:
      break;
  }
  return valueOf(kinds[1 + random() % 3], random);
}

// Lines, all in a form that fast_float and strtod read as well: 17 digits with an exponent
// (wide), whole numbers below 100 as most answers are (small), k/100 with two places.
std::string lineOf(Kind kind, std::mt19937_64& random) {
  char text[64];
  switch (kind) {
    case Kind::Wide:
      std::snprintf(text, sizeof text, "%.17g", finiteBits(random));
      return text;
    case Kind::Small:
      return std::to_string(random() % 100);
    case Kind::Hundredths:
      std::snprintf(text, sizeof text, "%.2f", static_cast<double>(random() % 100000) / 100);
      return text;
    case Kind::Mix:
      break;
  }
  return lineOf(kinds[1 + random() % 3], random);
}

template <typename Make>
auto sample(Make make) {
  std::mt19937_64 random(42);
  std::vector<decltype(make(random))> items;
  while (items.size() < sampleSize) items.push_back(make(random));
  return items;
}

void displayFormRun(benchmark::State& state, Kind kind) {
  const auto values = sample([kind](std::mt19937_64& r) { return valueOf(kind, r); });
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(displayForm(values[i++ & (sampleSize - 1)]));
}

void fmtRun(benchmark::State& state, Kind kind) {
  const auto values = sample([kind](std::mt19937_64& r) { return valueOf(kind, r); });
  std::size_t i = 0;
  char text[32];
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        fmt::format_to(text, FMT_COMPILE("{:.15e}"), values[i++ & (sampleSize - 1)]));
    benchmark::ClobberMemory();
  }
}

void snprintfRun(benchmark::State& state, Kind kind) {
  const auto values = sample([kind](std::mt19937_64& r) { return valueOf(kind, r); });
  std::size_t i = 0;
  char text[32];
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        std::snprintf(text, sizeof text, "%.15e", values[i++ & (sampleSize - 1)]));
    benchmark::ClobberMemory();
  }
}

void parseRun(benchmark::State& state, Kind kind) {
  const auto lines = sample([kind](std::mt19937_64& r) { return lineOf(kind, r); });
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(parseNumberAnswer(lines[i++ & (sampleSize - 1)]));
}

void fastFloatRun(benchmark::State& state, Kind kind) {
  const auto lines = sample([kind](std::mt19937_64& r) { return lineOf(kind, r); });
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string& line = lines[i++ & (sampleSize - 1)];
    double value;
    benchmark::DoNotOptimize(fast_float::from_chars(line.data(), line.data() + line.size(), value));
    benchmark::DoNotOptimize(value);
  }
}

void strtodRun(benchmark::State& state, Kind kind) {
  const auto lines = sample([kind](std::mt19937_64& r) { return lineOf(kind, r); });
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::strtod(lines[i++ & (sampleSize - 1)].c_str(), nullptr));
  }
}

using Runner = void (*)(benchmark::State&, Kind);

constexpr struct {
  const char* name;
  Runner run;
} runners[] = {
    {"displayForm", displayFormRun}, {"fmt", fmtRun},
    {"snprintf", snprintfRun},       {"parseNumberAnswer", parseRun},
    {"fast_float", fastFloatRun},    {"strtod", strtodRun},
};

std::string benchmarkName(const char* runner, Kind kind) {
  return std::string(runner) + "/" + kindName(kind);
}

// Keeps each benchmark's time per item so the ratios can be printed after the table: the median
// when the runs are repeated (--benchmark_repetitions), the only run otherwise.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::string name = run.run_name.str();
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        medians_[name] = run.GetAdjustedCPUTime();
      } else if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
        times_[name] = run.GetAdjustedCPUTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void printRatio(const char* left, const char* right, const char* aim) const {
    for (Kind kind : kinds) {
      const double l = timeOf(benchmarkName(left, kind));
      const double r = timeOf(benchmarkName(right, kind));
      if (l == 0 || r == 0) continue;
      std::printf("%-18s / %-11s %-11s %6.2f  (aim: %s)\n", left, right, kindName(kind), l / r,
                  aim);
    }
  }

 private:
  double timeOf(const std::string& name) const {
    if (const auto median = medians_.find(name); median != medians_.end()) return median->second;
    const auto time = times_.find(name);
    return time == times_.end() ? 0 : time->second;
  }

  std::map<std::string, double> times_;
  std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  for (const auto& runner : runners) {
    for (Kind kind : kinds) {
      benchmark::RegisterBenchmark(benchmarkName(runner.name, kind).c_str(), runner.run, kind);
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  reporter.printRatio("displayForm", "fmt", "at most 1.3");
  reporter.printRatio("snprintf", "displayForm", "at least 5");
  reporter.printRatio("parseNumberAnswer", "fast_float", "none");
  reporter.printRatio("strtod", "parseNumberAnswer", "none");
  benchmark::Shutdown();
  return 0;
}
