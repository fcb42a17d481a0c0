// A scratch directory for the seq command tests, removed with everything in it.
#ifndef CLI_TESTS_SEQ_TEST_FILES_H
#define CLI_TESTS_SEQ_TEST_FILES_H

#include <string>
#include <string_view>

class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  // The path of `name` inside the directory.
  [[nodiscard]] std::string Path(std::string_view name) const;
  // Writes `data` to `name` and returns its path.
  std::string Write(std::string_view name, std::string_view data) const;
  // The file's contents; empty when it cannot be read.
  [[nodiscard]] std::string Read(std::string_view name) const;
  [[nodiscard]] bool Exists(std::string_view name) const;

 private:
  std::string path_;
};

#endif  // CLI_TESTS_SEQ_TEST_FILES_H
