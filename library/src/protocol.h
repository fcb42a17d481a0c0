// The generator's command formats and reply parsing: pure text work, no port.
#pragma once

#include <string>

#include "rds_kt47200m.h"

namespace kt::protocol {

// Limits of the generator that commands and replies share.
inline constexpr double kMinMHz = 87.5;  // carrier band
inline constexpr double kMaxMHz = 108.0;
inline constexpr int kLastSlot = 63;    // program slots are 1 to 63
inline constexpr int kGroupBytes = 13;  // one RDS group in the data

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

// What the status line says. Each switch value is 1, 0, or -1 when its
// keyword is missing.
struct StatusReport {
  int sk = -1, bk = -1, dk = -1, st1l = -1, st1r = -1, st2l = -1, st2r = -1;
  int stereo = -1, pilot = -1;
  int fa = -1;  // carrier A active
  int fb = -1;  // carrier B active
  bool hasProg = false;
  int prog = 0;
};

StatusReport ParseStatusLine(const char* line);

// The frequency after `keyword` ("FA" or "FB") in the frequency line, in MHz;
// -1.0 when the keyword or its number is missing or the value lies outside
// 87.5 to 108.0 MHz.
double ParseFrequency(const char* line, const char* keyword);

// Fills `record` from an entry line "slot name next times bytes". Fields the
// line lacks become empty or 0. False when the line does not begin with a
// number; the record is then untouched.
bool ParseEntryLine(const char* line, sKT_ProgSlot& record);

// "FREE=<n>": true and `bytes` set when the line has that form.
bool ParseFreeLine(const char* line, int& bytes);

// Listed names: trailing "_" dropped, every other "_" becomes a blank.
void DecodeListedName(char* name);

}  // namespace kt::protocol
