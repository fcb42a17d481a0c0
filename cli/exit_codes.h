// The tool's exit codes. Scripts rely on them; --help and the manual page list them.
#ifndef CLI_EXIT_CODES_H
#define CLI_EXIT_CODES_H

namespace cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitInternal = 1;      // an unexpected failure, such as no memory left
inline constexpr int kExitUsage = 2;         // bad command line or option value
inline constexpr int kExitFile = 3;          // a file could not be read or parsed
inline constexpr int kExitCheckWords = 4;    // check-word errors in a sequence
inline constexpr int kExitNotShown = 5;      // --check: the generator does not show the value set
inline constexpr int kExitLibraryBase = 10;  // 10 + |code| for a library result

inline constexpr int kExitLastLibrary = 18;  // 10 + |KT_ERR_SLOT_EMPTY|

// 10 + |code| for a negative library result, 0 for any other.
constexpr int ExitForLibraryResult(int code) {
  return code < 0 ? kExitLibraryBase - code : kExitOk;
}

// The library result an exit code stands for; 0 for an exit code that is none.
constexpr int LibraryResultForExit(int exit_code) {
  return exit_code > kExitLibraryBase && exit_code <= kExitLastLibrary
             ? kExitLibraryBase - exit_code
             : 0;
}

}  // namespace cli

#endif  // CLI_EXIT_CODES_H
