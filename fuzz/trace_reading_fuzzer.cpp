// Traces as `kt trace show` reads them: any bytes, as records or not. Every record read
// is written back by the writers' own code and read again unchanged, and what the reading
// makes of the file refers only to sessions it has.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "kt_common/trace_record.h"
#include "trace_reading.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const auto record = kt::common::ParseRecord(line);
    if (!record) {
      continue;
    }
    std::string written;
    kt::common::AppendRecord(written, record->time, record->kind, record->text);
    FUZZ_CHECK(!written.empty() && written.back() == '\n');
    written.pop_back();
    FUZZ_CHECK(Printable(written));
    const auto again = kt::common::ParseRecord(written);
    FUZZ_CHECK(again && again->time == record->time && again->kind == record->kind &&
               again->text == record->text);
  }

  std::istringstream in(text);
  const cli::TraceReading reading = cli::ReadTrace(in);
  for (const cli::TraceCommand& command : reading.commands) {
    FUZZ_CHECK(command.session >= 1 && command.session <= reading.sessions.size());
    FUZZ_CHECK(command.call.empty() == (command.call_number == 0));
  }
  return 0;
}
