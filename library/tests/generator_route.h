// The simulated generator reached on one of the ways a port can name it: its
// pseudo-terminal, its own TCP port (raw or RFC 2217), or ser2net in front
// of its pseudo-terminal (raw or RFC 2217). Shared by tests and benchmarks.
#pragma once

#include <memory>
#include <string>

#include "kt47200m_sim/server.h"
#include "ser2net_bridge.h"

namespace kt_test {

enum class Route { kPty, kSimTcp, kSimRfc2217, kSer2netRaw, kSer2netRfc2217 };

// "pty", "sim_tcp", "sim_rfc2217", "ser2net_raw", "ser2net_rfc2217".
const char* RouteName(Route route);

// True when the route needs ser2net.
bool NeedsSer2net(Route route);

class GeneratorRoute {
 public:
  // Starts the simulated generator (and ser2net when the route needs it).
  // Throws what ktsim::Server and Ser2netBridge throw.
  GeneratorRoute(Route route, const ktsim::Faults& faults = {},
                 int memoryBytes = ktsim::Generator::kDefaultMemoryBytes);
  ~GeneratorRoute();
  GeneratorRoute(const GeneratorRoute&) = delete;
  GeneratorRoute& operator=(const GeneratorRoute&) = delete;

  // The device string a port is pointed at.
  const std::string& Device() const { return device_; }

  ktsim::Server& Simulator() { return *server_; }

  // Ends the far side of a network connection: ser2net, or the simulator's
  // own TCP server. Simulator() is gone afterwards when it was the far side.
  void StopServerEnd();

 private:
  std::unique_ptr<ktsim::Server> server_;
  std::unique_ptr<Ser2netBridge> bridge_;  // stopped before the server
  std::string device_;
};

}  // namespace kt_test
