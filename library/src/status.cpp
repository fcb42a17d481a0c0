// Reset, status, frequencies and switches.
#include <array>

#include "link.h"
#include "protocol.h"
#include "rds_kt47200m.h"
#include "state.h"

namespace {

using kt::protocol::kSignalSwitches;
using kt::protocol::SignalSwitch;

constexpr int kLastSelector = KT_ST2R;

void StoreIfFound(int& field, int value) {
  if (value >= 0) {
    field = value;
  }
}

}  // namespace

extern "C" KT_API int KT_Reset() noexcept {
  kt::LibraryState& s = kt::State();
  if (!s.port.IsOpen()) {
    return KT_ERR_PORT;
  }
  if (!kt::SendCommand(s.port, kt::protocol::kReset)) {
    return KT_ERR_WRITE;
  }
  if (!kt::ReadAck(s.port, kt::kAck)) {
    return KT_ERR_NO_ANSWER;
  }
  s.directory.valid = false;
  return KT_OK;
}

extern "C" KT_API int KT_GetState(sKT_state* state) noexcept {
  if (state == nullptr) {
    return KT_ERR_ARG;
  }
  kt::LibraryState& s = kt::State();
  if (!s.port.IsOpen()) {
    return KT_ERR_PORT;
  }
  if (!kt::SendCommand(s.port, kt::protocol::kFlags)) {
    return KT_ERR_WRITE;
  }
  kt::SetUnknown(*state);

  std::array<char, kt::kLineBufferSize> statusLine;
  std::array<char, kt::kLineBufferSize> frequencyLine;
  if (!kt::ReadLine(s.port, statusLine) || !kt::ReadLine(s.port, frequencyLine)) {
    return KT_ERR_NO_ANSWER;
  }

  sKT_state& cache = s.cache;
  const kt::protocol::StatusReport report = kt::protocol::ParseStatusLine(statusLine.data());
  for (const SignalSwitch& signal : kSignalSwitches) {
    StoreIfFound(cache.*(signal.field), report.signals.*(signal.field));
  }
  StoreIfFound(cache.freq, report.fa);

  // Both carriers cannot be active at once: the reply is unusable.
  if (report.fb == 1 && cache.freq == 1) {
    return KT_ERR_NO_ANSWER;
  }
  if (report.hasProg) {
    cache.prog = report.prog;
  }
  cache.freqA = kt::protocol::ParseFrequency(frequencyLine.data(), "FA");
  cache.freqB = kt::protocol::ParseFrequency(frequencyLine.data(), "FB");
  *state = cache;
  return KT_OK;
}

extern "C" KT_API int KT_SetState(sKT_state state) noexcept {
  if (!kt::State().port.IsOpen()) {
    return KT_ERR_PORT;
  }
  int result = KT_OK;
  if (state.prog > 0) {
    result = KT_SelectProg(state.prog);
  }
  if (result == KT_OK && state.freqA > 0.0) {
    result = KT_SetFreq(KT_FREQ_A, state.freqA);
  }
  if (result == KT_OK && state.freqB > 0.0) {
    result = KT_SetFreq(KT_FREQ_B, state.freqB);
  }
  if (result == KT_OK && state.freq >= 0) {
    result = KT_SetSwitch(KT_FREQ_A, state.freq == 1);
  }
  for (const SignalSwitch& signal : kSignalSwitches) {
    if (result != KT_OK) {
      break;
    }
    const int value = state.*(signal.field);
    if (value >= 0) {
      result = KT_SetSwitch(signal.selector, value == 1);
    }
  }
  return result;
}

extern "C" KT_API int KT_SetFreq(enmKT_switches which, double mhz) noexcept {
  if (which != KT_FREQ_A && which != KT_FREQ_B) {
    return KT_ERR_ARG;
  }
  if (!(mhz >= kt::protocol::kMinMHz && mhz <= kt::protocol::kMaxMHz)) {  // also refuses NaN
    return KT_ERR_ARG;
  }
  kt::LibraryState& s = kt::State();
  if (!s.port.IsOpen()) {
    return KT_ERR_PORT;
  }
  const std::string command = kt::protocol::FrequencyCommand(which, mhz);
  return kt::SendLine(s.port, command.c_str()) ? KT_OK : KT_ERR_WRITE;
}

extern "C" KT_API int KT_SetSwitch(enmKT_switches which, bool on) noexcept {
  if (which < KT_FREQ_A || which > kLastSelector) {
    return KT_ERR_ARG;
  }
  const std::string command = kt::protocol::SwitchCommand(which, on);
  kt::LibraryState& s = kt::State();
  if (!s.port.IsOpen()) {
    return KT_ERR_PORT;
  }
  return kt::SendLine(s.port, command.c_str()) ? KT_OK : KT_ERR_WRITE;
}
