// Rendering speed at 228 kHz on one core, as seconds of signal per second of processor
// time (the counter "realtime_x"), with every part of the signal on and with only the
// factory switches (pilot, stereo, RDS). Also the 16-bit conversion into a WAV file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "mpx/renderer.h"
#include "mpx/sample_file.h"
#include "test_signals.h"

namespace {

constexpr double kSecondsPerRun = 1.0;

// The groups are declared before the renderer, which keeps a reference to them. Both live outside
// the timed loop, so setup is not measured and the signal runs on from one iteration to the next.
// At the default rate a block is 228000 / 100 = 2280 samples, and 100 blocks make one iteration.
void Render(benchmark::State& state, const mpx::SignalSwitches& on) {
  const mpx::SignalPlan plan;
  mpx::LoopedSequence groups(mpx_test::VariedGroups(37));
  mpx::Renderer renderer(plan, groups);
  renderer.SetSwitches(on);
  std::vector<float> block(static_cast<std::size_t>(plan.rate / 100));  // 10 ms
  const int blocks = static_cast<int>(kSecondsPerRun * 100);
  for (auto _ : state) {
    for (int i = 0; i < blocks; ++i) {
      renderer.Render(block);
      // Makes the compiler treat the samples as used, so that it cannot drop the rendering.
      benchmark::DoNotOptimize(block.data());
    }
  }
  // A rate counter is divided by the measured time: 5 iterations in 0.1 s give 50.
  state.counters["realtime_x"] = benchmark::Counter(
      kSecondsPerRun * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_RenderEverythingOn(benchmark::State& state) {
  mpx::SignalSwitches on;
  // Pilot and stereo are on by default. The external modulator's st2l and st2r stay off because
  // the renderer does not read them.
  on.st1l = on.st1r = on.sk = on.bk = on.dk = true;
  Render(state, on);
}
BENCHMARK(BM_RenderEverythingOn)->Unit(benchmark::kMillisecond);

void BM_RenderFactorySwitches(benchmark::State& state) {
  Render(state, mpx::SignalSwitches{});
}
BENCHMARK(BM_RenderFactorySwitches)->Unit(benchmark::kMillisecond);

void BM_RenderAndWriteWav(benchmark::State& state) {
  const mpx::SignalPlan plan;
  mpx::LoopedSequence groups(mpx_test::VariedGroups(37));
  mpx::Renderer renderer(plan, groups);
  std::string pattern = "/tmp/mpx-bench-XXXXXX";
  // mkstemp fills in the X's in place and creates the file. Only the name is needed, as every
  // iteration opens it anew.
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    state.SkipWithError("no temporary file");
    return;
  }
  ::close(fd);
  std::vector<float> block(static_cast<std::size_t>(plan.rate / 100));
  const int blocks = static_cast<int>(kSecondsPerRun * 100);
  std::string error;
  for (auto _ : state) {
    // Constructed inside the loop, so its destructor closes the file within the iteration and that
    // cost is measured too. Live mode also includes the header update after each write.
    mpx::SampleFile file;
    if (!file.Open(pattern, plan.rate, 1, mpx::SampleFile::Mode::kLive, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    for (int i = 0; i < blocks; ++i) {
      renderer.Render(block);
      if (!file.Write(block, error)) {
        state.SkipWithError(error.c_str());
        break;
      }
    }
  }
  ::unlink(pattern.c_str());
  state.counters["realtime_x"] = benchmark::Counter(
      kSecondsPerRun * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderAndWriteWav)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
