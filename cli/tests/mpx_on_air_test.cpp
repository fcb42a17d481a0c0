// The whole way on the air: a sequence built from a description, uploaded with the tool to
// kt47200m-sim --mpx out.wav and selected, comes out of out.wav group for group, with the
// pilot, the stereo sidebands, the tones and ARI there exactly while they are switched on.
#include <gtest/gtest.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): kill
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "rds_demodulator.h"
#include "seq_test_files.h"
#include "tone_meter.h"
#include "tool_run.h"
#include "wav_reader.h"

extern char** environ;  // NOLINT(readability-redundant-declaration)

namespace {

constexpr int kRate = 228000;
constexpr int kSpeed = 20;
// Each setting is on air this long (signal time) before the next; the first part of it is
// left out of the measurements, which need only show what the setting sends.
constexpr double kPhaseSeconds = 1.5;
constexpr double kSettleSeconds = 0.5;

// kt47200m-sim as a child process; its first line of output is the device path.
class Simulator {
 public:
  explicit Simulator(const std::vector<std::string>& args) {
    std::array<int, 2> out{};
    if (::pipe(out.data()) != 0) {
      ADD_FAILURE() << "pipe";
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> argv = {KT_SIM_EXECUTABLE};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    pointers.reserve(argv.size() + 1);
    for (std::string& arg : argv) {
      pointers.push_back(arg.data());
    }
    pointers.push_back(nullptr);
    const int error =
        ::posix_spawn(&pid_, KT_SIM_EXECUTABLE, &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (error != 0) {
      pid_ = -1;
      ::close(out[0]);
      ADD_FAILURE() << "cannot start the simulator";
      return;
    }
    char c = 0;
    while (::read(out[0], &c, 1) == 1 && c != '\n') {
      path_ += c;
    }
    ::close(out[0]);
  }
  ~Simulator() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  Simulator(const Simulator&) = delete;
  Simulator& operator=(const Simulator&) = delete;

  [[nodiscard]] const std::string& Path() const { return path_; }

  // Stops it with SIGTERM; its exit status.
  int Stop() {
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  pid_t pid_ = -1;
  std::string path_;
};

// Waits (by the file's header, which the simulator keeps up to date) until the file holds
// `frames` frames; false after 20 seconds.
bool WaitForFrames(const std::string& path, long long frames) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (mpx_test::FramesOf(path) < frames) {
    if (std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

struct Phase {
  std::vector<std::vector<std::string>> commands;
  long long start = 0;  // frames in the file once the commands were carried out
};

double Level(const std::vector<float>& x, long long start, double hz) {
  const auto from =
      static_cast<std::size_t>(start + static_cast<long long>(kSettleSeconds * kRate));
  const auto count = static_cast<std::size_t>((kPhaseSeconds - kSettleSeconds) * kRate);
  return mpx_test::Measure(std::span<const float>(x.data() + from, count), kRate, hz).amplitude;
}

TEST(MpxOnAir, UploadedSequenceComesOutGroupForGroupWithTheSwitchedParts) {
  ScratchDir dir;
  const std::string description = dir.Write("car.toml",
                                            "pi = \"D3C2\"\n"
                                            "ps = \"TESTCAR\"\n"
                                            "rt = \"Stau auf der A3 zwischen Koeln und Bonn\"\n"
                                            "af = [88.0, 98.3]\n");
  const std::string groups = dir.Path("car.rds");
  ASSERT_EQ(RunTool({"seq", "build", description, "-o", groups}).exit_code, 0);
  const std::string out = dir.Path("out.wav");
  Simulator sim({"--mpx", out, "--mpx-speed", std::to_string(kSpeed)});
  ASSERT_FALSE(sim.Path().empty());

  std::vector<Phase> phases = {
      {{}},  // factory settings: pilot and stereo on, nothing else
      {{{"upload", groups, "--slot", "3", "--select"}}},
      {{{"switch", "st1l", "on"}, {"switch", "sk", "on"}, {"switch", "bk", "on"}}},
      {{{"switch", "pilot", "off"},
        {"switch", "stereo", "off"},
        {"switch", "st1l", "off"},
        {"switch", "st1r", "on"},
        {"switch", "bk", "off"},
        {"switch", "dk", "on"}}},
      {{{"select", "off"}}},
  };
  for (Phase& phase : phases) {
    for (const std::vector<std::string>& command : phase.commands) {
      std::vector<std::string> args = {"-d", sim.Path()};
      args.insert(args.end(), command.begin(), command.end());
      const ToolResult r = RunTool(args);
      ASSERT_EQ(r.exit_code, 0) << command.front() << ": " << r.err;
    }
    // A status query is answered only after every command before it was carried out, also
    // right after a client that waited for no reply (a switch command).
    const ToolResult status = RunTool({"-d", sim.Path(), "status"});
    ASSERT_EQ(status.exit_code, 0) << &phase - phases.data() << ": " << status.err;
    phase.start = mpx_test::FramesOf(out);
    ASSERT_TRUE(WaitForFrames(out, phase.start + static_cast<long long>(kPhaseSeconds * kRate)));
  }
  ASSERT_EQ(sim.Stop(), 0);
  const mpx_test::SoundFile sound = mpx_test::ReadSoundFile(out);
  ASSERT_TRUE(sound.ok);
  ASSERT_EQ(sound.rate, kRate);
  const std::vector<float>& x = sound.samples;

  // RDS: from the start to the switching off, silence and then every group of the slot in
  // turn, from its first (or, as the demodulator finds its first bit only against the
  // one before, its second).
  const std::string sent = dir.Read("car.rds");
  const std::size_t pass = sent.size() / 13;
  const long long switched_off = phases[3].start + static_cast<long long>(kPhaseSeconds * kRate);
  const auto on_air = std::span<const float>(x.data(), static_cast<std::size_t>(switched_off));
  const mpx_test::Demodulated d = mpx_test::DemodulateRds(on_air, kRate);
  ASSERT_TRUE(d.synced);
  EXPECT_EQ(d.block_errors, 0);
  ASSERT_GE(d.groups.size(), 40U);
  const std::string first(d.groups[0].begin(), d.groups[0].end());
  std::size_t at = 0;
  while (at < pass && sent.substr(at * 13, 13) != first) {
    ++at;
  }
  ASSERT_LT(at, 2U) << "the slot is sent from its first group on";
  EXPECT_GT(d.first_group_sample, static_cast<double>(phases[0].start) + kPhaseSeconds * kRate);
  for (std::size_t i = 0; i < d.groups.size(); ++i) {
    EXPECT_EQ(std::string(d.groups[i].begin(), d.groups[i].end()),
              sent.substr((at + i) % pass * 13, 13))
        << "group " << i;
  }
  const auto silent = [&](std::size_t p) {
    const auto from =
        static_cast<std::size_t>(static_cast<double>(phases[p].start) + kSettleSeconds * kRate);
    return mpx_test::DemodulateRds(
        std::span<const float>(x.data() + from, static_cast<std::size_t>(kRate)), kRate);
  };
  EXPECT_FALSE(silent(0).synced);
  EXPECT_FALSE(silent(4).synced);
  // What is left on the subcarrier then is the ARI carrier's modulation, nothing like data.
  EXPECT_LT(silent(4).symbol_strength, silent(1).symbol_strength * 0.1);

  // The other parts, phase by phase: frequency and whether it is there.
  struct Part {
    double hz;
    std::array<bool, 5> present;
  };
  const double area = 57000.0 / 2400;  // area A, the default
  const std::vector<Part> parts = {
      {19000, {true, true, true, false, false}},           // pilot
      {38000, {false, false, false, false, false}},        // suppressed carrier
      {1000, {false, false, true, false, false}},          // left tone
      {37000, {false, false, true, false, false}},         // its stereo sideband
      {3000, {false, false, false, true, true}},           // right tone
      {35000, {false, false, false, false, false}},        // mono: no sideband
      {57000, {false, false, true, true, true}},           // ARI carrier
      {57000 + area, {false, false, true, false, false}},  // area tone
      {57000 + 125, {false, false, false, true, true}},    // announcement
  };
  for (const Part& part : parts) {
    for (std::size_t p = 0; p < phases.size(); ++p) {
      const double level = Level(x, phases[p].start, part.hz);
      if (part.present.at(p)) {
        EXPECT_GT(level, 0.004) << part.hz << " Hz in phase " << p;
      } else {
        EXPECT_LT(level, 1e-3) << part.hz << " Hz in phase " << p;
      }
    }
  }
}

}  // namespace
