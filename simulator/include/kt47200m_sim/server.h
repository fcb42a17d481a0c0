// The simulated generator on a line: a thread that reads what a client sends, runs it
// through the protocol engine and sends the replies back. The line is a pseudo-terminal
// (a client opens its slave device) or a TCP port (a client connects to it).
#ifndef KT47200M_SIM_SERVER_H
#define KT47200M_SIM_SERVER_H

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "kt47200m_sim/faults.h"
#include "kt47200m_sim/generator.h"
#include "kt47200m_sim/line_trace.h"
#include "kt47200m_sim/network_endpoint.h"
#include "kt47200m_sim/protocol_engine.h"

namespace ktsim {

class LineEnd;
class PacedQueue;

class Server {
 public:
  // Creates the pseudo-terminal and starts serving it. Throws std::system_error when the
  // pseudo-terminal or the thread cannot be set up, std::invalid_argument for a negative
  // memory size.
  explicit Server(Faults faults = {}, int memoryBytes = Generator::kDefaultMemoryBytes);
  // Listens on a TCP endpoint instead and serves one client at a time. Throws
  // std::invalid_argument for an address not of the form HOST:PORT, std::runtime_error
  // when it cannot be resolved or listened on.
  explicit Server(const NetworkEndpoint& endpoint, Faults faults = {},
                  int memoryBytes = Generator::kDefaultMemoryBytes);
  // Stops the thread and closes the line.
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;
  Server(Server&&) = delete;
  Server& operator=(Server&&) = delete;

  // Where a client reaches the generator: the slave device it opens (/dev/pts/7), or the
  // numeric address it connects to ("127.0.0.1:40123", "[::1]:40123").
  std::string path() const;

  void setFaults(const Faults& faults);
  Faults faults() const;

  // Runs f(Generator&) under the server's lock and returns its result.
  template <class F>
  auto withGenerator(F&& f) {
    const std::lock_guard<std::mutex> lock(mutex_);
    return std::forward<F>(f)(generator_);
  }

  // The bytes received from the line since the start or the last clearReceived(),
  // verbatim: the last kReceivedLimit of them (see keepReceived()).
  std::string received() const;
  void clearReceived();
  // How many bytes were received since the start or the last clearReceived(), whether
  // kept or not.
  std::size_t receivedCount() const;
  // Whether received() keeps bytes at all; on from the start. The program turns it off:
  // nobody asks it.
  void keepReceived(bool keep);
  static constexpr std::size_t kReceivedLimit = 1 << 20;
  // Replies waiting for a client that does not read are kept up to this many bytes; what
  // comes beyond is lost, as on a line whose receiver overflows. Telnet answers are held
  // up to this many bytes too; then nothing more is read from the client until it reads.
  static constexpr std::size_t kUnsentLimit = 4 << 20;
  // The bytes held for the client that it has not taken yet: replies and Telnet answers,
  // each up to about kUnsentLimit. Nothing once the client has gone.
  std::size_t heldForClient() const;

  // Waits until every byte written to the slave so far has been read and processed and
  // every reply has been written to the line. True when that happened within `limit`.
  bool settle(std::chrono::milliseconds limit = std::chrono::seconds(5));

  // Sends bytes down the line as if the generator had sent them (paced like replies).
  void sendRaw(const std::string& bytes);

  // Appends a trace of the line to `path` ("-": standard error) from now on: every byte
  // received ('>') and sent ('<'), and each client's departure. Throws std::system_error
  // when the file cannot be opened.
  void traceTo(const std::string& path);

 private:
  struct Turn;

  void start();
  void run();
  Turn prepareTurn(bool paced);
  // Reads what the client sent; unpaced it is processed at once, paced it waits for the
  // line.
  void receive(bool paced);
  // Processes the characters that have passed the line by `now`.
  void deliverPassed(std::chrono::steady_clock::time_point now);
  // Sends the replies that are due (all of them when not paced).
  void transmit(bool paced);
  void queueReplies(std::string_view replies, std::chrono::steady_clock::time_point handedOver);
  void keep(std::string_view bytes);
  void setBusy(bool busy);
  // The client has gone: what it sent is carried out, what was held for it dropped, and
  // what it left unfinished forgotten.
  void forgetClient();
  void wake() const;
  void drainWakeups() const;

  LineTrace trace_;
  std::unique_ptr<LineEnd> end_;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;

  mutable std::mutex mutex_;
  std::condition_variable progress_;
  Generator generator_;
  ProtocolEngine engine_{generator_};
  Faults faults_;
  bool keepReceived_ = true;
  std::string received_;
  std::size_t receivedCount_ = 0;
  std::unique_ptr<PacedQueue> inbound_;   // received, waiting for the paced line
  std::unique_ptr<PacedQueue> outbound_;  // replies not yet written to the line
  bool busy_ = false;                     // bytes or news of clients taken and not yet handled

  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace ktsim

#endif  // KT47200M_SIM_SERVER_H
