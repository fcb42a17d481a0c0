// The library's reply parsers on any reply line. A line reaches them as ReadLine
// leaves it: NUL-terminated, at most 997 characters.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_check.h"
#include "link.h"
#include "protocol.h"
#include "record_checks.h"

namespace {

using kt::fuzz::KnownFrequency;
using kt::fuzz::SwitchValue;

namespace protocol = kt::protocol;

// The longest text a reply line leaves: its buffer less the two line-end bytes.
constexpr std::size_t kMaxLine = kt::kLineBufferSize - 2;

void CheckStatusLine(const char* line) {
  const protocol::StatusReport report = protocol::ParseStatusLine(line);
  for (const protocol::SignalSwitch& s : protocol::kSignalSwitches) {
    const int value = report.signals.*(s.field);
    FUZZ_CHECK(SwitchValue(value));
    FUZZ_CHECK((value == -1) == (std::strstr(line, s.keyword) == nullptr));
  }
  FUZZ_CHECK(SwitchValue(report.fa) && SwitchValue(report.fb));
  if (report.hasProg) {
    FUZZ_CHECK(std::strstr(line, "PROG") != nullptr);
  }
  FUZZ_CHECK(KnownFrequency(protocol::ParseFrequency(line, "FA")));
  FUZZ_CHECK(KnownFrequency(protocol::ParseFrequency(line, "FB")));
}

void CheckEntryLine(const char* line) {
  sKT_ProgSlot record;
  std::memset(&record, 0x5A, sizeof record);
  const sKT_ProgSlot before = record;
  if (!protocol::ParseEntryLine(line, record)) {
    FUZZ_CHECK(std::memcmp(&record, &before, sizeof record) == 0);
    return;
  }
  const std::size_t length = ::strnlen(record.name, sizeof record.name);
  FUZZ_CHECK(length <= protocol::kMaxNameLength);
  FUZZ_CHECK(std::find(record.name, record.name + length, '_') == record.name + length);
  FUZZ_CHECK(record.groups == record.bytes / protocol::kGroupBytes);
}

void CheckFreeLine(const char* line) {
  int bytes = -7;
  if (protocol::ParseFreeLine(line, bytes)) {
    FUZZ_CHECK(std::strncmp(line, "FREE=", 5) == 0);
    FUZZ_CHECK(bytes >= -1);
  } else {
    FUZZ_CHECK(bytes == -7);
  }
}

// Listed names: what comes out has no "_" and is no longer than what went in.
void CheckListedName(const char* line) {
  char name[protocol::kMaxNameLength + 1] = {};
  std::strncpy(name, line, protocol::kMaxNameLength);
  const std::size_t before = std::strlen(name);
  protocol::DecodeListedName(name);
  FUZZ_CHECK(std::strlen(name) <= before);
  FUZZ_CHECK(std::strchr(name, '_') == nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An exactly sized copy on the heap, so that reading past the NUL is caught.
  const std::size_t length = std::min(size, kMaxLine);
  std::vector<char> text(length + 1, '\0');
  std::memcpy(text.data(), data, length);
  const char* line = text.data();
  CheckStatusLine(line);
  CheckEntryLine(line);
  CheckFreeLine(line);
  CheckListedName(line);
  return 0;
}
