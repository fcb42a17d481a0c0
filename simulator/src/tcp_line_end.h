// The line over TCP, as a serial server offers it: one client at a time on a listening
// socket, either the raw bytes of the line or Telnet with the COM-PORT-OPTION (RFC 2217).
// A client that connects while another one is served is closed at once.
//
// TCP cannot hold a client's writes back the way a busy transmitter does: what a client
// sends waits in the sockets' buffers, and the server takes it from there at the line's
// pace.
#ifndef KT47200M_SIM_TCP_LINE_END_H
#define KT47200M_SIM_TCP_LINE_END_H

#include <atomic>
#include <memory>

#include "kt47200m_sim/network_endpoint.h"
#include "line_end.h"
#include "telnet_codec.h"

namespace ktsim {

class TcpLineEnd final : public LineEnd {
 public:
  // Listens on the endpoint's address (the first of its addresses that works). Throws
  // std::invalid_argument for an address not of the form HOST:PORT, std::runtime_error
  // when it cannot be resolved or listened on.
  explicit TcpLineEnd(const NetworkEndpoint& endpoint);
  ~TcpLineEnd() override;
  TcpLineEnd(const TcpLineEnd&) = delete;
  TcpLineEnd& operator=(const TcpLineEnd&) = delete;
  TcpLineEnd(TcpLineEnd&&) = delete;
  TcpLineEnd& operator=(TcpLineEnd&&) = delete;

  // The address actually listened on, numeric: "127.0.0.1:40123", "[::1]:40123".
  std::string address() const override { return address_; }
  int dataFd() const override { return client_; }
  void addWatches(std::vector<pollfd>& fds) const override;
  void handleWatches(std::span<const pollfd> fds) override;
  void read(std::size_t maxBytes, std::string& line) override;
  std::size_t write(std::string_view line) override;
  bool hasOwnOutput() const override { return client_ >= 0 && sent_ < output_.size(); }
  std::size_t ownOutputBytes() const override { return waiting_; }
  void flushOwnOutput() override;
  bool takeHangup() override;
  // The connection's bytes were read up to its end (or lost with it when it broke), and
  // what was sent to it went with it.
  void endSession(std::string& /*line*/) override {}
  bool watchesPending() const override { return false; }
  std::size_t waitingFromClient() const override;
  void paceClient(bool /*paced*/, std::size_t /*waiting*/, Clock::time_point /*now*/) override {}
  Clock::duration untilClientTurn(Clock::time_point /*now*/) const override {
    return Clock::duration::max();
  }

 private:
  void accept();
  void dropClient();
  void closeClient();
  // True when the current client has closed its sending side (or the connection broke).
  bool peerClosed() const;

  bool telnet_;
  int listener_ = -1;
  std::atomic<int> client_{-1};  // read by settle() on other threads
  std::string address_;
  std::unique_ptr<TelnetCodec> codec_;  // Telnet state of the current client
  std::string output_;                  // network bytes not yet sent
  std::size_t sent_ = 0;
  std::atomic<std::size_t> waiting_{0};  // output_ not yet sent, for other threads
  bool hungUp_ = false;
};

}  // namespace ktsim

#endif  // KT47200M_SIM_TCP_LINE_END_H
