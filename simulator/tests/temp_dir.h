// A fresh directory under the system's temporary folder, removed with its contents.
#ifndef KT47200M_SIM_TESTS_TEMP_DIR_H
#define KT47200M_SIM_TESTS_TEMP_DIR_H

#include <stdlib.h>  // NOLINT(modernize-deprecated-headers): mkdtemp

#include <filesystem>
#include <string>
#include <system_error>

namespace ktsim::testing {

// Owns one directory from construction to destruction; copying and moving are deleted so that two
// objects never remove the same path.
class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the six X characters in place, so it needs a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "kt47200m-sim-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw std::system_error(errno, std::generic_category(), "mkdtemp");
    }
    path_ = pattern;
  }
  ~TempDir() {
    // With an error code, remove_all reports failure without throwing from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  TempDir(TempDir&&) = delete;
  TempDir& operator=(TempDir&&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace ktsim::testing

#endif  // KT47200M_SIM_TESTS_TEMP_DIR_H
