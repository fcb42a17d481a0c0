// Reading and replacing whole files for the `seq` commands.
#ifndef RDS_WHOLE_FILE_H
#define RDS_WHOLE_FILE_H

#include <string>
#include <string_view>

namespace rds {

// Reads the whole file into `data`. On failure returns false and sets `error` to a message that
// names the file and the system's reason.
bool ReadWholeFile(const std::string& path, std::string& data, std::string& error);

// Writes `data` to a new file beside `path` and renames it over `path`, so that `path` holds
// either its old contents or all of the new ones. The new file gets the usual permissions
// (0666 less the umask) and is called `path` + ".new-" + the process id until the rename.
// On failure returns false, removes the new file and sets `error`.
bool ReplaceFile(const std::string& path, std::string_view data, std::string& error);

}  // namespace rds

#endif  // RDS_WHOLE_FILE_H
