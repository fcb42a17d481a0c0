// What the library costs per status query, listing and upload, and how close paced status
// queries and a paced upload come to the time their bytes take on a 9600-baud line. The calls
// mostly wait for the simulated generator, so iterations are timed and rates counted per
// wall-clock second; the CPU column shows the calling thread's share.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "generator_route.h"
#include "kt47200m_sim/server.h"
#include "rds_kt47200m.h"
#include "scripted_line.h"

namespace {

constexpr double kLineCharsPerSecond = 960.0;  // 9600 baud, 10 bits per character

using kt_test::Route;

// The simulated generator on a route (pseudo-terminal, its TCP port, ser2net), port 1
// open on it.
class Session {
 public:
  explicit Session(ktsim::Faults faults = {}, Route route = Route::kPty) : route_(route, faults) {
    const int closed = KT_Close();
    if (closed != KT_OK && closed != KT_ERR_PORT) {
      throw std::runtime_error("cannot close the port");
    }
    kt_test::MapPort(1, route_.Device());
    Check(KT_Open(1), "open");
  }
  ~Session() {
    const int closed = KT_Close();
    static_cast<void>(closed);  // nothing left to report to
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  ktsim::Server& Simulator() { return route_.Simulator(); }

  static void Check(int result, const char* what) {
    if (result != KT_OK) {
      throw std::runtime_error(std::string(what) + " failed: " + KT_ErrorMsg(result, 1));
    }
  }

 private:
  kt_test::GeneratorRoute route_;
};

// Routes through ser2net are skipped where it is not installed.
bool RouteUsable(benchmark::State& state, Route route) {
  if (kt_test::NeedsSer2net(route) && !kt_test::Ser2netBridge::Available()) {
    state.SkipWithError("ser2net is not installed");
    return false;
  }
  return true;
}

std::vector<unsigned char> Groups(int count) {
  return std::vector<unsigned char>(static_cast<std::size_t>(count) * 13, 0x5A);
}

// FLAGS and its two reply lines, on each route to the generator.
void BM_StatusQuery(benchmark::State& state, Route route) {
  if (!RouteUsable(state, route)) {
    return;
  }
  Session session({}, route);
  sKT_state status{};
  for (auto _ : state) {
    Session::Check(KT_GetState(&status), "status");
    benchmark::DoNotOptimize(status);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_StatusQuery, pty, Route::kPty)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_StatusQuery, sim_tcp, Route::kSimTcp)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_StatusQuery, sim_rfc2217, Route::kSimRfc2217)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_StatusQuery, ser2net_raw, Route::kSer2netRaw)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_StatusQuery, ser2net_rfc2217, Route::kSer2netRfc2217)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// A listing of 63 entries; a failed open in between makes the library list again.
void BM_Listing63(benchmark::State& state) {
  Session session;
  const std::vector<unsigned char> data = Groups(1);
  for (int slot = 1; slot <= 63; ++slot) {
    Session::Check(KT_StoreProg(data.data(), 1, slot, 1, 0, "BENCH"), "store");
  }
  kt_test::MapPort(2, "/dev/kt-bench-no-such-device");
  for (auto _ : state) {
    state.PauseTiming();
    if (KT_Open(2) != KT_ERR_PORT) {
      state.SkipWithError("port 2 opened");
      break;
    }
    Session::Check(KT_Open(1), "reopen");
    state.ResumeTiming();
    if (KT_GetNumberOfProgs() != 63) {
      state.SkipWithError("listing incomplete");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Listing63)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Upload of 100 groups with its closing check, as fast as the simulator reads.
void BM_Upload100(benchmark::State& state, Route route) {
  if (!RouteUsable(state, route)) {
    return;
  }
  Session session({}, route);
  const std::vector<unsigned char> data = Groups(100);
  for (auto _ : state) {
    Session::Check(KT_StoreProg(data.data(), 100, 1, 1, 0, "BENCH"), "store");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_Upload100, pty, Route::kPty)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Upload100, sim_tcp, Route::kSimTcp)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Upload100, ser2net_raw, Route::kSer2netRaw)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Upload100, ser2net_rfc2217, Route::kSer2netRfc2217)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A run that took less time than its characters need on a 9600-baud line measured the
// simulator, not the line: it is reported as invalid, not as a result.
bool RejectFasterThanTheLine(benchmark::State& state, double seconds, double lineSeconds) {
  if (seconds >= lineSeconds) {
    return false;
  }
  const std::string message = "invalid run: " + std::to_string(seconds) +
                              " s is faster than the line's " + std::to_string(lineSeconds) + " s";
  state.SkipWithError(message.c_str());
  return true;
}

// Back-to-back status queries on a line paced at 9600 baud: FLAGS (7 characters) and its
// two reply lines (94 characters) take 101 character times, 105.2 ms.
void BM_PacedStatusQuery(benchmark::State& state) {
  ktsim::Faults paced;
  paced.paced = true;
  Session session(paced);
  constexpr double kQueryChars = 101.0;
  const double lineSeconds = kQueryChars / kLineCharsPerSecond;
  sKT_state status{};
  double total = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const int result = KT_GetState(&status);
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (result != KT_OK) {
      state.SkipWithError("status query failed");
      return;
    }
  }
  const double query = total / static_cast<double>(state.iterations());
  if (RejectFasterThanTheLine(state, query, lineSeconds)) {
    return;
  }
  state.counters["line_ms"] = 1000.0 * lineSeconds;
  state.counters["query_ms"] = 1000.0 * query;
  state.counters["over_line_pct"] = 100.0 * (query - lineSeconds) / lineSeconds;
}
BENCHMARK(BM_PacedStatusQuery)->Unit(benchmark::kMillisecond)->Iterations(20);

// The same upload on a line paced at 9600 baud, against the time its bytes need
// on the line; over the network the serial server (or the simulator's TCP port) paces
// the line. Two times are taken: when the generator has stored the upload (its last
// character has passed the line), and when the whole call (with its closing listing)
// returns.
void BM_PacedUpload100(benchmark::State& state, Route route) {
  if (!RouteUsable(state, route)) {
    return;
  }
  ktsim::Faults paced;
  paced.paced = true;
  const std::vector<unsigned char> data = Groups(100);
  const std::string header = "PROG 1 1300 1 0 BENCH ";
  const std::size_t lineChars = header.size() + 2 * data.size() + 2;
  const double lineSeconds = static_cast<double>(lineChars) / kLineCharsPerSecond;
  double generatorSeconds = 0.0;
  double callSeconds = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    Session session(paced, route);
    // The directory is listed before the clock starts.
    if (KT_GetNumberOfProgs() < 0) {
      state.SkipWithError("no listing");
      return;
    }
    std::atomic<bool> stored{false};
    const auto start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point end = start;
    std::thread watch([&] {
      while (!session.Simulator().withGenerator([](ktsim::Generator& g) { return g.hasSlot(1); })) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(30)) {
          return;
        }
      }
      end = std::chrono::steady_clock::now();
      stored = true;
    });
    state.ResumeTiming();
    const int result = KT_StoreProg(data.data(), 100, 1, 1, 0, "BENCH");
    const auto returned = std::chrono::steady_clock::now();
    state.PauseTiming();
    callSeconds += std::chrono::duration<double>(returned - start).count();
    watch.join();
    if (result != KT_OK) {
      const std::string message = std::string("upload failed: ") + KT_ErrorMsg(result, 1);
      state.SkipWithError(message.c_str());
      return;
    }
    if (!stored) {
      state.SkipWithError("the generator did not store the upload");
      return;
    }
    generatorSeconds += std::chrono::duration<double>(end - start).count();
    state.ResumeTiming();
  }
  const double iterations = static_cast<double>(state.iterations());
  const double received = generatorSeconds / iterations;
  const double call = callSeconds / iterations;
  if (RejectFasterThanTheLine(state, received, lineSeconds)) {
    return;
  }
  state.counters["line_s"] = lineSeconds;
  state.counters["received_s"] = received;
  state.counters["received_over_line_pct"] = 100.0 * (received - lineSeconds) / lineSeconds;
  state.counters["call_s"] = call;
  state.counters["call_over_line_pct"] = 100.0 * (call - lineSeconds) / lineSeconds;
}
BENCHMARK_CAPTURE(BM_PacedUpload100, pty, Route::kPty)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_PacedUpload100, sim_tcp, Route::kSimTcp)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_PacedUpload100, ser2net_raw, Route::kSer2netRaw)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
