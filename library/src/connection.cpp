// Opening and closing a session's port, and the trace that goes with a connection.
#include <cerrno>
#include <cstring>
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

Session::~Session() {
  if (trace_) {
    port_.Release();  // the trace ends with the connection's close
  }
}

int Session::FailOpen() {
  port_.Release();
  directory_.valid = false;
  return KT_ERR_PORT;
}

TransportPtr Session::OpenTraced(int number, const std::string& device) {
  if (trace_) {
    trace_->Note("open " + std::to_string(number) + " " + device + " (" + TransportKind(device) +
                 ")");
  }
  TransportPtr transport = opener_(device);
  if (!trace_) {
    return transport;
  }
  if (!transport) {
    const int cause = errno;
    trace_->Note(std::string("open failed: ") + std::strerror(cause));
    errno = cause;
    return transport;
  }
  return TraceTransport(std::move(transport), *trace_);
}

int Session::Open(int number, const std::string& device, const std::string& tracePath) {
  if (number < kFirstPort || number > kLastPort) {
    return Traced("KT_Open", [] { return KT_ERR_ARG; });
  }
  // A port whose release failed holds no connection: it is opened afresh.
  if (HoldsPort(number)) {
    return Traced("KT_Open", [] { return KT_OK; });
  }
  const bool released = !port_.IsOpen() || port_.Close();
  // The connection's trace ends with it; a new one begins with the open.
  trace_.reset();
  if (!tracePath.empty()) {
    trace_ = Trace::Start(tracePath);
  }
  int result = KT_OK;
  if (!released) {
    result = FailOpen();
  } else {
    TransportPtr transport = OpenTraced(number, device);
    if (!transport || !port_.Open(number, std::move(transport))) {
      result = FailOpen();
    } else {
      // What the cache holds was said by the generator of the previous connection.
      SetUnknown(cache_);
      directory_.valid = false;
    }
  }
  if (trace_) {
    const int cause = errno;
    trace_->CallEnds("KT_Open", result);
    errno = cause;
    if (result != KT_OK) {
      trace_.reset();  // no connection to trace
    }
  }
  return result;
}

int Session::Close() {
  const int result = Traced("KT_Close", [this] { return DoClose(); });
  if (!port_.IsOpen()) {
    trace_.reset();
  }
  return result;
}

int Session::DoClose() {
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
