// --check: after a set command, the status read back and compared with what was set.
#ifndef CLI_READ_BACK_H
#define CLI_READ_BACK_H

#include "language.h"
#include "rds_kt47200m.h"

namespace CLI {
class App;
}

namespace cli {

class Context;

// Adds --check to a set command; `check` is where the parser puts it.
void AddCheckOption(CLI::App* command, bool& check, Language language);

// Reads the status and compares it with the fields of `wanted` that are set (the others
// unknown, as UnsetState makes them; frequencies compared to 0.1 MHz). True when the
// generator shows every one; otherwise reports each field that differs with exit code 5, or
// the library's result when the status cannot be read, and returns false.
bool CheckShown(Context& context, const sKT_state& wanted);

}  // namespace cli

#endif  // CLI_READ_BACK_H
