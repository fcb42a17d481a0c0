// What the trace costs the caller: status queries on a session whose transport answers at
// once from memory, so that only the library's own CPU time is measured, with the trace
// off and on; and the same against the simulated generator on its pseudo-terminal.
#include <benchmark/benchmark.h>
#include <stdlib.h>  // NOLINT(modernize-deprecated-headers): setenv, unsetenv

#include <cstring>
#include <string>

#include "generator_route.h"
#include "kt_common/trace_record.h"
#include "rds_kt47200m.h"
#include "scripted_line.h"
#include "session.h"
#include "temp_dir.h"

namespace {

constexpr char kStatusReply[] =
    "SK=0 BK=0 DK=0 ST1L=0 ST1R=0 ST2L=0 ST2R=0 STEREO=1 PILOT=1 FA=1 FB=0 PROG=0\r\n"
    "FA=875 FB=1080\r\n";

// A generator in memory: every FLAGS is answered with the two status lines, in one read.
class InstantGenerator final : public kt::Transport {
 public:
  kt::IoStatus ReadSome(char* buffer, std::size_t size, kt::Clock::time_point /*deadline*/,
                        std::size_t& received) override {
    if (pending_.empty()) {
      return kt::IoStatus::kTimeout;
    }
    received = std::min(size, pending_.size());
    std::memcpy(buffer, pending_.data(), received);
    pending_.erase(0, received);
    return kt::IoStatus::kOk;
  }
  kt::IoStatus Discard() override {
    pending_.clear();
    return kt::IoStatus::kOk;
  }
  kt::IoStatus WriteAll(const char* data, std::size_t size) override {
    if (std::string_view(data, size) == "FLAGS\r\n") {
      pending_ += kStatusReply;
    }
    return kt::IoStatus::kOk;
  }
  kt::IoStatus Drain() override { return kt::IoStatus::kOk; }
  bool Close() override { return true; }

 private:
  std::string pending_;
};

kt::TransportPtr OpenInstant(const std::string& /*device*/) {
  return std::make_unique<InstantGenerator>();
}

std::string Traced(const ktsim::testing::TempDir& folder) {
  return folder.path() + "/bench.trace";
}

// CPU time of one status query when the generator costs nothing; traced or not.
void BM_StatusQueryCpu(benchmark::State& state, bool traced) {
  const ktsim::testing::TempDir folder;
  kt::Session session(OpenInstant);
  if (session.Open(1, "memory", traced ? Traced(folder) : std::string()) != KT_OK) {
    state.SkipWithError("open failed");
    return;
  }
  sKT_state status{};
  for (auto _ : state) {
    if (session.GetState(&status) != KT_OK) {
      state.SkipWithError("status query failed");
      break;
    }
    benchmark::DoNotOptimize(status);
  }
  static_cast<void>(session.Close());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_StatusQueryCpu, untraced, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StatusQueryCpu, traced, true)->Unit(benchmark::kMicrosecond);

// The same through the shared object against the simulated generator on its
// pseudo-terminal, KT47200M_TRACE set or not.
void BM_StatusQueryPty(benchmark::State& state, bool traced) {
  const ktsim::testing::TempDir folder;
  kt_test::GeneratorRoute route(kt_test::Route::kPty);
  kt_test::MapPort(1, route.Device());
  if (traced) {
    ::setenv(kt::common::kTraceVariable, Traced(folder).c_str(), 1);
  } else {
    ::unsetenv(kt::common::kTraceVariable);
  }
  static_cast<void>(KT_Close());
  const int opened = KT_Open(1);
  ::unsetenv(kt::common::kTraceVariable);
  if (opened != KT_OK) {
    state.SkipWithError("open failed");
    return;
  }
  sKT_state status{};
  for (auto _ : state) {
    if (KT_GetState(&status) != KT_OK) {
      state.SkipWithError("status query failed");
      break;
    }
    benchmark::DoNotOptimize(status);
  }
  static_cast<void>(KT_Close());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_StatusQueryPty, untraced, false)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_StatusQueryPty, traced, true)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
