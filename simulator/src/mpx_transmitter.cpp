/*
 * Renders the multiplex signal block by block into a sample file, with an optional audio file
 * beside it, at the pace of the generator's clock. start() launches the thread of run(), which
 * compares the samples due by that clock with the renderer's position and calls produce() for each
 * full block. finish() stops and joins the thread before it closes the files. The mutex guards the
 * stop flag and is released while a block is produced.
 */
#include "kt47200m_sim/mpx_transmitter.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <utility>

#include "kt47200m_sim/server.h"

namespace ktsim {

namespace {

// At 228000 Hz a block is 2280 samples. A rate that does not divide evenly is rounded down, which
// does not upset the pace, as run() counts samples and not blocks.
constexpr int kBlocksPerSecond = 100;
constexpr std::chrono::duration<double> kLongestWait{0.01};

}  // namespace

MpxTransmitter::MpxTransmitter(Server& server, const MpxOutput& output)
    : server_(server),
      output_(output),
      onAir_(server),
      renderer_(output.plan, onAir_),
      block_(static_cast<std::size_t>(output.plan.rate / kBlocksPerSecond)) {
  std::string error;
  if (!file_.Open(output.path, output.plan.rate, 1, mpx::SampleFile::Mode::kLive, error)) {
    throw std::runtime_error(error);
  }
  if (!output.audioPath.empty() &&
      !audioFile_.Open(output.audioPath, mpx::kAudioRate, 2, mpx::SampleFile::Mode::kLive, error)) {
    throw std::runtime_error(error);
  }
}

MpxTransmitter::~MpxTransmitter() {
  finish();
}

bool MpxTransmitter::produce(std::size_t samples, std::string& error) {
  while (samples > 0) {
    const std::size_t n = std::min(samples, block_.size());
    // Read afresh for each piece, so a changed switch is heard from the next block on.
    const mpx::SignalSwitches on = server_.withGenerator(
        [](const Generator& generator) { return signalSwitchesOf(generator); });
    renderer_.SetSwitches(on);
    const std::span<float> piece(block_.data(), n);
    renderer_.Render(piece);
    if (!file_.Write(piece, error)) {
      return false;
    }
    if (audioFile_.IsOpen()) {
      // The audio keeps pace with the multiplex, frame for frame of their rates.
      const std::uint64_t due =
          renderer_.Position() * mpx::kAudioRate / static_cast<std::uint64_t>(output_.plan.rate);
      // Two floats per frame. `due` comes from the total position, so rounding does not add up: at
      // 228000 Hz, 2280 samples bring 480 frames of 48 kHz audio.
      audioBlock_.resize(2 * static_cast<std::size_t>(due - audioFrames_));
      audio_.SetChannels(on.st2l, on.st2r);
      audio_.Render(audioBlock_);
      audioFrames_ = due;
      if (!audioFile_.Write(audioBlock_, error)) {
        return false;
      }
    }
    samples -= n;
    produced_ = renderer_.Position();
  }
  return true;
}

void MpxTransmitter::start(std::function<void(const std::string&)> failed) {
  thread_ = std::thread([this, failed = std::move(failed)] { run(failed); });
}

void MpxTransmitter::run(const std::function<void(const std::string&)>& failed) {
  const auto clockNow = [this] {
    return server_.withGenerator([](const Generator& generator) {
      return std::pair(generator.clock().now(), generator.clock().speed());
    });
  };
  const double rate = output_.plan.rate;
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stop_) {
    // The signal's sample p begins at the clock's time onAir_.began() + p / rate.
    const std::uint64_t done = renderer_.Position();
    const auto [now, speed] = clockNow();
    const auto due = static_cast<std::uint64_t>(std::max(0.0, now - onAir_.began()) * rate);
    // A block is written only when its whole time has passed; after a delay, the loop catches up
    // block by block without waiting.
    if (due >= done + block_.size()) {
      // A write may block, and finish() needs the mutex to set the flag before it can cancel that
      // write.
      lock.unlock();
      std::string error;
      const bool written = produce(block_.size(), error);
      lock.lock();
      if (!written) {
        if (!stop_) {  // not the write that finish() cut short
          // Called on this thread with the mutex held, so the callback must not call finish().
          failed(error);
        }
        return;
      }
      continue;
    }
    // Real time until the block is due; a stopped clock (moved on only by advance()) is
    // looked at again after the longest wait.
    double wait = kLongestWait.count();
    if (speed > 0.0) {
      // At 228000 Hz and speed 2, a block that lacks 1140 samples is due in 1140 / 456000 s = 2.5
      // ms.
      wait = std::min(wait, static_cast<double>(done + block_.size() - due) / (rate * speed));
    }
    wake_.wait_for(lock, std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                             std::chrono::duration<double>(wait)));
  }
}

std::string MpxTransmitter::finish() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Set before Cancel(), so that run() does not report the cancelled write as a failure.
    stop_ = true;
  }
  wake_.notify_all();
  // A reader of standard output that stopped reading must not keep the thread waiting.
  file_.Cancel();
  // Not joinable if never started or already finished, as when the destructor calls this again.
  if (thread_.joinable()) {
    thread_.join();
  }
  std::string error;
  std::string audioError;
  // Both files are closed even if the first fails, whose error then takes precedence.
  const bool closed = file_.Close(error);
  const bool audioClosed = audioFile_.Close(audioError);
  if (!closed) {
    return error;
  }
  return audioClosed ? std::string() : audioError;
}

}  // namespace ktsim
