// kt47200m-sim as a program: path on stdout, link, FLAGS through the link, clean stop.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): kill
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine_fixture.h"
#include "line_client.h"
#include "replies.h"
#include "temp_dir.h"

// Handed to posix_spawn so that the simulator runs with the environment of the test.
extern char** environ;  // NOLINT(readability-redundant-declaration)

namespace ktsim::testing {
namespace {

// A host name that cannot resolve: its first label is longer than the 63 bytes a name may
// hold, so the resolver refuses it at once and no query leaves the machine.
const std::string kUnresolvableHost =
    "kt47200m-a-label-longer-than-dns-allows-so-no-lookup-leaves-this-host.invalid";

// Bounds the wait for the process to end; the reads from its pipes have their own limit for each
// poll.
constexpr std::chrono::seconds kExitTimeout{5};

// The simulator as a child process, with its standard output and error on pipes.
class SimulatorProcess {
 public:
  // Makes one pipe for each output stream, starts the simulator with the write ends in place of
  // its standard output and error, and keeps the read ends. Throws when a pipe or the process
  // cannot be made.
  explicit SimulatorProcess(const std::vector<std::string>& args) {
    std::array<int, 2> out{};
    std::array<int, 2> err{};
    if (::pipe(out.data()) != 0 || ::pipe(err.data()) != 0) {
      throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    // The child has no use for the read ends, which belong to the test.
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    std::vector<std::string> argv = {KT_SIM_EXECUTABLE};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> argvPointers;
    argvPointers.reserve(argv.size() + 1);
    // The pointers lead into the strings of argv, so argv must stay unchanged until the process
    // has been started.
    for (std::string& arg : argv) {
      argvPointers.push_back(arg.data());
    }
    // The argument array has to end with a null pointer.
    argvPointers.push_back(nullptr);
    // posix_spawn returns the error number itself, 0 for success.
    const int error =
        ::posix_spawn(&pid_, KT_SIM_EXECUTABLE, &actions, nullptr, argvPointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    // Only the read ends remain open in the test. If it kept a write end, readAll would not see
    // end of file when the simulator exits.
    stdout_ = out[0];
    stderr_ = err[0];
    if (error != 0) {
      pid_ = -1;
      throw std::runtime_error("cannot start " KT_SIM_EXECUTABLE);
    }
  }

  // A process that waitForExit has not collected is killed and reaped here, so a test that stops
  // at a failed ASSERT leaves none behind.
  ~SimulatorProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
    ::close(stdout_);
    ::close(stderr_);
  }
  // The object owns a process and two descriptors; a copy would kill and close them a second time.
  SimulatorProcess(const SimulatorProcess&) = delete;
  SimulatorProcess& operator=(const SimulatorProcess&) = delete;
  SimulatorProcess(SimulatorProcess&&) = delete;
  SimulatorProcess& operator=(SimulatorProcess&&) = delete;

  // The first line of standard output without its LF, or nothing on time-out.
  std::optional<std::string> firstLine() const { return readUntilLf(stdout_); }
  // Everything on standard error until the process closes it.
  std::string errorText() const { return readAll(stderr_); }
  // The first line of standard error without its LF, or nothing on time-out.
  std::optional<std::string> firstErrorLine() const { return readUntilLf(stderr_); }
  // Exactly `count` bytes of standard output, or fewer when it ends or falls silent.
  std::string readOutput(std::size_t count) const {
    std::string bytes(count, '\0');
    std::size_t got = 0;
    pollfd poller{stdout_, POLLIN, 0};
    while (got<count&& ::poll(&poller, 1, 5000)> 0) {
      const ssize_t n = ::read(stdout_, bytes.data() + got, count - got);
      if (n <= 0) {
        break;
      }
      got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
  }
  // Bytes waiting in the standard output pipe.
  int outputWaiting() const {
    int waiting = 0;
    return ::ioctl(stdout_, FIONREAD, &waiting) == 0 ? waiting : -1;
  }
  // No more reading of standard output: the pipe's reader is gone.
  void closeOutput() {
    ::close(stdout_);
    stdout_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  }

  // Call this only before waitForExit has returned a result. After that pid_ is -1, which kill
  // takes as every process the caller may signal.
  void signal(int number) const { ::kill(pid_, number); }
  pid_t pid() const { return pid_; }

  // The exit code, or nothing when it did not end normally within the time-out.
  std::optional<int> waitForExit() {
    // Polls with WNOHANG, since a plain waitpid would hang the test on a simulator that does not
    // stop.
    const auto deadline = std::chrono::steady_clock::now() + kExitTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      const pid_t done = ::waitpid(pid_, &status, WNOHANG);
      if (done == pid_) {
        // The process is reaped and its number may be reused, so the destructor must not signal it
        // any more.
        pid_ = -1;
        // Death by a signal gives nothing, just as a time-out does, so a comparison with 0 fails
        // for both.
        return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // pid_ is still set here, which leaves the process for the destructor to kill.
    return std::nullopt;
  }

 private:
  // Reads single bytes so that nothing after the LF is taken from the pipe.
  static std::optional<std::string> readUntilLf(int fd) {
    std::string text;
    char byte = 0;
    while (true) {
      pollfd poller{fd, POLLIN, 0};
      // The 5000 ms apply to each byte, not to the whole line. End of file before an LF also gives
      // nothing, and the partial line is dropped.
      if (::poll(&poller, 1, 5000) <= 0 || ::read(fd, &byte, 1) != 1) {
        return std::nullopt;
      }
      if (byte == '\n') {
        return text;
      }
      text += byte;
    }
  }

  // Returns what has arrived at end of file, on an error or after 5 seconds without data. With a
  // simulator that keeps running and stays quiet it takes those 5 seconds.
  static std::string readAll(int fd) {
    std::string text;
    std::array<char, 256> buffer{};
    while (true) {
      pollfd poller{fd, POLLIN, 0};
      if (::poll(&poller, 1, 5000) <= 0) {
        return text;
      }
      const ssize_t got = ::read(fd, buffer.data(), buffer.size());
      if (got <= 0) {
        return text;
      }
      text.append(buffer.data(), static_cast<std::size_t>(got));
    }
  }

  // Above 0 only while there is a process still to be reaped.
  pid_t pid_ = -1;
  int stdout_ = -1;
  int stderr_ = -1;
};

// Looks at the link itself: once the simulator has gone its device may be gone too, and stat would
// then report a forgotten link as missing.
bool exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

class ExecutableStopTest : public ::testing::TestWithParam<int> {};

TEST_P(ExecutableStopTest, ServesFlagsThroughItsLinkAndStopsCleanly) {
  const TempDir dir;
  const std::string link = dir.path() + "/com1";
  SimulatorProcess sim({"--link", link});
  // This also waits for start-up. The link is opened right afterwards, so it has to be in place by
  // the time the path is printed.
  const std::optional<std::string> device = sim.firstLine();
  ASSERT_TRUE(device.has_value());
  EXPECT_TRUE(device->starts_with("/dev/")) << *device;
  {
    const LineClient client(link);
    client.write("FLAGS\r\n");
    const std::optional<std::string> status = client.readLine();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(status->starts_with("SK=0 BK=0 DK=0")) << *status;
    EXPECT_EQ(client.readLine(), "FA=875 FB=1080\r\n");
  }
  sim.signal(GetParam());
  // Code 0 proves that the program handled the signal: with the default action it would die from
  // it, and waitForExit would return nothing.
  EXPECT_EQ(sim.waitForExit(), 0);
  EXPECT_FALSE(exists(link));
}

INSTANTIATE_TEST_SUITE_P(Signals, ExecutableStopTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) -> std::string {
                           // The names become part of the test names and must differ. Another
                           // signal needs a case of its own, or it would be called SIGHUP too.
                           switch (info.param) {
                             case SIGTERM:
                               return "SIGTERM";
                             case SIGINT:
                               return "SIGINT";
                             default:
                               return "SIGHUP";
                           }
                         });

// With --mpx -, standard output carries raw samples (the pilot of the factory settings
// among them) and the device path moves to standard error; a reader that goes away ends the
// simulator with a failure, named.
TEST(ExecutableTest, RawMultiplexOnStandardOutputPathOnStandardError) {
  // 171 kHz: nine samples a pilot period; the pilot at the level asked for.
  constexpr int kRate = 171000;
  SimulatorProcess sim(
      {"--mpx", "-", "--mpx-speed", "50", "--rate", "171000", "--level", "pilot=0.06"});
  const std::optional<std::string> path = sim.firstErrorLine();
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(path->rfind("/dev/pts/", 0), 0U) << *path;
  const std::string bytes = sim.readOutput(std::size_t{2} * kRate);
  ASSERT_EQ(bytes.size(), std::size_t{2} * kRate);
  double product = 0;  // against the pilot's sine, over whole periods
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto sample = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                  (static_cast<unsigned char>(bytes[i + 1]) << 8));
    const double theta = 2 * 3.141592653589793 * static_cast<double>(i / 2 % 9) / 9.0;
    product += sample / 32767.0 * std::sin(theta);
  }
  EXPECT_NEAR(2 * product / kRate, 0.06, 1e-3);
  sim.closeOutput();
  EXPECT_EQ(sim.waitForExit(), std::optional<int>(1));
  EXPECT_NE(sim.errorText().find("standard output: Broken pipe"), std::string::npos);
}

// A reader that stops reading fills the pipe; a stop signal still ends the simulator at once.
TEST(ExecutableTest, StopsCleanlyWhileItsPipeIsFull) {
  SimulatorProcess sim({"--mpx", "-", "--mpx-speed", "50"});
  ASSERT_TRUE(sim.firstErrorLine().has_value());
  // Full: at speed 50 a block comes every 0.2 ms, so a count that stays for 50 ms is the
  // writer held up.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int before = -1;
  while (std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const int now = sim.outputWaiting();
    if (now == before && now > 0) {
      break;
    }
    before = now;
  }
  ASSERT_EQ(sim.outputWaiting(), before);
  sim.signal(SIGTERM);
  EXPECT_EQ(sim.waitForExit(), std::optional<int>(0));
}

TEST(ExecutableTest, FaultOptionsReachTheServer) {
  // The acknowledgement is given in hexadecimal and the memory in decimal; 0x50 is the letter P.
  SimulatorProcess sim({"--ack-byte", "0x50", "--memory", "1300", "--noise"});
  const std::optional<std::string> device = sim.firstLine();
  ASSERT_TRUE(device.has_value());
  const LineClient client(*device);
  client.write("RESET\r\nLIST\r\n");
  EXPECT_EQ(client.read(1), "P");
  // After the reset no slot is left, so the listing is just the terminator and the full memory,
  // each with the noise in front.
  const std::string terminator = std::string(kLineNoise) + "0 _ 0 0 0\r\n";
  const std::string freeLine = std::string(kLineNoise) + "FREE=1300\r\n";
  // Reading by count compares the noise as well as the text.
  EXPECT_EQ(client.read(terminator.size() + freeLine.size()), terminator + freeLine);
  sim.signal(SIGTERM);
  EXPECT_EQ(sim.waitForExit(), 0);
}

// A slot of ten groups sent once lasts 0.88 s; a million times faster it is over before
// the status is asked for.
TEST(ExecutableTest, ClockSpeedRunsTheTransmissionFaster) {
  struct Case {
    std::vector<std::string> args;
    const char* prog;
  };
  const Case cases[] = {{{}, "PROG=5"}, {{"--clock-speed", "1000000"}, "PROG=0"}};
  for (const Case& c : cases) {
    SimulatorProcess sim(c.args);
    const std::optional<std::string> device = sim.firstLine();
    ASSERT_TRUE(device.has_value());
    const LineClient client(*device);
    client.write("PROG 5 130 1 0 TEN ");
    ASSERT_EQ(client.read(1), kAck);
    client.write(std::string(260, '0') + "\r\nPROG 5\r\n");
    ASSERT_EQ(client.read(1), kAck);
    client.write("FLAGS\r\n");
    const std::optional<std::string> status = client.readLine();
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(status->find(c.prog), std::string::npos) << *status;
    sim.signal(SIGTERM);
    EXPECT_EQ(sim.waitForExit(), 0);
  }
}

TEST(ExecutableTest, ServesOverTcpOnThePortItPrints) {
  for (const std::string option : {"--tcp", "--rfc2217"}) {
    // Port 0 lets the system choose a free one, so the printed address must show a different port.
    SimulatorProcess sim({option, "127.0.0.1:0"});
    const std::optional<std::string> address = sim.firstLine();
    ASSERT_TRUE(address.has_value()) << option;
    ASSERT_TRUE(address->starts_with("127.0.0.1:")) << *address;
    EXPECT_NE(*address, "127.0.0.1:0");
    {
      const LineClient client(TcpAddress{*address});
      client.write("FREQ B99.1\r\nFLAGS\r\n");
      ASSERT_TRUE(client.readLine().has_value()) << option;
      // 99.1 comes back in tenths as 991, which shows that FREQ was carried out over this
      // connection.
      EXPECT_EQ(client.readLine(), "FA=875 FB=991\r\n") << option;
    }
    sim.signal(SIGTERM);
    EXPECT_EQ(sim.waitForExit(), 0) << option;
  }
}

// The peak resident memory of a process in bytes, from /proc; 0 when unknown.
std::size_t peakResidentBytes(pid_t pid) {
  // Must be called while the process runs, because its entry in /proc goes once it has been
  // reaped.
  std::FILE* status = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
  if (status == nullptr) {
    return 0;
  }
  std::array<char, 256> line{};
  std::size_t kilobytes = 0;
  while (std::fgets(line.data(), line.size(), status) != nullptr) {
    // Lines with another label convert nothing and are passed over.
    if (std::sscanf(line.data(), "VmHWM: %zu kB", &kilobytes) == 1) {
      break;
    }
  }
  std::fclose(status);
  return kilobytes * 1024;
}

// Whatever arrives, and however much of it, the program's memory stays small: it keeps no
// copy of what it received and no upload that cannot fit.
TEST(ExecutableTest, MemoryStaysBoundedWhateverArrives) {
#ifdef KT_SANITIZED_BUILD
  GTEST_SKIP() << "under AddressSanitizer the resident memory is mostly its own quarantine";
#endif
  constexpr std::size_t kMiB = 1 << 20;
  // As much is sent as the limit allows in memory, so a program that kept all of it would go over.
  constexpr std::size_t kFeed = 64 * kMiB;
  constexpr std::size_t kLimit = 64 * kMiB;
  std::string garbage;
  for (int byte = 0; byte < 256; ++byte) {
    garbage += static_cast<char>(byte);
  }
  struct Case {
    std::string what;
    std::string before;
    std::string block;  // repeated up to kFeed bytes
    std::string after;
  };
  const std::vector<Case> cases = {
      {"line ends", "", "\r\n", ""},
      {"garbage", "", garbage, "\r\n"},
      {"upload longer than the memory", "PROG 1 999999999 1 0 HUGE ", "0123456789ABCDEF", "\r\n"},
  };
  for (const Case& c : cases) {
    // The memory is 16 MiB, far below the 999999999 bytes that the upload announces.
    SimulatorProcess sim({"--memory", "16777216"});
    const std::optional<std::string> device = sim.firstLine();
    ASSERT_TRUE(device.has_value());
    const LineClient client(*device);
    client.write(c.before);
    std::string block;
    // Each of the three blocks has a length that divides 1 MiB, so this gives exactly 1 MiB and
    // the loop below writes it 64 times.
    while (block.size() < kMiB) {
      block += c.block;
    }
    for (std::size_t sent = 0; sent < kFeed; sent += block.size()) {
      client.write(block);
    }
    // The CR LF in after closes the garbage or the upload, so that RESET starts a line of its own.
    client.write(c.after + "RESET\r\n");
    // The acknowledgement comes after everything before it was taken.
    const std::optional<std::string> reply = client.read(c.before.empty() ? 1 : 2);
    // The upload case reads two bytes, since its header is acknowledged too; the last one belongs
    // to RESET.
    ASSERT_TRUE(reply.has_value()) << c.what;
    EXPECT_EQ(reply->back(), '\x11') << c.what;
    const std::size_t peak = peakResidentBytes(sim.pid());
    // An unknown peak is 0 and would pass the upper limit without proving anything.
    EXPECT_GT(peak, 0U) << c.what;
    EXPECT_LT(peak, kLimit) << c.what << ": " << peak / kMiB << " MiB";
    sim.signal(SIGTERM);
    EXPECT_EQ(sim.waitForExit(), 0) << c.what;
  }
}

// Code 2 stands for a command line that is refused, code 1 in the tests below for a start that
// fails.
TEST(ExecutableTest, BadOptionExitsWithCodeTwo) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"--ack-byte", "300"}, "--ack-byte needs a number from 0 to 255"},
      {{"--tcp", "5000"}, "--tcp needs HOST:PORT"},
      {{"--tcp", "127.0.0.1:0", "--link", "/tmp/x"}, "--link makes no sense with --tcp"},
  };
  for (const Case& c : cases) {
    SimulatorProcess sim(c.args);
    EXPECT_EQ(sim.waitForExit(), 2) << c.message;
    // The process has ended by now, but its message is still in the pipe, and readAll stops at end
    // of file.
    EXPECT_NE(sim.errorText().find(c.message), std::string::npos) << c.message;
  }
}

TEST(ExecutableTest, AnAddressItCannotListenOnExitsWithCodeOne) {
  SimulatorProcess sim({"--tcp", kUnresolvableHost + ":0"});
  EXPECT_EQ(sim.waitForExit(), 1);
  EXPECT_NE(sim.errorText().find("cannot resolve " + kUnresolvableHost), std::string::npos);
}

TEST(ExecutableTest, RefusesToReplaceARegularFile) {
  const TempDir dir;
  const std::string file = dir.path() + "/com1";
  {
    std::FILE* created = std::fopen(file.c_str(), "w");
    ASSERT_NE(created, nullptr);
    std::fclose(created);
  }
  SimulatorProcess sim({"--link", file});
  EXPECT_EQ(sim.waitForExit(), 1);
  EXPECT_NE(sim.errorText().find("not a symbolic link"), std::string::npos);
  struct stat info {};
  // Neither the failed start nor the exit may have removed the file or put a link in its place.
  ASSERT_EQ(::lstat(file.c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
}

TEST(ExecutableTest, InformationOptionsPrintAndExit) {
  struct Case {
    std::vector<std::string> args;
    std::string firstLine;
  };
  const std::vector<Case> cases = {
      {{"--help"}, "Usage: kt47200m-sim [OPTION]..."},
      {{"-h"}, "Usage: kt47200m-sim [OPTION]..."},
      {{"--version"}, std::string("kt47200m-sim ") + KT_SIM_VERSION},
  };
  for (const Case& c : cases) {
    // These runs end by themselves, so no signal is sent.
    SimulatorProcess sim(c.args);
    EXPECT_EQ(sim.firstLine(), c.firstLine) << c.args.front();
    EXPECT_EQ(sim.waitForExit(), 0) << c.args.front();
  }
}

TEST(ExecutableTest, DoubleDashEndsTheOptions) {
  {
    // A double dash with nothing after it changes nothing, and the simulator starts as usual.
    SimulatorProcess sim({"--paced", "--"});
    const std::optional<std::string> device = sim.firstLine();
    ASSERT_TRUE(device.has_value());
    EXPECT_TRUE(device->starts_with("/dev/")) << *device;
    sim.signal(SIGTERM);
    EXPECT_EQ(sim.waitForExit(), 0);
  }
  // Behind the double dash --help is a plain argument, and the program refuses it instead of
  // printing its help.
  SimulatorProcess sim({"--", "--help"});
  EXPECT_EQ(sim.waitForExit(), 2);
  EXPECT_NE(sim.errorText().find("unexpected argument --help"), std::string::npos);
}

}  // namespace
}  // namespace ktsim::testing
