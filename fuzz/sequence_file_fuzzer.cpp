// The sequence-file reader on any file content, and the program name on any file name.
// The file lives in memory (memfd), so that a run touches no disk.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "rds/program_name.h"
#include "rds/sequence_file.h"

namespace {

constexpr std::size_t kGroupBytes = 13;

int MemoryFile() {
  static const int fd = ::memfd_create("sequence", MFD_CLOEXEC);
  FUZZ_CHECK(fd >= 0);
  return fd;
}

void WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  FUZZ_CHECK(::ftruncate(fd, 0) == 0);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t wrote = ::pwrite(fd, data + done, size - done, static_cast<off_t>(done));
    FUZZ_CHECK(wrote > 0);
    done += static_cast<std::size_t>(wrote);
  }
}

void CheckFile(const std::uint8_t* data, std::size_t size) {
  const int fd = MemoryFile();
  WriteAll(fd, data, size);
  const rds::SequenceFile file = rds::ReadSequenceFile("/proc/self/fd/" + std::to_string(fd));
  if (size % kGroupBytes != 0) {
    FUZZ_CHECK(file.status == rds::SequenceFileStatus::kNotWholeGroups);
    FUZZ_CHECK(file.data.empty());
    return;
  }
  FUZZ_CHECK(file.status == rds::SequenceFileStatus::kOk);
  FUZZ_CHECK(file.failure == rds::OpenFailure::kNone);
  FUZZ_CHECK(file.length.groups == static_cast<int>(size / kGroupBytes));
  FUZZ_CHECK(file.data.size() == size);
  FUZZ_CHECK(size == 0 || std::memcmp(file.data.data(), data, size) == 0);
}

// The name is at most 8 bytes of the file name, taken from its start.
void CheckName(const std::uint8_t* data, std::size_t size) {
  const std::string_view path(reinterpret_cast<const char*>(data), size);
  const std::string name = rds::ProgramNameFromPath(path);
  FUZZ_CHECK(name.size() <= rds::kMaxProgramName);
  const std::size_t slash = path.rfind('/');
  const std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  FUZZ_CHECK(file.substr(0, name.size()) == name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckFile(data, size);
  CheckName(data, size);
  return 0;
}
