// kt47200m-sim: the simulated generator as a program. Prints its device path (or the
// address it listens on), serves it (and transmits its multiplex signal with --mpx)
// until SIGINT, SIGTERM or SIGHUP, then finishes its output, removes its link and exits 0.
#include <pthread.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): sigwait and sigset_t
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "kt47200m_sim/cli_options.h"
#include "kt47200m_sim/device_link.h"
#include "kt47200m_sim/mpx_transmitter.h"
#include "kt47200m_sim/server.h"
#include "kt47200m_sim/sim_clock.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr const char* kProgram = "kt47200m-sim";

// Blocks SIGINT, SIGTERM and SIGHUP (a closed terminal) in this thread and every thread
// started after it, so that only sigwait() below takes them.
bool blockStopSignals(sigset_t& signals) {
  return sigemptyset(&signals) == 0 && sigaddset(&signals, SIGINT) == 0 &&
         sigaddset(&signals, SIGTERM) == 0 && sigaddset(&signals, SIGHUP) == 0 &&
         pthread_sigmask(SIG_BLOCK, &signals, nullptr) == 0;
}

int serve(const ktsim::CliOptions& options, const sigset_t& stopSignals) {
  std::unique_ptr<ktsim::Server> made =
      options.network
          ? std::make_unique<ktsim::Server>(*options.network, options.faults, options.memoryBytes)
          : std::make_unique<ktsim::Server>(options.faults, options.memoryBytes);
  ktsim::Server& server = *made;
  server.keepReceived(false);  // nobody asks for them here
  if (options.clockSpeed != 1) {
    auto clock = std::make_shared<const ktsim::SimClock>(options.clockSpeed);
    server.withGenerator([&clock](ktsim::Generator& generator) { generator.setClock(clock); });
  }
  if (!options.tracePath.empty()) {
    server.traceTo(options.tracePath);
  }
  std::unique_ptr<ktsim::DeviceLink> link;
  if (!options.linkPath.empty()) {
    link = std::make_unique<ktsim::DeviceLink>(options.linkPath, server.path());
  }
  std::unique_ptr<ktsim::MpxTransmitter> transmitter;
  if (options.mpx) {
    transmitter = std::make_unique<ktsim::MpxTransmitter>(server, *options.mpx);
  }
  // Raw samples on standard output leave the path to standard error.
  std::ostream& where = options.mpx && options.mpx->path == "-" ? std::cerr : std::cout;
  where << server.path() << std::endl;  // flushed: the caller reads it at once
  if (!where) {
    std::cerr << kProgram << ": cannot write where it serves\n";
    return kExitFailure;
  }
  // Output that can no longer be written (a reader gone from the pipe, a full disk) ends
  // the simulator as a stop signal would, with a failure.
  static std::atomic<bool> outputFailed{false};
  if (transmitter) {
    transmitter->start([](const std::string& error) {
      std::cerr << kProgram << ": " << error << '\n';
      outputFailed = true;
      ::kill(::getpid(), SIGTERM);
    });
  }
  int signal = 0;
  if (sigwait(&stopSignals, &signal) != 0) {
    std::cerr << kProgram << ": cannot wait for a stop signal\n";
    return kExitFailure;
  }
  if (transmitter) {
    if (const std::string error = transmitter->finish(); !error.empty()) {
      std::cerr << kProgram << ": " << error << '\n';
      return kExitFailure;
    }
  }
  return outputFailed ? kExitFailure : kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const ktsim::CliParseResult parsed = ktsim::parseCliOptions(args);
  if (!parsed.error.empty()) {
    std::cerr << kProgram << ": " << parsed.error << "\nTry '" << kProgram
              << " --help' for more information.\n";
    return kExitUsage;
  }
  if (parsed.options.help) {
    std::cout << ktsim::cliUsage(kProgram);
    return std::cout.flush() ? kExitOk : kExitFailure;
  }
  if (parsed.options.version) {
    std::cout << kProgram << ' ' << KT_SIM_VERSION << '\n';
    return std::cout.flush() ? kExitOk : kExitFailure;
  }
  // A reader that goes away before the path is printed makes the write fail, which is
  // reported, instead of killing the program.
  if (std::signal(SIGPIPE, SIG_IGN) == SIG_ERR) {
    std::cerr << kProgram << ": cannot set up signal handling\n";
    return kExitFailure;
  }
  sigset_t stopSignals{};
  if (!blockStopSignals(stopSignals)) {
    std::cerr << kProgram << ": cannot set up signal handling\n";
    return kExitFailure;
  }
  try {
    return serve(parsed.options, stopSignals);
  } catch (const std::exception& error) {
    std::cerr << kProgram << ": " << error.what() << '\n';
    return kExitFailure;
  }
}
