// Writing an output file so that it holds either its old contents or all of the new ones.
#ifndef CLI_FILE_REPLACEMENT_H
#define CLI_FILE_REPLACEMENT_H

#include <functional>
#include <string>
#include <string_view>

#include "language.h"
#include "rds/unique_fd.h"

namespace cli {

// Replaces the file at a path once the new contents are whole. The new contents are written to
// a file without a name in the target's directory and given one only to be renamed over the
// target, so that an interrupted run leaves nothing behind (where the file system has no
// unnamed files, a short hidden name that is removed on every failure). A symbolic link is
// followed and its target replaced; the replaced file keeps its permissions and, as far as the
// system lets this process, its owner; a new one gets 0666 less the umask. A path that names
// something other than a regular file (a terminal, a device, a named pipe) and "-" (standard
// output) are written to directly, as they come.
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

  // Whether the output goes to standard output.
  [[nodiscard]] bool ToStandardOutput() const { return standard_output_; }

 private:
  bool Fail(std::string& error, int system_error);
  bool OpenTemporary(const std::string& directory, std::string& error);
  bool NameTemporary(std::string& error);
  // Tries short fresh names in `directory` until `claim` takes one (false with errno set when
  // it fails); the name is then temp_.
  bool ClaimName(const std::string& directory, std::string& error,
                 const std::function<bool(const std::string&)>& claim);

  rds::UniqueFd fd_;
  std::string path_;       // as the user gave it, for messages
  std::string target_;     // the file that is replaced
  std::string directory_;  // the target's
  std::string temp_;       // the temporary file's name once it has one
  bool unnamed_ = false;   // the temporary file has no name yet
  bool direct_ = false;    // written to as it is, not replaced
  bool standard_output_ = false;
  Language language_ = Language::kEnglish;
};

// Replaces `path` with `data` through a FileReplacement. On failure returns false and sets
// `error` (in `language`).
bool ReplaceFile(const std::string& path, std::string_view data, std::string& error,
                 Language language = Language::kEnglish);

}  // namespace cli

#endif  // CLI_FILE_REPLACEMENT_H
