// Runs the kt47200m program as a child process and collects what it printed.
#ifndef CLI_TESTS_TOOL_RUN_H
#define CLI_TESTS_TOOL_RUN_H

#include <map>
#include <string>
#include <vector>

struct ToolResult {
  int exit_code = -1;  // the exit status, or 128 + signal
  std::string out;
  std::string err;
};

// Environment for the child: this process's environment without the locale variables
// (LANG, LANGUAGE, LC_*) and KT47200M_COM*, then `extra` on top.
using Environment = std::map<std::string, std::string>;

// Runs the tool with `arguments`; stdin is /dev/null. Fails the test (and returns exit code
// -1) when the child cannot be started or does not end within 30 seconds.
ToolResult RunTool(const std::vector<std::string>& arguments, const Environment& extra = {});

// The same with stdout and stderr on a pseudo-terminal, as in an interactive shell; `out`
// gets everything the terminal showed, `err` stays empty.
ToolResult RunToolOnTerminal(const std::vector<std::string>& arguments,
                             const Environment& extra = {});

// The path of the tool under test.
std::string ToolPath();

#endif  // CLI_TESTS_TOOL_RUN_H
