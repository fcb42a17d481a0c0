// How fast scenarios are read and built: every phase laid over the top level, read as a
// description and built into its pass. Run by `make bench`, never by the tests.
#include <benchmark/benchmark.h>

#include <string>

#include "rds/scenario.h"

namespace {

// A station with a radiotext, AF list and PTYN, and `phases` phases that each change the
// radiotext, TA and PTY.
std::string ScenarioText(int phases) {
  std::string text =
      "pi = \"D3C2\"\nps = \"TESTCAR\"\nrt = \"Music all day\"\naf = [88.0, 98.3, 101.1]\n"
      "ptyn = \"Pop\"\npty = 10\n";
  for (int i = 0; i < phases; ++i) {
    text += "[[phase]]\nname = \"P" + std::to_string(i) +
            "\"\nta = " + (i % 2 == 0 ? "true" : "false") + "\nrt = \"Meldung Nummer " +
            std::to_string(i) + "\"\npty = " + std::to_string(i % 32) +
            "\nseconds = " + std::to_string(5 + i % 60) + "\n";
  }
  return text;
}

void BM_ParseScenario(benchmark::State& state) {
  const std::string text = ScenarioText(static_cast<int>(state.range(0)));
  std::size_t groups = 0;
  for (auto _ : state) {
    const rds::ScenarioResult result = rds::ParseScenario(text, "bench.toml");
    if (!result.scenario) {
      state.SkipWithError("the scenario does not parse");
      return;
    }
    groups = 0;
    for (const rds::ScenarioPhase& phase : result.scenario->phases) {
      groups += phase.groups.size();
    }
    benchmark::DoNotOptimize(groups);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["groups"] = static_cast<double>(groups);
}
BENCHMARK(BM_ParseScenario)->Arg(63)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
