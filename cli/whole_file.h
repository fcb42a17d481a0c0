// Reading files for the `seq` commands and the tool's status files. Inputs are regular files of
// a bounded length (rds/input_bounds.h), or standard input for "-": a pipe, a device such as
// /dev/zero or a socket named as a file is refused at once, without waiting for a writer, and
// so is a file above the bound, before anything is read. Standard input is refused once more
// than the bound has come.
#ifndef CLI_WHOLE_FILE_H
#define CLI_WHOLE_FILE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "file_replacement.h"
#include "rds/input_bounds.h"
#include "rds/unique_fd.h"
#include "seq/seq_messages.h"

namespace cli {

// The name that stands for standard input or standard output.
inline constexpr std::string_view kStandardStream = "-";

// A regular file read piece by piece, never past the length it had when it was opened; or
// standard input, read to its end.
class FileReader {
 public:
  // Opens `path` ("-": standard input). On failure returns false and sets `error` to a message
  // that names the file and the reason, in `language`: the system's, "not a regular file", or
  // that the file is longer than `limit` bytes.
  bool Open(const std::string& path, std::uint64_t limit, std::string& error, Language language);

  // Reads the next bytes, at most `size`, into `buffer`; `got` is 0 at the end. False with
  // `error` set when the system fails the read or standard input brings more than the limit.
  bool Read(char* buffer, std::size_t size, std::size_t& got, std::string& error);

  // Starts again at the beginning of a file (not of standard input).
  bool Rewind(std::string& error);

  // Up to `size` bytes from the start, without taking them: Read returns them again. Only
  // before anything was read.
  bool Peek(std::size_t size, std::string_view& head, std::string& error);

  // Whether this is a file whose length was known when it was opened, rather than a stream.
  [[nodiscard]] bool Sized() const { return !stream_; }
  // The length the file had when it was opened; 0 for standard input.
  [[nodiscard]] std::uint64_t Length() const { return length_; }

 private:
  bool ReadSome(char* buffer, std::size_t size, std::size_t& got, std::string& error);

  rds::UniqueFd fd_;
  std::string path_;
  Language language_ = Language::kEnglish;
  bool stream_ = false;
  std::uint64_t limit_ = 0;
  std::uint64_t length_ = 0;
  std::uint64_t done_ = 0;  // bytes taken from the descriptor
  std::string ahead_;       // bytes peeked at and not yet read
};

// Reads the whole file ("-": standard input) into `data`, refusing it as FileReader does. On
// failure returns false and sets `error` to a message that names the file and the reason, in
// `language`.
bool ReadWholeFile(const std::string& path, std::string& data, std::string& error,
                   Language language = Language::kEnglish,
                   std::uint64_t limit = rds::kMaxTextInputBytes);

}  // namespace cli

#endif  // CLI_WHOLE_FILE_H
