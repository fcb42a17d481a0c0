// Reset, status, frequencies and switches.
#include "link.h"
#include "protocol.h"
#include "rds_kt47200m.h"
#include "state.h"

namespace {

constexpr int kLastSelector = KT_ST2R;

void StoreIfFound(int& field, int value) {
  if (value >= 0) {
    field = value;
  }
}

// The switch fields of a record, in the order KT_SetState applies them, with
// their selectors.
struct SwitchField {
  int sKT_state::*field;
  enmKT_switches which;
};
constexpr SwitchField kSwitchOrder[] = {
    {&sKT_state::sk, KT_SK},       {&sKT_state::bk, KT_BK},         {&sKT_state::dk, KT_DK},
    {&sKT_state::pilot, KT_PILOT}, {&sKT_state::stereo, KT_STEREO}, {&sKT_state::st1l, KT_ST1L},
    {&sKT_state::st1r, KT_ST1R},   {&sKT_state::st2l, KT_ST2L},     {&sKT_state::st2r, KT_ST2R},
};

}  // namespace

extern "C" KT_API int KT_Reset() {
  if (!kt::PortIsOpen()) {
    return KT_ERR_PORT;
  }
  if (!kt::SendLine(kt::protocol::kReset)) {
    return KT_ERR_WRITE;
  }
  if (!kt::ReadAck(kt::kAck)) {
    return KT_ERR_NO_ANSWER;
  }
  kt::State().directoryValid = false;
  return KT_OK;
}

extern "C" KT_API int KT_GetState(sKT_state* state) {
  if (state == nullptr) {
    return KT_ERR_ARG;
  }
  if (!kt::PortIsOpen()) {
    return KT_ERR_PORT;
  }
  if (!kt::SendLine(kt::protocol::kFlags)) {
    return KT_ERR_WRITE;
  }
  kt::SetUnknown(*state);

  char statusLine[kt::kLineBufferSize];
  char frequencyLine[kt::kLineBufferSize];
  if (!kt::ReadLine(statusLine) || !kt::ReadLine(frequencyLine)) {
    return KT_ERR_NO_ANSWER;
  }

  sKT_state& cache = kt::State().cache;
  const kt::protocol::StatusReport report = kt::protocol::ParseStatusLine(statusLine);
  StoreIfFound(cache.sk, report.sk);
  StoreIfFound(cache.bk, report.bk);
  StoreIfFound(cache.dk, report.dk);
  StoreIfFound(cache.st1l, report.st1l);
  StoreIfFound(cache.st1r, report.st1r);
  StoreIfFound(cache.st2l, report.st2l);
  StoreIfFound(cache.st2r, report.st2r);
  StoreIfFound(cache.stereo, report.stereo);
  StoreIfFound(cache.pilot, report.pilot);
  StoreIfFound(cache.freq, report.fa);

  // Both carriers cannot be active at once: the reply is unusable.
  if (report.fb == 1 && cache.freq == 1) {
    return KT_ERR_NO_ANSWER;
  }
  if (report.hasProg) {
    cache.prog = report.prog;
  }
  cache.freqA = kt::protocol::ParseFrequency(frequencyLine, "FA");
  cache.freqB = kt::protocol::ParseFrequency(frequencyLine, "FB");
  *state = cache;
  return KT_OK;
}

extern "C" KT_API int KT_SetState(sKT_state state) {
  if (!kt::PortIsOpen()) {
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
  for (const SwitchField& s : kSwitchOrder) {
    if (result != KT_OK) {
      break;
    }
    const int value = state.*(s.field);
    if (value >= 0) {
      result = KT_SetSwitch(s.which, value == 1);
    }
  }
  return result;
}

extern "C" KT_API int KT_SetFreq(enmKT_switches which, double mhz) {
  if (which != KT_FREQ_A && which != KT_FREQ_B) {
    return KT_ERR_ARG;
  }
  if (!(mhz >= kt::protocol::kMinMHz && mhz <= kt::protocol::kMaxMHz)) {  // also refuses NaN
    return KT_ERR_ARG;
  }
  if (!kt::PortIsOpen()) {
    return KT_ERR_PORT;
  }
  return kt::SendLine(kt::protocol::FrequencyCommand(which, mhz).c_str()) ? KT_OK : KT_ERR_WRITE;
}

extern "C" KT_API int KT_SetSwitch(enmKT_switches which, bool on) {
  if (which < KT_FREQ_A || which > kLastSelector) {
    return KT_ERR_ARG;
  }
  const std::string command = kt::protocol::SwitchCommand(which, on);
  if (!kt::PortIsOpen()) {
    return KT_ERR_PORT;
  }
  return kt::SendLine(command.c_str()) ? KT_OK : KT_ERR_WRITE;
}
