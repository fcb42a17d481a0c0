/*
 * Spawns the tool with its standard streams on pipes, /dev/null or a pseudo-terminal, and turns
 * its output and its end into results for the tests. A one-shot run goes through StartChild, then
 * Drain, then Wait: output is read to its end first, because a child blocked on a full pipe would
 * not exit. RunningTool keeps the child between calls instead and hands out its output line by
 * line. In both, the parent closes its copies of the child's ends right after the spawn, since the
 * end of output arrives only when the last writer is gone.
 */
#include "tool_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

// POSIX leaves the declaration of this variable to the program.
extern char** environ;

namespace {

// Limits one Drain call as a whole, not each read. RunningTool has its own limits of 10 seconds.
constexpr auto kLimit = std::chrono::seconds(30);

// Comparing rfind at position 0 with 0 is a prefix test, so LC_ALL and LC_TIME are both dropped.
// Otherwise the caller's locale could change the messages that tests compare.
bool Dropped(const std::string& entry) {
  const std::string name = entry.substr(0, entry.find('='));
  return name == "LANG" || name == "LANGUAGE" || name.rfind("LC_", 0) == 0 ||
         name.rfind("KT47200M_COM", 0) == 0;
}

// Names in `extra` are skipped while copying, so no name from `extra` appears twice in the child.
// `extra` can also bring back a dropped name, such as LANG.
std::vector<std::string> ChildEnvironment(const Environment& extra) {
  std::vector<std::string> entries;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry(*e);
    if (!Dropped(entry) && extra.count(entry.substr(0, entry.find('='))) == 0) {
      entries.push_back(entry);
    }
  }
  for (const auto& [name, value] : extra) {
    entries.push_back(name);
    entries.back().append("=").append(value);
  }
  return entries;
}

// The pointers lead into `strings`, which must stay alive and unchanged until the spawn is done.
// The closing null marks the end of the list for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  pointers.reserve(strings.size() + 1);
  for (auto& s : strings) {
    pointers.push_back(s.data());
  }
  pointers.push_back(nullptr);
  return pointers;
}

// Reads the descriptors until all reach their end or the limit passes; true when all ended.
bool Drain(std::vector<std::pair<int, std::string*>> sources) {
  // Fixed once, so a child that keeps printing cannot extend its time.
  const auto deadline = std::chrono::steady_clock::now() + kLimit;
  while (!sources.empty()) {
    std::vector<pollfd> fds;
    fds.reserve(sources.size());
    for (const auto& source : sources) {
      fds.push_back({source.first, POLLIN, 0});
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      return false;
    }
    const int ready = poll(fds.data(), fds.size(), static_cast<int>(left.count()));
    // An interrupted poll is repeated, with the remaining time worked out again.
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    if (ready <= 0) {
      return false;
    }
    // Goes backwards because an ended source is erased on the way: removing index 1 leaves index 0
    // in place, so fds[i] and sources[i] still belong together.
    for (std::size_t i = fds.size(); i-- > 0;) {
      // A hang-up sets revents as well, and the read below then reports the end.
      if (fds[i].revents == 0) {
        continue;
      }
      char buffer[4096];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sources[i].second->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        // End of a pipe, or EIO once the terminal's last writer has gone.
        sources.erase(sources.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  }
  return true;
}

// A child that was not drained is killed but still reaped, so it does not stay behind as a zombie.
// The result is then -1, not the 137 that SIGKILL would give.
int Wait(pid_t pid, bool drained) {
  if (!drained) {
    ADD_FAILURE() << "kt47200m did not finish within the limit; killing it";
    kill(pid, SIGKILL);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      ADD_FAILURE() << "waitpid: " << std::strerror(errno);
      return -1;
    }
  }
  if (!drained) {
    return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Where one of the child's standard descriptors comes from: a descriptor of ours, or a path.
struct Redirect {
  int target;
  int from = -1;
  // When set, the path is opened with `flags` and `from` is not used; when null, `from` is
  // duplicated onto `target`.
  const char* path = nullptr;
  int flags = 0;
};

// The posix_spawn functions return the error number instead of setting errno, so the result itself
// goes to strerror.
void Must(int result, const char* what) {
  if (result != 0) {
    ADD_FAILURE() << what << ": " << std::strerror(result);
  }
}

// Starts the tool with `arguments` and the child environment; -1 when it cannot start.
pid_t StartChild(const std::vector<std::string>& arguments, const Environment& extra,
                 const std::vector<Redirect>& redirects) {
  std::vector<std::string> argv_strings = {ToolPath()};
  argv_strings.insert(argv_strings.end(), arguments.begin(), arguments.end());
  std::vector<std::string> env_strings = ChildEnvironment(extra);
  posix_spawn_file_actions_t actions;
  Must(posix_spawn_file_actions_init(&actions), "posix_spawn_file_actions_init");
  // The duplicate made by dup2 does not inherit close-on-exec. The child therefore keeps only
  // descriptors 0 to 2 of these, while the originals close when the tool starts.
  for (const auto& r : redirects) {
    if (r.path != nullptr) {
      Must(posix_spawn_file_actions_addopen(&actions, r.target, r.path, r.flags, 0), "addopen");
    } else {
      Must(posix_spawn_file_actions_adddup2(&actions, r.from, r.target), "adddup2");
    }
  }
  auto argv = Pointers(argv_strings);
  auto envp = Pointers(env_strings);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  Must(posix_spawn_file_actions_destroy(&actions), "posix_spawn_file_actions_destroy");
  if (spawned != 0) {
    ADD_FAILURE() << "posix_spawn " << argv[0] << ": " << std::strerror(spawned);
    return -1;
  }
  return pid;
}

}  // namespace

std::string ToolPath() {
  return KT_TOOL_PATH;
}

namespace {

// Runs the tool with stdin from /dev/null, or from a pipe that gets `input` when it is given.
ToolResult Run(const std::vector<std::string>& arguments, const Environment& extra,
               const std::string* input) {
  ToolResult result;
  int in[2] = {-1, -1};
  int out[2] = {-1, -1};
  int err[2] = {-1, -1};
  // With close-on-exec the child does not inherit the parent's ends. If it held the write end of
  // its own stdin pipe, it would never see the end of its input.
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0 ||
      (input != nullptr && pipe2(in, O_CLOEXEC) != 0)) {
    ADD_FAILURE() << "pipe: " << std::strerror(errno);
    return result;
  }
  const Redirect stdin_redirect =
      input != nullptr ? Redirect{0, in[0]} : Redirect{0, -1, "/dev/null", O_RDONLY};
  const pid_t pid = StartChild(arguments, extra, {stdin_redirect, {1, out[1]}, {2, err[1]}});
  close(out[1]);
  close(err[1]);
  std::thread feeder;
  if (input != nullptr) {
    close(in[0]);
    // The tool may stop reading early; its end of the pipe then closes and writing fails.
    signal(SIGPIPE, SIG_IGN);
    // Writing runs in its own thread beside Drain. With a large input, the parent could otherwise
    // block on a full stdin pipe while the child blocks on a full output pipe.
    feeder = std::thread([fd = in[1], input] {
      std::size_t done = 0;
      while (done < input->size()) {
        const ssize_t n = write(fd, input->data() + done, input->size() - done);
        if (n <= 0 && errno != EINTR) {
          break;
        }
        // A write may take only part of the input; the loop goes on from there, and an interrupted
        // one adds nothing.
        done += n > 0 ? static_cast<std::size_t>(n) : 0;
      }
      // Closing is what gives the tool the end of its input.
      close(fd);
    });
  }
  if (pid > 0) {
    const bool drained = Drain({{out[0], &result.out}, {err[0], &result.err}});
    result.exit_code = Wait(pid, drained);
  }
  // The thread uses the caller's `input` and must end before the return; destroying a joinable
  // std::thread would also terminate the program.
  if (feeder.joinable()) {
    feeder.join();
  }
  close(out[0]);
  close(err[0]);
  return result;
}

}  // namespace

ToolResult RunTool(const std::vector<std::string>& arguments, const Environment& extra) {
  return Run(arguments, extra, nullptr);
}

ToolResult RunToolWithInput(const std::vector<std::string>& arguments, const std::string& input,
                            const Environment& extra) {
  // An empty `input` still means a pipe, closed at once, because Run goes by the pointer and not
  // by the length.
  return Run(arguments, extra, &input);
}

ToolResult RunToolOnTerminal(const std::vector<std::string>& arguments, const Environment& extra) {
  ToolResult result;
  int controller = -1;
  int terminal = -1;
  // A fixed 80 by 24 window keeps output that depends on the terminal's width the same on every
  // machine.
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 24;
  if (openpty(&controller, &terminal, nullptr, nullptr, &size) != 0) {
    ADD_FAILURE() << "openpty: " << std::strerror(errno);
    return result;
  }
  // openpty has no flag for close-on-exec, so it is set afterwards, before the spawn.
  fcntl(controller, F_SETFD, FD_CLOEXEC);
  fcntl(terminal, F_SETFD, FD_CLOEXEC);
  const pid_t pid =
      StartChild(arguments, extra, {{0, -1, "/dev/null", O_RDONLY}, {1, terminal}, {2, terminal}});
  close(terminal);
  if (pid > 0) {
    // The terminal's default settings on Linux turn each newline into \r\n, and `out` holds the
    // text in that form.
    const bool drained = Drain({{controller, &result.out}});
    result.exit_code = Wait(pid, drained);
  }
  close(controller);
  return result;
}

RunningTool::RunningTool(const std::vector<std::string>& arguments, const Environment& extra) {
  int out[2] = {-1, -1};
  int err[2] = {-1, -1};
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe: " << std::strerror(errno);
    return;
  }
  // If the start fails, pid_ is -1: Signal then does nothing and Wait returns -1.
  pid_ = StartChild(arguments, extra, {{0, -1, "/dev/null", O_RDONLY}, {1, out[1]}, {2, err[1]}});
  close(out[1]);
  close(err[1]);
  out_.fd = out[0];
  err_.fd = err[0];
}

RunningTool::~RunningTool() {
  // pid_ is positive only while the child has not been reaped, so SIGKILL cannot reach a foreign
  // process that was given the same number.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    static_cast<void>(Wait());
  }
  for (const int fd : {out_.fd, err_.fd}) {
    if (fd >= 0) {
      close(fd);
    }
  }
}

std::string RunningTool::ReadLine() {
  return ReadLineOf(out_);
}

std::string RunningTool::ReadErrorLine() {
  return ReadLineOf(err_);
}

// Bytes after the newline stay in `buffered`: if one read brings "a\nb\n", this call returns "a"
// and the next returns "b" without reading. A blank line also comes back as an empty string, just
// like the end or a time-out.
std::string RunningTool::ReadLineOf(Stream& stream) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (stream.buffered.find('\n') == std::string::npos && stream.fd >= 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd fd{stream.fd, POLLIN, 0};
    if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) <= 0) {
      return "";
    }
    char buffer[512];
    const ssize_t n = read(stream.fd, buffer, sizeof buffer);
    // Text without a final newline is not returned; it stays in the buffer.
    if (n <= 0) {
      return "";
    }
    stream.buffered.append(buffer, static_cast<std::size_t>(n));
  }
  const auto end = stream.buffered.find('\n');
  if (end == std::string::npos) {
    return "";
  }
  std::string line = stream.buffered.substr(0, end);
  stream.buffered.erase(0, end + 1);
  return line;
}

void RunningTool::Signal(int signal) {
  if (pid_ > 0) {
    kill(pid_, signal);
  }
}

int RunningTool::Wait() {
  if (pid_ <= 0) {
    return -1;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int status = 0;
  for (;;) {
    // waitpid takes no time limit, so it is asked without blocking, every 10 ms, until the
    // deadline.
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      break;
    }
    if (done < 0 && errno != EINTR) {
      return -1;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      return -1;  // the destructor kills it
    }
    usleep(10000);
  }
  // The number may be reused once the child is reaped. Clearing it keeps Signal and the destructor
  // off it, and a second Wait returns -1.
  pid_ = -1;
  signaled_ = WIFSIGNALED(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
