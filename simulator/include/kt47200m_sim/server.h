// The simulated generator on a pseudo-terminal: a thread that reads what a client writes
// to the slave device, runs it through the protocol engine and writes the replies back.
#ifndef KT47200M_SIM_SERVER_H
#define KT47200M_SIM_SERVER_H

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "kt47200m_sim/faults.h"
#include "kt47200m_sim/generator.h"
#include "kt47200m_sim/protocol_engine.h"
#include "kt47200m_sim/pty.h"

namespace ktsim {

class Server {
 public:
  // Creates the pseudo-terminal and starts serving it. Throws std::system_error when the
  // pseudo-terminal or the thread cannot be set up, std::invalid_argument for a negative
  // memory size.
  explicit Server(Faults faults = {}, int memoryBytes = Generator::kDefaultMemoryBytes);
  // Stops the thread and closes the pseudo-terminal.
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;
  Server(Server&&) = delete;
  Server& operator=(Server&&) = delete;

  // The slave device a client opens, e.g. /dev/pts/7.
  std::string path() const { return pty_.slavePath(); }

  void setFaults(const Faults& faults);
  Faults faults() const;

  // Runs f(Generator&) under the server's lock and returns its result.
  template <class F>
  auto withGenerator(F&& f) {
    const std::lock_guard<std::mutex> lock(mutex_);
    return std::forward<F>(f)(generator_);
  }

  // Every byte received from the line since the start or the last clearReceived(),
  // verbatim.
  std::string received() const;
  void clearReceived();

  // Waits until every byte written to the slave so far has been read and processed and
  // every reply has been written to the line. True when that happened within `limit`.
  bool settle(std::chrono::milliseconds limit = std::chrono::seconds(5));

  // Sends bytes down the line as if the generator had sent them (paced like replies).
  void sendRaw(const std::string& bytes);

 private:
  void run();
  // Read at most maxBytes from the line and process them; the number read.
  std::size_t receive(std::size_t maxBytes);
  // Write at most maxBytes of the pending replies; the number written.
  std::size_t transmit(std::size_t maxBytes);
  void wake() const;
  void drainWakeups() const;

  Pty pty_;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;

  mutable std::mutex mutex_;
  std::condition_variable progress_;
  Generator generator_;
  ProtocolEngine engine_{generator_};
  Faults faults_;
  std::string received_;
  std::string pending_;  // replies not yet written to the line
  bool busy_ = false;    // bytes taken from the line and not yet processed

  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace ktsim

#endif  // KT47200M_SIM_SERVER_H
