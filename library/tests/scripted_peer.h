// A network server whose side the test plays by hand, on a loopback address:
// it accepts the library's connection, reads exactly what the library sent
// and answers with scripted bytes (for Telnet: byte for byte), or drops the
// connection.
#pragma once

#include <sys/socket.h>

#include <chrono>
#include <functional>
#include <string>

namespace kt_test {

class ScriptedPeer {
 public:
  // Listens on 127.0.0.1 (AF_INET) or ::1 (AF_INET6) at a free port with
  // a queue of `backlog` connections; Ok() is false when the address family
  // is not available.
  explicit ScriptedPeer(int family = AF_INET, int backlog = 4);
  ~ScriptedPeer();
  ScriptedPeer(const ScriptedPeer&) = delete;
  ScriptedPeer& operator=(const ScriptedPeer&) = delete;

  bool Ok() const { return listener_ >= 0; }

  const std::string& Port() const { return port_; }

  // "tcp://127.0.0.1:PORT", "rfc2217://[::1]:PORT", ...
  std::string Url(const std::string& scheme) const;

  // Accepts the next connection (closing an earlier one); false when none
  // came within `limit`.
  bool Accept(std::chrono::milliseconds limit = std::chrono::seconds(3));

  // The next `count` bytes the client sent, or fewer when the connection
  // ended or `limit` passed first.
  std::string Read(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(3));

  // Everything that arrives until nothing more came for `quiet`.
  std::string ReadAll(std::chrono::milliseconds quiet = std::chrono::milliseconds(100));

  void Send(const std::string& bytes);

  // Sends `bytes` again and again, never waiting for the client to take them, until
  // `done` says so or `limit` has passed.
  void Flood(const std::string& bytes, const std::function<bool()>& done,
             std::chrono::milliseconds limit = std::chrono::seconds(20));

  // Closes the accepted connection, with a reset when `reset` is true.
  void Drop(bool reset = false);

 private:
  int listener_ = -1;
  int connection_ = -1;
  std::string host_;
  std::string port_;
};

}  // namespace kt_test
