/*
 * Exercises DeviceLink, which makes a symbolic link on construction and takes it away on
 * destruction. Each test works in its own TempDir, declared before the link so that the directory
 * outlives it. The targets are only text here: no such device has to exist, which is why the
 * helpers look at the link itself.
 */
#include "kt47200m_sim/device_link.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include "temp_dir.h"

namespace ktsim::testing {
namespace {

std::string readLinkOrEmpty(const std::string& path) {
  // readlink writes no terminating zero, so the string is built from the returned length.
  std::array<char, 4096> buffer{};
  const ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size() - 1);
  return length < 0 ? std::string() : std::string(buffer.data(), static_cast<std::size_t>(length));
}

bool exists(const std::string& path) {
  // lstat does not follow the link. With stat, a link to a device that is not there would count as
  // missing.
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

TEST(DeviceLinkTest, CreatesTheLinkAndRemovesItAtTheEnd) {
  const TempDir dir;
  const std::string path = dir.path() + "/com1";
  {
    // The inner block ends the link's life before the check that the path is gone.
    const DeviceLink link(path, "/dev/pts/42");
    EXPECT_EQ(readLinkOrEmpty(path), "/dev/pts/42");
    EXPECT_EQ(link.path(), path);
  }
  EXPECT_FALSE(exists(path));
}

TEST(DeviceLinkTest, ReplacesAnExistingSymbolicLink) {
  const TempDir dir;
  const std::string path = dir.path() + "/com1";
  ASSERT_EQ(::symlink("/dev/old", path.c_str()), 0);
  const DeviceLink link(path, "/dev/pts/7");
  EXPECT_EQ(readLinkOrEmpty(path), "/dev/pts/7");
}

TEST(DeviceLinkTest, RefusesToReplaceARegularFileOrDirectory) {
  const TempDir dir;
  const std::string file = dir.path() + "/file";
  std::ofstream(file) << "keep me";
  EXPECT_THROW(DeviceLink(file, "/dev/pts/7"), std::runtime_error);
  std::ifstream in(file);
  std::string content;
  std::getline(in, content);
  EXPECT_EQ(content, "keep me");
  // A directory is refused just like the file.
  EXPECT_THROW(DeviceLink(dir.path(), "/dev/pts/7"), std::runtime_error);
}

TEST(DeviceLinkTest, ReportsAPathThatCannotBeCreated) {
  const TempDir dir;
  EXPECT_THROW(DeviceLink(dir.path() + "/missing/com1", "/dev/pts/7"), std::runtime_error);
  EXPECT_THROW(DeviceLink("", "/dev/pts/7"), std::runtime_error);
}

TEST(DeviceLinkTest, LeavesALinkAloneThatNowPointsElsewhere) {
  const TempDir dir;
  const std::string path = dir.path() + "/com1";
  {
    const DeviceLink link(path, "/dev/pts/7");
    // Swaps the link while its owner is still alive, so the destructor meets a target that it did
    // not set.
    ASSERT_EQ(::unlink(path.c_str()), 0);
    ASSERT_EQ(::symlink("/dev/someone-else", path.c_str()), 0);
  }
  EXPECT_EQ(readLinkOrEmpty(path), "/dev/someone-else");
}

}  // namespace
}  // namespace ktsim::testing
