#include "protocol.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>

namespace kt::protocol {
namespace {

// White space as "%d" and "%s" see it in the C locale.
bool IsBlank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

const char* SkipBlanks(const char* p, const char* end) {
  while (p != end && IsBlank(*p)) {
    ++p;
  }
  return p;
}

const char* SkipBlanks(const char* p) {
  while (*p != '\0' && IsBlank(*p)) {
    ++p;
  }
  return p;
}

const char* SkipToken(const char* p, const char* end) {
  while (p != end && !IsBlank(*p)) {
    ++p;
  }
  return p;
}

// A decimal int in [p, end), white space before it allowed, as "%d" reads it.
// On success `p` is moved past the digits.
bool ReadInt(const char*& p, const char* end, int& value) {
  const char* at = SkipBlanks(p, end);
  if (at != end && *at == '+') {
    ++at;
  }
  int parsed = 0;
  const auto [rest, error] = std::from_chars(at, end, parsed);
  if (error != std::errc() || rest == at) {
    return false;
  }
  value = parsed;
  p = rest;
  return true;
}

bool ReadInt(const char* p, int& value) {
  return ReadInt(p, p + std::strlen(p), value);
}

// A decimal number with an optional fraction, white space before it allowed.
// Independent of the process's locale.
bool ReadNumber(const char* p, double& value) {
  p = SkipBlanks(p);
  if (*p == '+') {
    ++p;
  }
  const char* end = p + std::strlen(p);
  double parsed = 0.0;
  const auto [rest, error] = std::from_chars(p, end, parsed, std::chars_format::fixed);
  if (error != std::errc() || rest == p) {
    return false;
  }
  value = parsed;
  return true;
}

// The value of a keyword: the character after the keyword and one separator.
// -1 when the keyword is missing; 1 for "1"; 0 for anything else, also when
// the line ends before the value.
int SwitchValue(const char* line, const char* keyword) {
  const char* at = std::strstr(line, keyword);
  if (at == nullptr) {
    return -1;
  }
  const std::size_t position = std::strlen(keyword) + 1;
  if (std::strlen(at) <= position) {
    return 0;
  }
  return at[position] == '1' ? 1 : 0;
}

}  // namespace

std::string FrequencyCommand(enmKT_switches which, double mhz) {
  char number[32];
  const auto [end, error] =
      std::to_chars(number, number + sizeof number, mhz, std::chars_format::fixed, 1);
  const std::string digits = error == std::errc() ? std::string(number, end) : std::string();
  return std::string("FREQ ") + (which == KT_FREQ_A ? 'A' : 'B') + digits + kLineEnd;
}

std::string SwitchCommand(enmKT_switches which, bool on) {
  if (which == KT_FREQ_A || which == KT_FREQ_B) {
    const bool carrierA = (which == KT_FREQ_A) == on;
    return std::string("FREQ ") + (carrierA ? 'A' : 'B') + kLineEnd;
  }
  const SignalSwitch& signal = kSignalSwitches[which - KT_SK];
  return std::string(signal.keyword) + ' ' + (on ? '1' : '0') + kLineEnd;
}

std::string SelectCommand(int slot) {
  return "PROG " + std::to_string(slot) + kLineEnd;
}

std::string DeleteCommand(int slot) {
  return "PROG " + std::to_string(slot) + " 0" + kLineEnd;
}

std::string UploadHeader(int slot, int bytes, int times, int next, const char* name) {
  return "PROG " + std::to_string(slot) + ' ' + std::to_string(bytes) + ' ' +
         std::to_string(times) + ' ' + std::to_string(next) + ' ' + name + ' ';
}

std::string HexByte(unsigned char byte) {
  static const char kDigits[] = "0123456789ABCDEF";
  return {kDigits[byte >> 4U], kDigits[byte & 0x0FU]};
}

StatusReport ParseStatusLine(const char* line) {
  StatusReport r;
  for (const SignalSwitch& s : kSignalSwitches) {
    r.signals.*(s.field) = SwitchValue(line, s.keyword);
  }
  r.fa = SwitchValue(line, "FA");
  r.fb = SwitchValue(line, "FB");
  const char* prog = std::strstr(line, "PROG");
  if (prog != nullptr && std::strlen(prog) > 5) {
    r.hasProg = ReadInt(prog + 5, r.prog);
  }
  return r;
}

double ParseFrequency(const char* line, const char* keyword) {
  const char* at = std::strstr(line, keyword);
  const std::size_t position = std::strlen(keyword) + 1;
  double tenths = 0.0;
  if (at == nullptr || std::strlen(at) < position || !ReadNumber(at + position, tenths)) {
    return -1.0;
  }
  const double mhz = tenths * 0.1;
  return (mhz >= kMinMHz && mhz <= kMaxMHz) ? mhz : -1.0;
}

bool ParseEntryLine(const char* line, sKT_ProgSlot& record) {
  const char* const end = line + std::strlen(line);
  const char* p = SkipBlanks(line, end);
  if (p == end || ((*p < '0' || *p > '9') && *p != '-' && *p != '+')) {
    return false;
  }
  int slot = 0;
  if (!ReadInt(p, end, slot)) {
    return false;
  }
  record = sKT_ProgSlot{};
  record.slot = slot;

  // Skip the rest of the number's token, then take the name token (at most
  // kMaxNameLength characters).
  p = SkipBlanks(SkipToken(p, end), end);
  const char* const nameEnd = SkipToken(p, end);
  const std::size_t kept = std::min(static_cast<std::size_t>(nameEnd - p), kMaxNameLength);
  std::memcpy(record.name, p, kept);
  record.name[kept] = '\0';
  DecodeListedName(record.name);
  p = nameEnd;

  int* const numbers[] = {&record.next, &record.times, &record.bytes};
  for (int* field : numbers) {
    if (!ReadInt(p, end, *field)) {
      break;
    }
    p = SkipToken(p, end);
  }
  record.groups = record.bytes / kGroupBytes;
  return true;
}

bool ParseFreeLine(const char* line, int& bytes) {
  static constexpr char kPrefix[] = "FREE=";
  if (std::strncmp(line, kPrefix, sizeof kPrefix - 1) != 0) {
    return false;
  }
  int value = -1;
  // A negative amount is as unknown as a missing one, never mistaken for a result code.
  bytes = ReadInt(line + sizeof kPrefix - 1, value) && value >= 0 ? value : -1;
  return true;
}

void DecodeListedName(char* name) {
  std::size_t length = std::strlen(name);
  while (length > 0 && name[length - 1] == '_') {
    name[--length] = '\0';
  }
  for (std::size_t i = 0; i < length; ++i) {
    if (name[i] == '_') {
      name[i] = ' ';
    }
  }
}

}  // namespace kt::protocol
