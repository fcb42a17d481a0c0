// Reset, status, frequencies and switches.
#include <array>

#include "link.h"
#include "protocol.h"
#include "rds_kt47200m.h"
#include "session.h"

namespace {

using kt::protocol::kSignalSwitches;
using kt::protocol::SignalSwitch;

// Upper end of the selector range that DoSetSwitch accepts; KT_FREQ_A is the lower end.
constexpr int kLastSelector = KT_ST2R;

// Merges one parsed value into the cache: 0 and above overwrite the field, while a negative value
// means not reported and keeps the older one.
void StoreIfFound(int& field, int value) {
  if (value >= 0) {
    field = value;
  }
}

}  // namespace

namespace kt {

int Session::DoReset() {
  if (!port_.IsOpen()) {
    return KT_ERR_PORT;
  }
  if (!SendCommand(port_, protocol::kReset)) {
    return KT_ERR_WRITE;
  }
  if (!ReadAck(port_, kAck)) {
    return KT_ERR_NO_ANSWER;
  }
  // Only the flag drops, and only after the acknowledgement; the old records stay in place until
  // the directory is listed again or cleared.
  directory_.valid = false;
  return KT_OK;
}

int Session::DoGetState(sKT_state* state) {
  if (state == nullptr) {
    return KT_ERR_ARG;
  }
  if (!port_.IsOpen()) {
    return KT_ERR_PORT;
  }
  if (!SendCommand(port_, protocol::kFlags)) {
    return KT_ERR_WRITE;
  }
  // From here on a failure leaves the caller's record all unknown; the earlier returns leave it
  // untouched.
  SetUnknown(*state);

  std::array<char, kLineBufferSize> statusLine;
  std::array<char, kLineBufferSize> frequencyLine;
  if (!ReadLine(port_, statusLine) || !ReadLine(port_, frequencyLine)) {
    return KT_ERR_NO_ANSWER;
  }

  sKT_state& cache = cache_;
  const protocol::StatusReport report = protocol::ParseStatusLine(statusLine.data());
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
  // Unlike the fields above, both frequencies are replaced by whatever the parser returns, so no
  // older value survives.
  cache.freqA = protocol::ParseFrequency(frequencyLine.data(), "FA");
  cache.freqB = protocol::ParseFrequency(frequencyLine.data(), "FB");
  *state = cache;
  return KT_OK;
}

int Session::DoSetState(const sKT_state& state) {
  if (!port_.IsOpen()) {
    return KT_ERR_PORT;
  }
  int result = KT_OK;
  if (state.prog > 0) {
    result = DoSelectProg(state.prog);
  }
  if (result == KT_OK && state.freqA > 0.0) {
    result = DoSetFreq(KT_FREQ_A, state.freqA);
  }
  if (result == KT_OK && state.freqB > 0.0) {
    result = DoSetFreq(KT_FREQ_B, state.freqB);
  }
  if (result == KT_OK && state.freq >= 0) {
    result = DoSetSwitch(KT_FREQ_A, state.freq == 1);
  }
  for (const SignalSwitch& signal : kSignalSwitches) {
    if (result != KT_OK) {
      break;
    }
    const int value = state.*(signal.field);
    if (value >= 0) {
      result = DoSetSwitch(signal.selector, value == 1);
    }
  }
  return result;
}

// Leaves the cache alone; the next DoGetState picks up the new value.
int Session::DoSetFreq(enmKT_switches which, double mhz) {
  if (which != KT_FREQ_A && which != KT_FREQ_B) {
    return KT_ERR_ARG;
  }
  if (!(mhz >= protocol::kMinMHz && mhz <= protocol::kMaxMHz)) {  // also refuses NaN
    return KT_ERR_ARG;
  }
  if (!port_.IsOpen()) {
    return KT_ERR_PORT;
  }
  const std::string command = protocol::FrequencyCommand(which, mhz);
  return SendLine(port_, command.c_str()) ? KT_OK : KT_ERR_WRITE;
}

int Session::DoSetSwitch(enmKT_switches which, bool on) {
  if (which < KT_FREQ_A || which > kLastSelector) {
    return KT_ERR_ARG;
  }
  const std::string command = protocol::SwitchCommand(which, on);
  if (!port_.IsOpen()) {
    return KT_ERR_PORT;
  }
  return SendLine(port_, command.c_str()) ? KT_OK : KT_ERR_WRITE;
}

}  // namespace kt
