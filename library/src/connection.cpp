// KT_Open and KT_Close; which device a port opens is kt::common::PortDevice.
#include "kt_common/port_device.h"
#include "rds_kt47200m.h"
#include "state.h"
#include "transport.h"

namespace {

using kt::common::kFirstPort;
using kt::common::kLastPort;

// Nothing is open afterwards; errno still says why the open failed.
int FailOpen(kt::LibraryState& s) {
  s.port.Release();
  s.directory.valid = false;
  return KT_ERR_PORT;
}

}  // namespace

extern "C" KT_API int KT_Open(int port) noexcept {
  if (port < kFirstPort || port > kLastPort) {
    return KT_ERR_ARG;
  }
  kt::LibraryState& s = kt::State();
  // A port whose release failed holds no connection: it is opened afresh.
  if (port == s.port.Number() && s.port.Connected()) {
    return KT_OK;
  }
  if (s.port.IsOpen() && !s.port.Close()) {
    return FailOpen(s);
  }
  if (!s.port.Open(port, kt::common::PortDevice(port).c_str())) {
    return FailOpen(s);
  }
  // What the cache holds was said by the generator of the previous connection.
  kt::SetUnknown(s.cache);
  s.directory.valid = false;
  return KT_OK;
}

extern "C" KT_API int KT_Close() noexcept {
  kt::LibraryState& s = kt::State();
  if (!s.port.IsOpen()) {
    return KT_ERR_PORT;
  }
  if (!s.port.Close()) {
    return KT_ERR_WRITE;
  }
  s.directory.valid = false;
  return KT_OK;
}
