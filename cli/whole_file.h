// Reading and replacing files for the `seq` commands and the tool's status files. Inputs are
// regular files of a bounded length (rds/input_bounds.h): a pipe, a device such as /dev/zero or
// a socket is refused at once, without waiting for a writer, and so is a file above the bound,
// before anything is read.
#ifndef CLI_WHOLE_FILE_H
#define CLI_WHOLE_FILE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "rds/input_bounds.h"
#include "rds/unique_fd.h"
#include "seq/seq_messages.h"

namespace cli {

// A regular file read piece by piece, never past the length it had when it was opened.
class FileReader {
 public:
  // Opens `path`. On failure returns false and sets `error` to a message that names the file
  // and the reason, in `language`: the system's, "not a regular file", or that the file is
  // longer than `limit` bytes.
  bool Open(const std::string& path, std::uint64_t limit, std::string& error, Language language);

  // Reads the next bytes, at most `size`, into `buffer`; `got` is 0 at the end. False with
  // `error` set when the system fails the read.
  bool Read(char* buffer, std::size_t size, std::size_t& got, std::string& error);

  // Starts again at the beginning.
  bool Rewind(std::string& error);

  // The length the file had when it was opened.
  [[nodiscard]] std::uint64_t Length() const { return length_; }

 private:
  rds::UniqueFd fd_;
  std::string path_;
  Language language_ = Language::kEnglish;
  std::uint64_t length_ = 0;
  std::uint64_t done_ = 0;
};

// Reads the whole file into `data`, refusing it as FileReader::Open does. On failure returns
// false and sets `error` to a message that names the file and the reason, in `language`.
bool ReadWholeFile(const std::string& path, std::string& data, std::string& error,
                   Language language = Language::kEnglish,
                   std::uint64_t limit = rds::kMaxTextInputBytes);

// A new file written piece by piece beside `path` and renamed over it once whole, so that
// `path` holds either its old contents or all of the new ones. The new file gets the usual
// permissions (0666 less the umask) and is called `path` + ".new-" + the process id until the
// rename; it is removed when the replacement is not committed.
class FileReplacement {
 public:
  FileReplacement() = default;
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Each returns false on failure and sets `error` (in `language`), naming `path`.
  bool Open(const std::string& path, std::string& error, Language language);
  bool Write(std::string_view data, std::string& error);
  bool Commit(std::string& error);

 private:
  rds::UniqueFd fd_;
  std::string path_;
  std::string temp_;
  Language language_ = Language::kEnglish;
};

// Replaces `path` with `data` through a FileReplacement. On failure returns false and sets
// `error` (in `language`).
bool ReplaceFile(const std::string& path, std::string_view data, std::string& error,
                 Language language = Language::kEnglish);

}  // namespace cli

#endif  // CLI_WHOLE_FILE_H
