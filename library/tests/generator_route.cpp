/*
 * Builds the chain from the simulated generator to the device string that a port is mapped to. The
 * simulator starts first, on loopback TCP or on a pseudo-terminal; the ser2net routes then put a
 * bridge in front of that pseudo-terminal. The device string names the outermost link, and
 * stopping the server end removes that same link.
 */
#include "generator_route.h"

namespace kt_test {

const char* RouteName(Route route) {
  switch (route) {
    case Route::kPty:
      return "pty";
    case Route::kSimTcp:
      return "sim_tcp";
    case Route::kSimRfc2217:
      return "sim_rfc2217";
    case Route::kSer2netRaw:
      return "ser2net_raw";
    case Route::kSer2netRfc2217:
      return "ser2net_rfc2217";
  }
  return "?";
}

bool NeedsSer2net(Route route) {
  return route == Route::kSer2netRaw || route == Route::kSer2netRfc2217;
}

GeneratorRoute::GeneratorRoute(Route route, const ktsim::Faults& faults, int memoryBytes) {
  if (route == Route::kSimTcp || route == Route::kSimRfc2217) {
    // Port 0 lets the system choose a free port, so the device string can be built only after the
    // server has started.
    const ktsim::NetworkEndpoint endpoint{"127.0.0.1:0", route == Route::kSimTcp
                                                             ? ktsim::NetworkProtocol::Raw
                                                             : ktsim::NetworkProtocol::Rfc2217};
    server_ = std::make_unique<ktsim::Server>(endpoint, faults, memoryBytes);
    device_ = (route == Route::kSimTcp ? "tcp://" : "rfc2217://") + server_->path();
    return;
  }
  server_ = std::make_unique<ktsim::Server>(faults, memoryBytes);
  device_ = server_->path();
  if (NeedsSer2net(route)) {
    bridge_ = std::make_unique<Ser2netBridge>(device_, route == Route::kSer2netRaw
                                                           ? Ser2netBridge::Mode::kRaw
                                                           : Ser2netBridge::Mode::kRfc2217);
    // Until here the string held the pseudo-terminal's path, which the bridge needed as its input.
    device_ = bridge_->Url();
  }
}

GeneratorRoute::~GeneratorRoute() = default;

void GeneratorRoute::StopServerEnd() {
  if (bridge_) {
    bridge_.reset();
  } else {
    server_.reset();
  }
}

}  // namespace kt_test
