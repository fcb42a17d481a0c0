// The generator's side of the line protocol as pure code: bytes received in, reply bytes
// out. Incremental: a command or an upload may arrive in any number of pieces.
#ifndef KT47200M_SIM_PROTOCOL_ENGINE_H
#define KT47200M_SIM_PROTOCOL_ENGINE_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kt47200m_sim/faults.h"
#include "kt47200m_sim/generator.h"

namespace ktsim {

class ProtocolEngine {
 public:
  // A command line longer than this (CR LF included) is dropped up to its LF.
  static constexpr std::size_t kMaxLineLength = 64;

  // The engine works on `generator`, which must outlive it.
  explicit ProtocolEngine(Generator& generator) : generator_(generator) {}

  // Takes received bytes and returns what the generator sends back, in order. The upload
  // header's acknowledgement is returned as soon as the header's final blank is in.
  std::string feed(std::string_view bytes, const Faults& faults);

  // True while part of a command line or an upload is held.
  bool midLine() const { return mode_ != Mode::Idle; }

  // Forgets a command line or an upload in progress, as when the client that sent it has
  // gone: the next byte starts afresh, and the upload is not stored.
  void reset();

  // How the last finished upload ended: the generator's verdict, or nothing when its data
  // were not exactly the announced number of hexadecimal digits followed by CR LF (or no
  // upload has finished yet).
  std::optional<StoreResult> lastUpload() const { return lastUpload_; }

 private:
  enum class Mode { Idle, Line, Discard, Upload };

  void take(char byte, const Faults& faults, std::string& out);
  void takeLineByte(char byte, const Faults& faults, std::string& out);
  void takeUploadByte(char byte, const Faults& faults);
  void finishLine(const Faults& faults, std::string& out);
  void finishUpload(const Faults& faults);
  void startUpload(const Faults& faults, std::string& out);

  Generator& generator_;
  Mode mode_ = Mode::Idle;
  std::string line_;
  // The upload being received.
  int uploadSlot_ = 0;
  int uploadTimes_ = 0;
  int uploadNext_ = 0;
  std::string uploadName_;
  std::size_t uploadDigits_ = 0;      // 2 x announced length
  std::size_t uploadDigitsSeen_ = 0;  // digits received so far
  bool uploadTooLarge_ = false;       // longer than the memory: data not kept
  std::vector<std::uint8_t> uploadData_;
  int highNibble_ = -1;
  bool uploadBroken_ = false;
  bool uploadSawCr_ = false;
  std::optional<StoreResult> lastUpload_;
};

}  // namespace ktsim

#endif  // KT47200M_SIM_PROTOCOL_ENGINE_H
