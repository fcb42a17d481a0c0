// The JSON object that stands for a failure on stderr under --json.
#ifndef CLI_ERROR_JSON_H
#define CLI_ERROR_JSON_H

#include <string>
#include <string_view>

namespace cli {

// {"error": {"exit": N, "code": C, "message": "..."}} on one line, without a line end: C is
// the library result that exit code N stands for (10 + |C|), null for any other exit code.
// Bytes of `message` that are not UTF-8 show as U+FFFD.
std::string ErrorJson(int exit_code, std::string_view message);

}  // namespace cli

#endif  // CLI_ERROR_JSON_H
