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

// The same with `input` on stdin, through a pipe.
ToolResult RunToolWithInput(const std::vector<std::string>& arguments, const std::string& input,
                            const Environment& extra = {});

// The same with stdout and stderr on a pseudo-terminal, as in an interactive shell; `out`
// gets everything the terminal showed, `err` stays empty.
ToolResult RunToolOnTerminal(const std::vector<std::string>& arguments,
                             const Environment& extra = {});

// Starts the tool with stdout and stderr on pipes, and returns at once.
class RunningTool {
 public:
  RunningTool(const std::vector<std::string>& arguments, const Environment& extra = {});
  ~RunningTool();  // kills the child if it still runs
  RunningTool(const RunningTool&) = delete;
  RunningTool& operator=(const RunningTool&) = delete;

  // The next line of stdout without its newline; empty at the end or after 10 seconds.
  std::string ReadLine();
  // The same for stderr.
  std::string ReadErrorLine();
  void Signal(int signal);
  // Waits for the end; the exit status, or 128 + signal; -1 after 10 seconds.
  int Wait();
  // Whether the child was ended by a signal rather than exiting (after Wait).
  [[nodiscard]] bool Signaled() const { return signaled_; }

 private:
  struct Stream {
    int fd = -1;
    std::string buffered;
  };
  static std::string ReadLineOf(Stream& stream);

  int pid_ = -1;
  bool signaled_ = false;
  Stream out_;
  Stream err_;
};

// The path of the tool under test.
std::string ToolPath();

#endif  // CLI_TESTS_TOOL_RUN_H
