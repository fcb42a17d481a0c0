// What the kt47200m program adds to a status query: the whole process (start, parsing, the
// library's open, query and close, output, exit) beside the same library calls in-process.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "kt47200m_sim/server.h"
#include "rds_kt47200m.h"

extern char** environ;

namespace {

void Check(int result, const char* what) {
  if (result < 0) {
    throw std::runtime_error(std::string(what) + " failed: " + KT_ErrorMsg(result, 1));
  }
}

// Runs the program once with stdout and stderr on /dev/null; its exit status.
int RunTool(const std::vector<std::string>& arguments) {
  std::vector<std::string> strings = arguments;
  std::vector<char*> argv;
  argv.reserve(strings.size() + 1);
  for (auto& s : strings) {
    argv.push_back(s.data());
  }
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0 ||
      posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0) != 0 ||
      posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0) != 0) {
    throw std::runtime_error("posix_spawn_file_actions");
  }
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    throw std::runtime_error(std::string("posix_spawn: ") + std::strerror(spawned));
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      throw std::runtime_error("waitpid");
    }
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the command line `arguments` as a process per iteration.
void Process(benchmark::State& state, const std::vector<std::string>& arguments) {
  for (auto _ : state) {
    if (RunTool(arguments) != 0) {
      state.SkipWithError("the process failed");
      break;
    }
  }
}

// Any process at all on this machine: the floor under the program's figure.
void BM_TrueProcess(benchmark::State& state) {
  Process(state, {"/bin/true"});
}
BENCHMARK(BM_TrueProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// `kt47200m -d <simulator> status` as a whole process, readable and as JSON.
void BM_ToolStatus(benchmark::State& state, bool json) {
  ktsim::Server server;
  std::vector<std::string> arguments = {KT_TOOL_PATH, "-d", server.path(), "status"};
  if (json) {
    arguments.emplace_back("--json");
  }
  Process(state, arguments);
}
BENCHMARK_CAPTURE(BM_ToolStatus, text, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ToolStatus, json, true)->Unit(benchmark::kMillisecond)->UseRealTime();

// The library calls the program makes, in this process: open, status query, close.
void BM_LibraryOpenStatusClose(benchmark::State& state) {
  ktsim::Server server;
  if (setenv("KT47200M_COM1", server.path().c_str(), 1) != 0) {
    throw std::runtime_error("setenv");
  }
  sKT_state status{};
  for (auto _ : state) {
    Check(KT_Open(1), "open");
    Check(KT_GetState(&status), "status");
    Check(KT_Close(), "close");
  }
}
BENCHMARK(BM_LibraryOpenStatusClose)->Unit(benchmark::kMillisecond)->UseRealTime();

// The status query alone on an open port.
void BM_LibraryStatus(benchmark::State& state) {
  ktsim::Server server;
  if (setenv("KT47200M_COM1", server.path().c_str(), 1) != 0) {
    throw std::runtime_error("setenv");
  }
  Check(KT_Open(1), "open");
  sKT_state status{};
  for (auto _ : state) {
    Check(KT_GetState(&status), "status");
  }
  Check(KT_Close(), "close");
}
BENCHMARK(BM_LibraryStatus)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
