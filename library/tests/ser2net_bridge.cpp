/*
 * Runs a ser2net process between a loopback TCP port and a device for as long as the object lives.
 * The constructor makes a temporary directory and tries a few times to start the process, each
 * time with a newly chosen port, configuration and log. The process id is positive only while
 * there is a child to end and reap, and both the start and the stop code rely on that. Teardown
 * ends the process first and then deletes its files.
 */
#include "ser2net_bridge.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace kt_test {
namespace {

constexpr const char* kSer2net = KT_SER2NET;
constexpr int kAttempts = 3;

// A port that nothing listens on right now (the kernel's choice).
int FreeLoopbackPort() {
  // Binding to port 0 lets the kernel choose, getsockname tells the number, and closing the socket
  // frees it for ser2net.
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    throw std::runtime_error("cannot create a socket");
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
  // The close comes first in the condition so that the descriptor is released even when bind
  // failed.
  if (::close(fd) != 0 || !ok) {
    throw std::runtime_error("cannot find a free port");
  }
  return ntohs(address.sin_port);
}

// True when /proc/net/tcp lists 127.0.0.1:port in the LISTEN state.
bool Listening(int port) {
  std::ifstream table("/proc/net/tcp");
  char wanted[32];
  // The table shows the address as a hexadecimal number in the machine's byte order, here
  // little-endian, and the port in hexadecimal: port 8080 gives "0100007F:1F90". Reading the table
  // makes no connection, so the single one that the configuration allows stays free for the test.
  std::snprintf(wanted, sizeof wanted, "0100007F:%04X", port);
  std::string line;
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot;
    std::string local;
    std::string remote;
    std::string state;
    if (fields >> slot >> local >> remote >> state && local == wanted && state == "0A") {
      return true;
    }
  }
  return false;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

bool Ser2netBridge::Available() {
  return kSer2net[0] != '\0' && access(kSer2net, X_OK) == 0;
}

Ser2netBridge::Ser2netBridge(const std::string& device, Mode mode, const std::string& lineSettings)
    : mode_(mode) {
  if (!Available()) {
    throw std::runtime_error("ser2net was not found");
  }
  // A writable array, because mkdtemp replaces the X characters in place.
  char pattern[] = "/tmp/kt-ser2net-XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    throw std::runtime_error("cannot create a temporary directory");
  }
  directory_ = pattern;
  // The port was free a moment ago; another program may take it in between.
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (Start(device, lineSettings)) {
      return;
    }
  }
  // Read before the directory goes. Each start truncates the log, so it holds the last attempt's
  // output only. The destructor does not run for a constructor that throws, hence the removal
  // here.
  const std::string log = ReadFile(directory_ + "/ser2net.log");
  RemoveDirectory();
  throw std::runtime_error("ser2net did not come up:\n" + log);
}

Ser2netBridge::~Ser2netBridge() {
  Stop();
  RemoveDirectory();
}

std::string Ser2netBridge::Url() const {
  return std::string(mode_ == Mode::kRaw ? "tcp" : "rfc2217") +
         "://127.0.0.1:" + std::to_string(port_);
}

// Returns false when another attempt with a new port may help, and throws when the setup itself
// failed.
bool Ser2netBridge::Start(const std::string& device, const std::string& lineSettings) {
  port_ = FreeLoopbackPort();
  const std::string config = directory_ + "/ser2net.yaml";
  const std::string log = directory_ + "/ser2net.log";
  {
    // The end of this block closes the stream, which flushes the text before ser2net is started to
    // read it.
    std::ofstream out(config);
    out << "connection: &generator\n"
        << "  accepter: " << (mode_ == Mode::kRaw ? "" : "telnet(rfc2217),") << "tcp,127.0.0.1,"
        << port_ << "\n"
        << "  connector: serialdev," << device << "," << lineSettings << ",local\n"
        << "  options:\n"
        << "    max-connections: 1\n";
    if (!out) {
      throw std::runtime_error("cannot write " + config);
    }
  }
  // -n: stay in the foreground; -d: log to standard output; -u: no UUCP locks.
  std::vector<std::string> args = {kSer2net, "-n", "-d", "-u", "-c", config};
  // These pointers refer into the strings of `args`, which must stay alive and unchanged until the
  // spawn; the closing null pointer ends the list.
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& a : args) {
    argv.push_back(a.data());
  }
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) {
    throw std::runtime_error("posix_spawn_file_actions_init failed");
  }
  // The actions run in the child in this order: descriptor 1 must already be the log when it is
  // duplicated to 2, so that errors land there too.
  const bool prepared =
      posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0) == 0 &&
      posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                       0600) == 0 &&
      posix_spawn_file_actions_adddup2(&actions, 1, 2) == 0;
  const int spawned =
      prepared ? posix_spawn(&pid_, kSer2net, &actions, nullptr, argv.data(), environ) : -1;
  if (posix_spawn_file_actions_destroy(&actions) != 0 || spawned != 0) {
    pid_ = -1;
    throw std::runtime_error("cannot start ser2net");
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    if (Listening(port_)) {
      return true;
    }
    int status = 0;
    // waitpid has reaped the child here, so its id may be reused; forgetting it keeps Stop from
    // signalling a stranger.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return false;  // it ended: perhaps the port was taken
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Still running but not listening after 5 s: it must end before the next attempt overwrites
  // `pid_`.
  Stop();
  return false;
}

void Ser2netBridge::Stop() {
  if (pid_ > 0) {
    if (kill(pid_, SIGTERM) == 0) {
      int status = 0;
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
      // waitpid returns 0 while the child runs. After 3 s SIGKILL follows, which cannot be
      // ignored, so the wait without WNOHANG comes to an end.
      while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
          static_cast<void>(kill(pid_, SIGKILL));  // it ends either way
          static_cast<void>(waitpid(pid_, &status, 0));
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
    pid_ = -1;
  }
}

void Ser2netBridge::RemoveDirectory() {
  if (!directory_.empty()) {
    // rmdir removes only an empty directory, so the two files go first.
    for (const char* name : {"/ser2net.yaml", "/ser2net.log"}) {
      static_cast<void>(unlink((directory_ + name).c_str()));  // may not exist
    }
    static_cast<void>(rmdir(directory_.c_str()));  // a leftover in /tmp harms nothing
  }
}

}  // namespace kt_test
