#include "protocol.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>

namespace kt::protocol {
namespace {

const char* const kSwitchWords[] = {"FREQ",   "FREQ", "SK",   "BK",   "DK",  "PILOT",
                                    "STEREO", "ST1L", "ST1R", "ST2L", "ST2R"};

const char* SkipBlanks(const char* p) {
  while (*p != '\0' && std::isspace(static_cast<unsigned char>(*p)) != 0) {
    ++p;
  }
  return p;
}

// A decimal int, white space before it allowed, as "%d" reads it.
bool ReadInt(const char* p, int& value) {
  p = SkipBlanks(p);
  if (*p == '+') {
    ++p;
  }
  const char* end = p + std::strlen(p);
  int parsed = 0;
  const auto [rest, error] = std::from_chars(p, end, parsed);
  if (error != std::errc() || rest == p) {
    return false;
  }
  value = parsed;
  return true;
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
  const int index = static_cast<int>(which);
  char value = on ? '1' : '0';
  if (which == KT_FREQ_A) {
    value = on ? 'A' : 'B';
  } else if (which == KT_FREQ_B) {
    value = on ? 'B' : 'A';
  }
  return std::string(kSwitchWords[index]) + ' ' + value + kLineEnd;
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
  r.sk = SwitchValue(line, "SK");
  r.bk = SwitchValue(line, "BK");
  r.dk = SwitchValue(line, "DK");
  r.st1l = SwitchValue(line, "ST1L");
  r.st1r = SwitchValue(line, "ST1R");
  r.st2l = SwitchValue(line, "ST2L");
  r.st2r = SwitchValue(line, "ST2R");
  r.stereo = SwitchValue(line, "STEREO");
  r.pilot = SwitchValue(line, "PILOT");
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
  int slot = 0;
  const char* p = SkipBlanks(line);
  if (std::isdigit(static_cast<unsigned char>(*p)) == 0 && *p != '-' && *p != '+') {
    return false;
  }
  if (!ReadInt(p, slot)) {
    return false;
  }
  record = sKT_ProgSlot{};
  record.slot = slot;

  // Skip the number just read, then take the name token (at most 8 characters).
  p = SkipBlanks(p);
  while (*p != '\0' && std::isspace(static_cast<unsigned char>(*p)) == 0) {
    ++p;
  }
  p = SkipBlanks(p);
  std::size_t length = 0;
  while (p[length] != '\0' && std::isspace(static_cast<unsigned char>(p[length])) == 0) {
    ++length;
  }
  const std::size_t kept = length < 8 ? length : 8;
  std::memcpy(record.name, p, kept);
  record.name[kept] = '\0';
  DecodeListedName(record.name);
  p += length;

  int* const numbers[] = {&record.next, &record.times, &record.bytes};
  for (int* field : numbers) {
    p = SkipBlanks(p);
    if (!ReadInt(p, *field)) {
      break;
    }
    while (*p != '\0' && std::isspace(static_cast<unsigned char>(*p)) == 0) {
      ++p;
    }
  }
  record.groups = record.bytes / kGroupBytes;
  return true;
}

bool ParseFreeLine(const char* line, int& bytes) {
  static constexpr char kPrefix[] = "FREE=";
  if (std::strncmp(line, kPrefix, sizeof kPrefix - 1) != 0) {
    return false;
  }
  return ReadInt(line + sizeof kPrefix - 1, bytes);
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
