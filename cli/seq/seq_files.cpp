/*
 * Moves groups between files and the seq commands and puts failures into words, so that callers
 * need only test a bool. Input goes through OpenInput and then ForEachGroupRun, which cuts the
 * byte stream into whole groups however the reads fall. Output goes through WriteGroups, or
 * through repeated WriteGroupBytes calls on one open FileReplacement, which the caller then has to
 * commit.
 */
#include "seq/seq_files.h"

#include <algorithm>
#include <ostream>

#include "rds/input_bounds.h"

namespace cli {

// The groups, their decoding and hex text are the codec's; this file only reads, words and
// writes them.
using namespace rds;

bool ReadInput(const std::string& path, std::string& data, std::ostream& err, Language language) {
  std::string error;
  if (!ReadWholeFile(path, data, error, language, kMaxTextInputBytes)) {
    err << error << "\n";
    return false;
  }
  return true;
}

bool OpenInput(const std::string& path, FileReader& reader, std::ostream& err, Language language) {
  std::string error;
  if (!reader.Open(path, kMaxSequenceInputBytes, error, language)) {
    err << error << "\n";
    return false;
  }
  return true;
}

bool IsWholeGroups(const std::string& path, std::uint64_t length, std::ostream& err,
                   Language language) {
  // Zero passes, so an empty file counts as whole groups; 27 bytes fail, being two groups and one
  // byte.
  if (length % kGroupBytes != 0) {
    err << Say(language, SeqMsg::kNotWholeGroups, {path, std::to_string(length)}) << "\n";
    return false;
  }
  return true;
}

bool ForEachGroupRun(const std::string& path, FileReader& reader, std::ostream& err,
                     Language language, const GroupRun& each) {
  constexpr std::size_t kGroupsAPiece = 5041;  // just under 64 KiB
  // 5041 × 13 = 65533 bytes. At most 12 bytes are carried over, so a read is never asked for 0
  // bytes, whose result would look like the end of the input.
  std::vector<std::uint8_t> buffer(kGroupsAPiece * kGroupBytes);
  std::size_t filled = 0;  // bytes of a group cut by the last read
  std::size_t index = 0;
  std::uint64_t total = 0;
  for (;;) {
    std::size_t got = 0;
    std::string error;
    if (!reader.Read(reinterpret_cast<char*>(buffer.data()) + filled, buffer.size() - filled, got,
                     error)) {
      err << error << "\n";
      return false;
    }
    if (got == 0) {
      break;
    }
    total += got;
    filled += got;
    const std::size_t groups = filled / kGroupBytes;
    // The run may be 0 groups long while fewer than 13 bytes have come in. The next read
    // overwrites the buffer, so the callback must not keep the pointer.
    each(index, buffer.data(), groups);
    index += groups;
    const std::size_t rest = filled - groups * kGroupBytes;
    // After 20 bytes, one group is handed on and the other 7 bytes move to the front, where the
    // next read continues them.
    std::copy_n(buffer.begin() + static_cast<std::ptrdiff_t>(groups * kGroupBytes), rest,
                buffer.begin());
    filled = rest;
  }
  // The file shrank while it was read, and now ends inside a group.
  return filled == 0 || IsWholeGroups(path, total, err, language);
}

bool WriteGroupBytes(FileReplacement& file, const std::vector<Group>& groups, std::string& error) {
  std::string bytes;
  bytes.reserve(groups.size() * kGroupBytes);
  for (const Group& group : groups) {
    const GroupBytes packed = PackGroup(group);
    bytes.append(reinterpret_cast<const char*>(packed.data()), packed.size());
  }
  return file.Write(bytes, error);
}

void ConfirmGroupsWritten(const FileReplacement& file, const std::string& path, std::size_t groups,
                          std::ostream& out, Language language) {
  // Standard output carries the groups themselves; a confirmation there would become part of
  // them.
  if (file.ToStandardOutput()) {
    return;
  }
  out << Say(language, SeqMsg::kGroupsWritten,
             {path, std::to_string(groups), std::to_string(groups * kGroupBytes)})
      << "\n";
}

bool WriteGroups(const std::string& path, const std::vector<Group>& groups, std::ostream& out,
                 std::ostream& err, Language language) {
  FileReplacement file;
  std::string error;
  // Each step runs only if the one before succeeded, so a failed write is never committed, and
  // `error` holds the reason of the step that failed.
  if (!file.Open(path, error, language) || !WriteGroupBytes(file, groups, error) ||
      !file.Commit(error)) {
    err << error << "\n";
    return false;
  }
  ConfirmGroupsWritten(file, path, groups.size(), out, language);
  return true;
}

}  // namespace cli
