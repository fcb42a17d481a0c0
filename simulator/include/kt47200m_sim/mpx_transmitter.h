// The simulator on the air: renders the multiplex signal of what the generator is doing
// and writes it out on a thread of its own, paced by the generator's clock (real time
// times its speed): the signal never runs ahead of the clock. Switches are read before
// every block of 10 ms of signal; each group is the one the generator's schedule has on
// air at the simulated time the group begins in the signal (groups_on_air.h). The signal
// begins at the clock's time when the transmitter is made; the generator keeps that
// clock while it transmits.
#ifndef KT47200M_SIM_MPX_TRANSMITTER_H
#define KT47200M_SIM_MPX_TRANSMITTER_H

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kt47200m_sim/groups_on_air.h"
#include "kt47200m_sim/mpx_output.h"
#include "mpx/audio_tones.h"
#include "mpx/renderer.h"
#include "mpx/sample_file.h"

namespace ktsim {

class Server;

class MpxTransmitter {
 public:
  // Opens the output files; throws std::runtime_error naming the file when one cannot be
  // opened, std::invalid_argument for a plan that cannot be rendered.
  MpxTransmitter(Server& server, const MpxOutput& output);
  // Stops the thread and closes the files.
  ~MpxTransmitter();
  MpxTransmitter(const MpxTransmitter&) = delete;
  MpxTransmitter& operator=(const MpxTransmitter&) = delete;
  MpxTransmitter(MpxTransmitter&&) = delete;
  MpxTransmitter& operator=(MpxTransmitter&&) = delete;

  // Starts producing the signal as the generator's clock runs. A failed write ends it and is
  // handed to `failed` (on the transmitter's thread).
  void start(std::function<void(const std::string&)> failed);

  // Renders and writes the next `samples` samples at once (tests drive it so, without
  // start()). False with `error` set when writing fails.
  bool produce(std::size_t samples, std::string& error);

  // Stops the thread, finishes the files; the error of closing them, or empty.
  std::string finish();

  // Samples of multiplex signal written so far; may be asked from any thread.
  [[nodiscard]] std::uint64_t produced() const { return produced_; }

  // Samples in one block: 10 ms of signal.
  [[nodiscard]] std::size_t blockSamples() const { return block_.size(); }

 private:
  void run(const std::function<void(const std::string&)>& failed);

  Server& server_;
  MpxOutput output_;
  ServerOnAir onAir_;
  mpx::Renderer renderer_;
  mpx::AudioTones audio_;
  mpx::SampleFile file_;
  mpx::SampleFile audioFile_;
  std::vector<float> block_;
  std::vector<float> audioBlock_;
  std::uint64_t audioFrames_ = 0;
  std::atomic<std::uint64_t> produced_{0};

  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace ktsim

#endif  // KT47200M_SIM_MPX_TRANSMITTER_H
