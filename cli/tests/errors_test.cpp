// Usage errors, ports that cannot be opened and the language of messages.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "sim_fixture.h"
#include "tool_run.h"

namespace {

// A host name that cannot resolve: its first label is longer than the 63 bytes a name may
// hold, so the resolver refuses it at once and no query leaves the machine.
const std::string kUnresolvableHost =
    "kt47200m-a-label-longer-than-dns-allows-so-no-lookup-leaves-this-host.invalid";

// A command line that must be refused; what names the mistake when a check fails.
struct UsageCase {
  const char* what;
  std::vector<std::string> arguments;
};

// No simulator is started, because each of these lines has to be refused while the arguments are
// read. LANG=C fixes the English wording searched for below. Port 9 is out of range because the
// tool knows ports 1 to 8.
TEST(UsageErrors, GiveExitCodeTwoAndAHintOnStderr) {
  const UsageCase cases[] = {
      {"no command", {}},
      {"unknown command", {"bogus"}},
      {"unknown switch name", {"switch", "foo", "on"}},
      {"switch state not on/off", {"switch", "pilot", "maybe"}},
      {"carrier not A or B", {"carrier", "C"}},
      {"frequency not a number", {"freq", "A", "abc"}},
      {"missing argument", {"freq", "A"}},
      {"-d and -p together", {"-d", "/dev/null", "-p", "2", "status"}},
      {"port out of range", {"-p", "9", "status"}},
      {"unknown language", {"--lang", "fr", "status"}},
      {"unknown option", {"status", "--bogus"}},
  };
  for (const auto& c : cases) {
    const ToolResult r = RunTool(c.arguments, {{"LANG", "C"}});
    EXPECT_EQ(r.exit_code, 2) << c.what << ": " << r.err;
    EXPECT_EQ(r.out, "") << c.what;
    EXPECT_NE(r.err.find("kt47200m: usage error: "), std::string::npos) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find("kt47200m --help"), std::string::npos) << c.what;
  }
}

TEST(UsageErrors, HelpAndVersionSucceedOnStdout) {
  const ToolResult help = RunTool({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.out.find("Exit codes:"), std::string::npos);
  EXPECT_NE(help.out.find("18 KT_ERR_SLOT_EMPTY"), std::string::npos);
  const ToolResult version = RunTool({"--version"});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.out.rfind("kt47200m ", 0), 0U) << version.out;
  const ToolResult command = RunTool({"help", "switch"});
  EXPECT_EQ(command.exit_code, 0);
  EXPECT_NE(command.out.find("st2r"), std::string::npos) << command.out;
  // The usage line names the whole command, and help alone is the tool's own help.
  EXPECT_NE(RunTool({"help", "seq", "show"}).out.find("Usage: kt47200m seq show [OPTIONS] file"),
            std::string::npos);
  EXPECT_EQ(RunTool({"help"}).out, help.out);
  EXPECT_EQ(RunTool({"help", "nothing"}).exit_code, 2);
}

// The locale variables and options of one run, and whether its messages must be German.
struct LanguageCase {
  Environment env;
  std::vector<std::string> options;
  bool german;
};

// A port that cannot be opened: the library's text, the device and the system's reason, in the
// user's language, and exit code 12.
TEST(PortErrors, NameTheDeviceAndReasonInTheUsersLanguage) {
  // The cases fix the order of precedence. LC_MESSAGES and LC_ALL each beat LANG, and --lang beats
  // the locale. LANGUAGE beats LANG=en_US.UTF-8, and the first entry of "de:en" counts, but under
  // LANG=C it is ignored and the messages stay English.
  const LanguageCase cases[] = {
      {{{"LANG", "C"}}, {}, false},
      {{{"LANG", "de_DE.UTF-8"}}, {}, true},
      {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "de_AT.UTF-8"}}, {}, true},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "en_GB.UTF-8"}}, {}, false},
      {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "de:en"}}, {}, true},
      {{{"LANG", "C"}, {"LANGUAGE", "de"}}, {}, false},
      // Only a two-letter "de" names German, in the program as in the tool.
      {{{"LANG", "deu_DEU.UTF-8"}}, {}, false},
      {{{"LANG", "de_DE.UTF-8"}}, {"--lang", "en"}, false},
      {{{"LANG", "C"}}, {"--lang", "de"}, true},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = c.options;
    // The language option goes in front of the command. Without -p the device given with -d
    // belongs to port 1, which is the port the messages name.
    arguments.insert(arguments.end(), {"-d", "/nonexistent/kt-device", "status"});
    const ToolResult r = RunTool(arguments, c.env);
    EXPECT_EQ(r.exit_code, 12) << r.err;
    EXPECT_EQ(r.out, "");
    const char* text = c.german ? "Serielle Schnittstelle konnte nicht initialisiert werden."
                                : "The serial interface could not be intialized.";
    const char* reason = c.german ? "Port 1 (/nonexistent/kt-device): Gerät nicht vorhanden"
                                  : "port 1 (/nonexistent/kt-device): no such device";
    EXPECT_NE(r.err.find(text), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(reason), std::string::npos) << r.err;
  }
}

TEST(PortErrors, NameAPortThatIsNotASerialDeviceOrIsBusy) {
  // /dev/null exists and can be opened, but it is no terminal, so the reason differs from that of
  // a missing device.
  const ToolResult plain = RunTool({"-d", "/dev/null", "status"}, {{"LANG", "C"}});
  EXPECT_EQ(plain.exit_code, 12);
  EXPECT_NE(plain.err.find("port 1 (/dev/null): not a serial device"), std::string::npos)
      << plain.err;

  // The simulator's device held open by another program, through -p and its variable.
  ktsim::Server server;
  // This run must succeed first. It shows that the variable leads to a working device, so the
  // failure below can only come from the lock.
  const ToolResult first = RunTool({"-p", "3", "status"}, {{"KT47200M_COM3", server.path()}});
  ASSERT_EQ(first.exit_code, 0) << first.err;
  // O_NOCTTY keeps the device from becoming this process's controlling terminal. O_CLOEXEC keeps
  // programs started later from inheriting the descriptor, and with it the lock.
  const int holder = ::open(server.path().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  // LOCK_NB makes the test fail at once instead of hanging if the device is still locked.
  ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
  const ToolResult busy =
      RunTool({"-p", "3", "status"}, {{"KT47200M_COM3", server.path()}, {"LANG", "C"}});
  EXPECT_EQ(busy.exit_code, 12);
  EXPECT_NE(busy.err.find("port 3 (" + server.path() + "): busy"), std::string::npos) << busy.err;
  close(holder);
}

// A TCP socket on 127.0.0.1, bound but not listening: connections to its port are refused
// for as long as it lives. With `connect_to`, a client connected there instead.
class LoopbackSocket {
 public:
  LoopbackSocket() : fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    auto* any = reinterpret_cast<sockaddr*>(&address);
    EXPECT_EQ(bind(fd_, any, sizeof address), 0);
    EXPECT_EQ(getsockname(fd_, any, &length), 0);
    port_ = ntohs(address.sin_port);
  }
  explicit LoopbackSocket(int connect_to) : fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(connect_to));
    EXPECT_EQ(connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  }
  ~LoopbackSocket() { close(fd_); }
  LoopbackSocket(const LoopbackSocket&) = delete;
  LoopbackSocket& operator=(const LoopbackSocket&) = delete;
  [[nodiscard]] int Port() const { return port_; }

 private:
  int fd_;
  int port_ = 0;
};

struct NetworkCase {
  std::string device;
  std::string english;
  std::string german;
};

// Each way a network device fails has its own reason, from the errno the library left or
// from the device string itself.
TEST(PortErrors, NetworkFailuresNameTheirCause) {
  const LoopbackSocket refusing;
  ktsim::Server server(ktsim::NetworkEndpoint{"127.0.0.1:0"});
  const int server_port = std::stoi(server.path().substr(server.path().rfind(':') + 1));
  const LoopbackSocket other_client(server_port);
  ASSERT_TRUE(server.settle());
  const NetworkCase cases[] = {
      {"tcp://127.0.0.1:" + std::to_string(refusing.Port()),
       "connection refused (is the serial server running, on this port?)",
       "Verbindung abgewiesen (läuft der serielle Server, auf diesem Port?)"},
      {"rfc2217://" + kUnresolvableHost + ":2000", "the host name does not resolve",
       "der Hostname lässt sich nicht auflösen"},
      {"tcp://127.0.0.1", "no port given (HOST:PORT)", "kein Port angegeben (HOST:PORT)"},
      {"TCP://[::1]", "no port given (HOST:PORT)", "kein Port angegeben (HOST:PORT)"},
      {"tcp://127.0.0.1:99999", "port 99999 is not 1 to 65535",
       "Port 99999 liegt nicht zwischen 1 und 65535"},
      {"tcp://127.0.0.1:0", "port 0 is not 1 to 65535", "Port 0 liegt nicht zwischen 1 und 65535"},
      {"tcp://127.0.0.1:3000/x",
       "not HOST:PORT (a host name, an IPv4 address or an IPv6 address in brackets, then the port)",
       "nicht HOST:PORT (ein Hostname, eine IPv4-Adresse oder eine IPv6-Adresse in eckigen "
       "Klammern, dann der Port)"},
      {"udp://127.0.0.1:2000", "unknown scheme \"udp://\" (known: tcp://, rfc2217://)",
       "unbekanntes Schema \"udp://\" (bekannt: tcp://, rfc2217://)"},
      {"tcp://" + server.path(), "busy: the serial server already serves another client",
       "belegt: der serielle Server bedient schon einen anderen Client"},
  };
  for (const auto& c : cases) {
    for (const bool german : {false, true}) {
      const ToolResult r =
          RunTool({"-d", c.device, "status"}, {{"LANG", german ? "de_DE.UTF-8" : "C.UTF-8"}});
      EXPECT_EQ(r.exit_code, 12) << c.device << ": " << r.err;
      const std::string reason =
          (german ? "Port 1 (" : "port 1 (") + c.device + "): " + (german ? c.german : c.english);
      EXPECT_NE(r.err.find(reason + "\n"), std::string::npos) << r.err;
    }
  }
}

// RFC 2217 spoken to a port that passes the bytes on raw: the server takes the connection
// and never negotiates, and the reason says what to try instead.
TEST(PortErrors, Rfc2217AtARawPortSuggestsTcp) {
  ktsim::Server server(ktsim::NetworkEndpoint{"127.0.0.1:0"});
  const std::string device = "rfc2217://" + server.path();
  const ToolResult r = RunTool({"-d", device, "status"}, {{"LANG", "C.UTF-8"}});
  EXPECT_EQ(r.exit_code, 12) << r.err;
  EXPECT_NE(r.err.find("port 1 (" + device +
                       "): no answer from the server within 3 s (a raw port answers no Telnet: "
                       "then try tcp://)\n"),
            std::string::npos)
      << r.err;
}

}  // namespace
