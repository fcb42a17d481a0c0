// Opening and closing a session's port.
#include <string>
#include <utility>

#include "kt_common/port_device.h"
#include "session.h"
#include "transport.h"

namespace kt {
namespace {

using common::kFirstPort;
using common::kLastPort;

}  // namespace

int Session::FailOpen() {
  port_.Release();
  directory_.valid = false;
  return KT_ERR_PORT;
}

int Session::Open(int number, const std::string& device) {
  if (number < kFirstPort || number > kLastPort) {
    return KT_ERR_ARG;
  }
  // A port whose release failed holds no connection: it is opened afresh.
  if (HoldsPort(number)) {
    return KT_OK;
  }
  if (port_.IsOpen() && !port_.Close()) {
    return FailOpen();
  }
  TransportPtr transport = opener_(device);
  if (!transport || !port_.Open(number, std::move(transport))) {
    return FailOpen();
  }
  // What the cache holds was said by the generator of the previous connection.
  SetUnknown(cache_);
  directory_.valid = false;
  return KT_OK;
}

int Session::Close() {
  if (!port_.IsOpen()) {
    return KT_ERR_PORT;
  }
  if (!port_.Close()) {
    return KT_ERR_WRITE;
  }
  directory_.valid = false;
  return KT_OK;
}

void Session::ClearCache() {
  SetUnknown(cache_);
  ClearProgList(directory_);
}

}  // namespace kt
