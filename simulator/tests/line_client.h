// The client end of a simulated serial line in tests: opens a device in raw mode and
// reads with a time-out.
#ifndef KT47200M_SIM_TESTS_LINE_CLIENT_H
#define KT47200M_SIM_TESTS_LINE_CLIENT_H

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace ktsim::testing {

inline constexpr std::chrono::milliseconds kReplyTimeout{2000};

// "HOST:PORT" of a simulator served over TCP.
struct TcpAddress {
  std::string address;
};

class LineClient {
 public:
  // Opens `path` with O_RDWR | O_NOCTTY and puts it in raw mode; throws on failure.
  explicit LineClient(const std::string& path);
  // Connects to a TCP address ("127.0.0.1:5000", "[::1]:5000"); throws on failure.
  explicit LineClient(const TcpAddress& address);
  ~LineClient();
  LineClient(const LineClient&) = delete;
  LineClient& operator=(const LineClient&) = delete;
  LineClient(LineClient&&) = delete;
  LineClient& operator=(LineClient&&) = delete;

  // Writes every byte; throws on failure.
  void write(std::string_view bytes) const;
  // Writes what the other side takes now without waiting; the number of bytes taken.
  // Throws on failure.
  std::size_t writeSome(std::string_view bytes) const;
  // Exactly `count` bytes, or nothing when they do not arrive within `timeout` in all.
  std::optional<std::string> read(std::size_t count,
                                  std::chrono::milliseconds timeout = kReplyTimeout) const;
  // Bytes up to and including the next LF, or nothing on time-out.
  std::optional<std::string> readLine(std::chrono::milliseconds timeout = kReplyTimeout) const;
  // Whatever can be read right now without waiting.
  std::string readAvailable() const;
  // True when the other side closes the connection within `timeout` (bytes before the
  // end are skipped).
  bool closedByPeer(std::chrono::milliseconds timeout = kReplyTimeout) const;

 private:
  int fd_ = -1;
  bool socket_ = false;
};

}  // namespace ktsim::testing

#endif  // KT47200M_SIM_TESTS_LINE_CLIENT_H
