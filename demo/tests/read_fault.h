// Makes the read() calls on one chosen file fail or find its end early, the two ways a read
// can go wrong that an ordinary disk never shows on demand. The test program is linked with
// --wrap=read, so every read() of the program's own code passes through here; those of
// shared libraries do not. Any other file reads as usual.
#ifndef DEMO_TESTS_READ_FAULT_H
#define DEMO_TESTS_READ_FAULT_H

#include <QString>

namespace read_fault {

enum class Mode {
  kError,      // read() fails with the given errno
  kEndOfFile,  // read() reports the end of the file before any byte
};

// From now on, reads of the file at `path` (the file, not the name: its device and inode)
// go wrong as `mode` says. False when the file cannot be found.
[[nodiscard]] bool Arm(const QString& path, Mode mode, int error = 0);
// Reads go through unchanged again.
void Disarm();

}  // namespace read_fault

#endif  // DEMO_TESTS_READ_FAULT_H
