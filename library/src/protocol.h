// The generator's command formats and reply parsing: pure text work, no port.
#pragma once

#include <cstddef>
#include <string>

#include "kt_common/switch_names.h"
#include "rds_kt47200m.h"

namespace kt::protocol {

// Limits of the generator that commands and replies share.
inline constexpr double kMinMHz = 87.5;  // carrier band
inline constexpr double kMaxMHz = 108.0;
inline constexpr int kLastSlot = 63;              // program slots are 1 to 63
inline constexpr int kGroupBytes = 13;            // one RDS group in the data
inline constexpr std::size_t kMaxNameLength = 8;  // of a program name

// The nine on/off signals in selector order (KT_SK to KT_ST2R): the word that
// switches a signal and names it in the status line, and its status field.
struct SignalSwitch {
  enmKT_switches selector;
  const char* keyword;
  int sKT_state::*field;
};

// The word of a signal's selector, from the names all parts share.
constexpr const char* Keyword(enmKT_switches selector) {
  return common::kSwitchNames[selector - KT_SK].data();
}

inline constexpr SignalSwitch kSignalSwitches[] = {
    {KT_SK, Keyword(KT_SK), &sKT_state::sk},
    {KT_BK, Keyword(KT_BK), &sKT_state::bk},
    {KT_DK, Keyword(KT_DK), &sKT_state::dk},
    {KT_PILOT, Keyword(KT_PILOT), &sKT_state::pilot},
    {KT_STEREO, Keyword(KT_STEREO), &sKT_state::stereo},
    {KT_ST1L, Keyword(KT_ST1L), &sKT_state::st1l},
    {KT_ST1R, Keyword(KT_ST1R), &sKT_state::st1r},
    {KT_ST2L, Keyword(KT_ST2L), &sKT_state::st2l},
    {KT_ST2R, Keyword(KT_ST2R), &sKT_state::st2r},
};

constexpr bool InSelectorOrder() {
  int expected = KT_SK;
  for (const SignalSwitch& s : kSignalSwitches) {
    if (s.selector != expected++) {
      return false;
    }
  }
  return expected == KT_ST2R + 1 && expected - KT_SK == static_cast<int>(common::kSwitchCount);
}
static_assert(InSelectorOrder(), "kSignalSwitches[i] is selector KT_SK + i");

inline constexpr const char* kReset = "RESET\r\n";
inline constexpr const char* kFlags = "FLAGS\r\n";
inline constexpr const char* kList = "LIST\r\n";
inline constexpr const char* kLineEnd = "\r\n";

// "FREQ A98.5\r\n": the letter, then MHz with one decimal and a point.
std::string FrequencyCommand(enmKT_switches which, double mhz);

// "FREQ A\r\n", "PILOT 1\r\n" ...: the command of a selector 0 to 10.
std::string SwitchCommand(enmKT_switches which, bool on);

// "PROG 5\r\n".
std::string SelectCommand(int slot);

// "PROG 5 0\r\n".
std::string DeleteCommand(int slot);

// "PROG 5 221 1 0 Demo_1 ": the upload header, one space at the end, no line end.
std::string UploadHeader(int slot, int bytes, int times, int next, const char* name);

// Two upper-case hexadecimal digits.
std::string HexByte(unsigned char byte);

// What the status line says. Each value is 1, 0, or -1 when its keyword is missing.
struct StatusReport {
  sKT_state signals{};  // the nine switch fields; the others are not used
  int fa = -1;          // carrier A active
  int fb = -1;          // carrier B active
  bool hasProg = false;
  int prog = 0;
};

StatusReport ParseStatusLine(const char* line);

// The frequency after `keyword` ("FA" or "FB") in the frequency line, in MHz;
// -1.0 when the keyword or its number is missing or the value lies outside
// 87.5 to 108.0 MHz.
double ParseFrequency(const char* line, const char* keyword);

// Fills `record` from an entry line "slot name next times bytes", fields
// separated by blanks (space, tab, CR, LF, VT, FF). Fields the line lacks become
// empty or 0. False when the line does not begin with a number; the record is
// then untouched.
bool ParseEntryLine(const char* line, sKT_ProgSlot& record);

// "FREE=<n>": true when the line begins with "FREE="; `bytes` is then n, or -1
// (unknown) when n is negative or no number an int holds.
bool ParseFreeLine(const char* line, int& bytes);

// Listed names: trailing "_" dropped, every other "_" becomes a blank.
void DecodeListedName(char* name);

}  // namespace kt::protocol
