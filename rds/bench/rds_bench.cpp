// Checking and decoding speed: the core decoder alone, the tests' independent decoder,
// `seq show --json` as a function, and the whole tool as a process, each on 100 000 groups;
// the core decoder and `seq show` on 1 000 000 groups with every kind of group the
// descriptions make (RT+, eRT, long PS, TMC, ODA, EON additions).
// Then the tool's peak memory (resident set) on a group file of 4 million groups (52 MB): seq
// show, seq show --json and seq convert read and write it piece by piece, so their memory does
// not grow with the file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "independent_decoder.h"
#include "rds/group.h"
#include "rds/group_decoder.h"
#include "rds/sequence_description.h"
#include "rds/station_summary.h"
#include "seq/seq_commands.h"

namespace {

constexpr std::size_t kGroups = 100000;

class NullBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// A realistic mix: passes of a full description, repeated up to 100 000 groups.
std::string SampleBytes() {
  rds::SequenceDescription d;
  d.pi = 0xD3C2;
  d.tp = true;
  d.pty = 10;
  d.ps = "TESTCAR ";
  d.rt = "Stau auf der A3 zwischen Koeln und Bonn, 5 km";
  d.af = {5, 38, 72, 105, 138, 172, 204};
  d.ct = rds::ClockTime{51544, 12, 34, 2};
  d.ptyn = "Pop     ";
  d.ecc = 0xE0;
  d.eon.push_back({0xD301, "OTHER FM", {5}, true, false, 3, {}, {}, {}});
  const std::vector<rds::Group> pass = rds::BuildPass(d);
  std::string bytes;
  bytes.reserve(kGroups * rds::kGroupBytes);
  for (std::size_t i = 0; i < kGroups; ++i) {
    const rds::GroupBytes packed = rds::PackGroup(pass[i % pass.size()]);
    bytes.append(reinterpret_cast<const char*>(packed.data()), packed.size());
  }
  // Every 1000th group with a corrupted bit, so that the error paths run too.
  for (std::size_t i = 500; i < kGroups; i += 1000) {
    bytes[i * rds::kGroupBytes + 7] = static_cast<char>(bytes[i * rds::kGroupBytes + 7] ^ 0x04);
  }
  return bytes;
}

const std::string& Sample() {
  static const std::string kBytes = SampleBytes();
  return kBytes;
}

constexpr std::size_t kApplicationGroups = 1000000;

// A pass with every kind of group: the sample's, then RT+, eRT, long PS, TMC messages (one of
// them multi-group), an ODA announced as given, and the other network's mapped frequencies,
// linkage and PIN; repeated up to 1 000 000 groups, every 1000th with a corrupted bit.
std::string ApplicationBytes() {
  rds::SequenceDescription d;
  d.pi = 0xD3C2;
  d.tp = true;
  d.pty = 10;
  d.ps = "TESTCAR ";
  d.rt = "Now playing: Bohemian Rhapsody by Queen";
  d.af = {5, 38, 72, 105};
  d.ct = rds::ClockTime{51544, 12, 34, 2};
  d.ecc = 0xE0;
  d.pin = rds::ProgrammeItem{12, 15, 30};
  d.eon.push_back({0xD301,
                   "OTHER FM",
                   {5},
                   true,
                   false,
                   3,
                   {{105, 5}, {105, 26}},
                   rds::Linkage{true, false, false, 1234},
                   rds::ProgrammeItem{1, 6, 5}});
  d.oda.push_back({rds::GroupCode(5, false), 0x1234, 0xC3B0});
  d.rt_plus =
      rds::RtPlusDescription{rds::GroupCode(11, false), true, false, {{1, 13, 17}, {4, 34, 5}}};
  d.ert = rds::ErtDescription{rds::GroupCode(12, false), "Grüße aus Köln – schön!", false};
  d.long_ps = "Radio Südwelle – Oberbayern";
  d.tmc = rds::TmcDescription{
      {1, false, false, rds::kTmcNational, 0, 12, 0, 0, 0},
      {{101, 12345, 2, true, 2, false, {}}, {1477, 4000, 1, false, 1, true, {{9, 401}, {2, 5}}}}};
  const std::vector<rds::Group> pass = rds::BuildPass(d);
  std::string bytes;
  bytes.reserve(kApplicationGroups * rds::kGroupBytes);
  for (std::size_t i = 0; i < kApplicationGroups; ++i) {
    const rds::GroupBytes packed = rds::PackGroup(pass[i % pass.size()]);
    bytes.append(reinterpret_cast<const char*>(packed.data()), packed.size());
  }
  for (std::size_t i = 500; i < kApplicationGroups; i += 1000) {
    bytes[i * rds::kGroupBytes + 7] = static_cast<char>(bytes[i * rds::kGroupBytes + 7] ^ 0x04);
  }
  return bytes;
}

const std::string& ApplicationSample() {
  static const std::string kBytes = ApplicationBytes();
  return kBytes;
}

// Writes `bytes` to a new temporary file and returns its path.
std::string TemporaryFile(const std::string& bytes) {
  std::string name = "/tmp/rds-bench-XXXXXX";
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    std::abort();
  }
  const ssize_t written = ::write(fd, bytes.data(), bytes.size());
  if (written != static_cast<ssize_t>(bytes.size()) || ::close(fd) != 0) {
    std::abort();
  }
  return name;
}

std::string ApplicationFile() {
  static const std::string kPath = TemporaryFile(ApplicationSample());
  return kPath;
}

std::string SampleFile() {
  static const std::string kPath = TemporaryFile(Sample());
  return kPath;
}

void BM_CheckAndDecode(benchmark::State& state) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(Sample().data());
  for (auto _ : state) {
    rds::StationSummary summary;
    for (std::size_t i = 0; i < kGroups; ++i) {
      summary.Add(rds::DecodeGroup(rds::UnpackGroup(bytes + i * rds::kGroupBytes)));
    }
    benchmark::DoNotOptimize(summary);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kGroups));
}
BENCHMARK(BM_CheckAndDecode)->Unit(benchmark::kMillisecond);

void BM_CheckOnly(benchmark::State& state) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(Sample().data());
  for (auto _ : state) {
    unsigned failed = 0;
    for (std::size_t i = 0; i < kGroups; ++i) {
      failed += rds::UnpackGroup(bytes + i * rds::kGroupBytes).failed_blocks;
    }
    benchmark::DoNotOptimize(failed);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kGroups));
}
BENCHMARK(BM_CheckOnly)->Unit(benchmark::kMillisecond);

// The core decoder on the 1 000 000 groups with the applications' groups, as `seq show` runs
// it: each group decoded with the group types its 3A groups announced, then summarised.
void BM_CheckAndDecodeApplications(benchmark::State& state) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(ApplicationSample().data());
  for (auto _ : state) {
    rds::StationSummary summary;
    for (std::size_t i = 0; i < kApplicationGroups; ++i) {
      summary.Add(rds::DecodeGroup(rds::UnpackGroup(bytes + i * rds::kGroupBytes),
                                   summary.application_groups));
    }
    benchmark::DoNotOptimize(summary);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kApplicationGroups));
}
BENCHMARK(BM_CheckAndDecodeApplications)->Unit(benchmark::kMillisecond);

// `seq show` (lines, and --json) as a function on the 1 000 000 groups.
void BM_SeqShowApplications(benchmark::State& state, bool json) {
  const std::string path = ApplicationFile();
  NullBuffer buffer;
  std::ostream null(&buffer);
  for (auto _ : state) {
    if (cli::SeqShow({path, json}, null, null) != cli::kExitCheckWords) {
      state.SkipWithError("seq show did not find the corrupted groups");
      break;
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kApplicationGroups));
}
BENCHMARK_CAPTURE(BM_SeqShowApplications, text, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SeqShowApplications, json, true)->Unit(benchmark::kMillisecond);

// The tests' decoder, written apart from the library: the yardstick for `seq show`.
void BM_IndependentDecoder(benchmark::State& state) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(Sample().data());
  for (auto _ : state) {
    benchmark::DoNotOptimize(rds_test::DecodeGroups(bytes, static_cast<int>(kGroups)));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kGroups));
}
BENCHMARK(BM_IndependentDecoder)->Unit(benchmark::kMillisecond);

void BM_SeqShowJson(benchmark::State& state) {
  const std::string path = SampleFile();
  NullBuffer buffer;
  std::ostream null(&buffer);
  for (auto _ : state) {
    const int code = cli::SeqShow({path, true}, null, null);
    if (code != cli::kExitCheckWords) {
      state.SkipWithError("seq show did not find the corrupted groups");
      break;
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kGroups));
}
BENCHMARK(BM_SeqShowJson)->Unit(benchmark::kMillisecond);

#ifdef KT_TOOL_PATH
// Runs the tool as a user does, output to /dev/null; its exit code, or -1. `peak_kib` gets the
// child's peak resident set.
int RunTool(std::vector<std::string> args, long& peak_kib) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  args.insert(args.begin(), KT_TOOL_PATH);
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& a : args) {
    argv.push_back(a.data());
  }
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, KT_TOOL_PATH, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  rusage usage{};
  if (spawned != 0 || ::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status)) {
    return -1;
  }
  peak_kib = usage.ru_maxrss;
  return WEXITSTATUS(status);
}

// The tool on the 100 000 groups: `seq show` and `seq show --json`.
void BM_ToolSeqShow(benchmark::State& state, bool json) {
  const std::string path = SampleFile();
  long peak_kib = 0;
  for (auto _ : state) {
    std::vector<std::string> args{"seq", "show", path};
    if (json) {
      args.emplace_back("--json");
    }
    if (RunTool(args, peak_kib) != cli::kExitCheckWords) {
      state.SkipWithError("kt47200m seq show failed");
      break;
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kGroups));
  state.counters["peak_MiB"] = static_cast<double>(peak_kib) / 1024.0;
}
BENCHMARK_CAPTURE(BM_ToolSeqShow, text, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ToolSeqShow, json, true)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr std::size_t kLargeGroups = 4000000;

// Where the large file lies once it is made.
std::string& LargePath() {
  static std::string path;
  return path;
}

// The sample repeated to kLargeGroups groups.
std::string LargeFile() {
  if (LargePath().empty()) {
    std::string name = "/tmp/rds-bench-large-XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
      std::abort();
    }
    const std::string& bytes = Sample();
    for (std::size_t done = 0; done < kLargeGroups; done += kGroups) {
      if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        std::abort();
      }
    }
    if (::close(fd) != 0) {
      std::abort();
    }
    LargePath() = name;
  }
  return LargePath();
}

// Peak memory of one command on the large file; what it wrote is removed after.
void BM_ToolPeakMemory(benchmark::State& state, std::vector<std::string> args) {
  const std::string input = LargeFile();
  const std::string output = input + ".out";
  for (std::string& a : args) {
    a = a == "IN" ? input : a == "OUT" ? output : a;
  }
  long peak_kib = 0;
  for (auto _ : state) {
    const int code = RunTool(args, peak_kib);
    if (code != cli::kExitCheckWords) {
      state.SkipWithError("kt47200m did not find the corrupted groups");
      break;
    }
  }
  std::remove(output.c_str());
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kLargeGroups));
  state.counters["peak_MiB"] = static_cast<double>(peak_kib) / 1024.0;
}
BENCHMARK_CAPTURE(BM_ToolPeakMemory, show, std::vector<std::string>{"seq", "show", "IN"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_ToolPeakMemory, show_json,
                  std::vector<std::string>{"seq", "show", "--json", "IN"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_ToolPeakMemory, convert,
                  std::vector<std::string>{"seq", "convert", "IN", "OUT"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
#endif

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::remove(SampleFile().c_str());
  std::remove(ApplicationFile().c_str());
#ifdef KT_TOOL_PATH
  if (!LargePath().empty()) {
    std::remove(LargePath().c_str());
  }
#endif
  return 0;
}
