// Whole-file reading and writing for the tool's JSON files; "-" means stdin or stdout.
#ifndef CLI_FILE_IO_H
#define CLI_FILE_IO_H

#include <string>

#include "language.h"

namespace cli {

// Reads all of `path` into `text`: a regular file, or standard input for "-", of at most
// rds::kMaxTextInputBytes. False with `error` set to a message in `language` that names the
// file and the reason.
bool ReadTextFile(const std::string& path, std::string& text, std::string& error,
                  Language language);

// Writes `text` to `path` so that the file is either the old one or wholly the new one
// (ReplaceFile). False with `error` set as for ReadTextFile; the old file then stays as
// it was.
bool WriteTextFile(const std::string& path, const std::string& text, std::string& error,
                   Language language);

}  // namespace cli

#endif  // CLI_FILE_IO_H
