/*
 * Builds one compact line of JSON from an exit code and a message.
 */
#include "error_json.h"

#include <nlohmann/json.hpp>

#include "exit_codes.h"

namespace cli {

std::string ErrorJson(int exit_code, std::string_view message) {
  // 12 gives -2; 4 and 19 give 0, which becomes null.
  const int library_code = LibraryResultForExit(exit_code);
  const nlohmann::ordered_json error = {
      {"error",
       {{"exit", exit_code},
        {"code", library_code < 0 ? nlohmann::ordered_json(library_code) : nullptr},
        {"message", message}}}};
  // The default handler would throw on a byte that is not UTF-8.
  return error.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace cli
