/*
 * Gives each test a directory of its own under the system's temporary path, in which files are
 * addressed by bare name. The object owns the directory: its destructor removes the whole tree, so
 * paths handed out must not be used after it.
 */
#include "seq_test_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

ScratchDir::ScratchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "rds-seq-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "mkdtemp failed";
  }
  // mkdtemp replaces the X's in place, so the real name is known only after the call.
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  // Taking an error code keeps remove_all from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDir::Path(std::string_view name) const {
  return path_ + "/" + std::string(name);
}

std::string ScratchDir::Write(std::string_view name, std::string_view data) const {
  std::string path = Path(name);
  std::ofstream out(path, std::ios::binary);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
  EXPECT_TRUE(out.good()) << path;
  return path;
}

std::string ScratchDir::Read(std::string_view name) const {
  std::ifstream in(Path(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool ScratchDir::Exists(std::string_view name) const {
  return std::filesystem::exists(Path(name));
}
