// Whole-file reading and writing for the tool's JSON files; "-" means stdin or stdout.
#ifndef CLI_FILE_IO_H
#define CLI_FILE_IO_H

#include <string>

namespace cli {

// Reads all of `path` into `text`. False with `error` set to the system's reason.
bool ReadTextFile(const std::string& path, std::string& text, std::string& error);

// Writes `text` to `path` so that the file is either the old one or wholly the new one: a
// temporary file beside it, flushed to disk, then renamed over it. False with `error` set
// to the system's reason; the old file then stays as it was.
bool WriteTextFile(const std::string& path, const std::string& text, std::string& error);

}  // namespace cli

#endif  // CLI_FILE_IO_H
