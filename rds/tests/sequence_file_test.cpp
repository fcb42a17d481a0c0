/*
 * Runs the sequence file loader against real files, directories, pipes and locks and checks the
 * status, failure class and data it returns. Each test works in a fresh temporary directory, and
 * the fixture compares the number of open descriptors before and after it, so a test must close
 * its own descriptors too. Two parameterized suites cover paths that cannot be opened and errors
 * injected into flock(). The lock tests hold a competing lock, first from this process and then
 * from a forked child.
 */
#include "rds/sequence_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "flock_fault.h"
#include "rds/group_sequence.h"

namespace {

namespace fs = std::filesystem;
using rds::OpenFailure;
using rds::ReadSequenceFile;
using rds::SequenceFileStatus;
using rds::UniqueFd;

// Listing the directory opens a descriptor that is counted as well. It is there in both counts, so
// comparing them still works.
std::size_t OpenDescriptorCount() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    ++count;
  }
  return count;
}

class SequenceFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "rds-sequence-XXXXXX").string();
    // A fatal failure here makes GoogleTest skip the test body, so no test runs without its
    // directory.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << errno;
    dir_ = pattern;
    descriptors_before_ = OpenDescriptorCount();
  }
  void TearDown() override {
    // Every path through the loader closes what it opened.
    EXPECT_EQ(OpenDescriptorCount(), descriptors_before_);
    std::error_code ignored;
    // Removing the entries needs write and search permission on the directory, so the owner gets
    // them back first in case a test took them away.
    fs::permissions(dir_, fs::perms::owner_all, ignored);
    fs::remove_all(dir_, ignored);
  }

  // Closes the stream before checking it, so an error in the final flush is seen and the file is
  // complete when the loader opens it.
  std::string Write(const std::string& name, const std::vector<unsigned char>& bytes) {
    const fs::path path = dir_ / name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    EXPECT_TRUE(out.good()) << path;
    return path.string();
  }

  // Opens without locking, so a test decides itself which lock to take. The returned owner closes
  // the descriptor and with it drops any lock taken through it.
  static UniqueFd Open(const std::string& path, int flags) {
    UniqueFd fd(::open(path.c_str(), flags | O_CLOEXEC));
    EXPECT_TRUE(fd.Valid()) << path << ": " << errno;
    return fd;
  }

  fs::path dir_;
  std::size_t descriptors_before_ = 0;
};

// Bytes that differ by position: 11, 48, 85 and so on, modulo 256. As 37 is odd, no value repeats
// within 256 bytes, so data that was shifted or read twice does not compare equal.
std::vector<unsigned char> Pattern(std::size_t size) {
  std::vector<unsigned char> bytes(size);
  for (std::size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<unsigned char>(i * 37 + 11);
  }
  return bytes;
}

TEST_F(SequenceFileTest, ReadsAWholeFileOfGroups) {
  const std::vector<unsigned char> bytes = Pattern(3 * rds::kGroupBytes);
  const rds::SequenceFile file = ReadSequenceFile(Write("drei.rds", bytes));
  EXPECT_EQ(file.status, SequenceFileStatus::kOk);
  EXPECT_EQ(file.failure, OpenFailure::kNone);
  EXPECT_EQ(file.length.groups, 3);
  EXPECT_EQ(file.data, bytes);
}

// Zero bytes are a whole number of groups, so this is a success and not a failure to read.
TEST_F(SequenceFileTest, EmptyFilePassesWithNoGroups) {
  const rds::SequenceFile file = ReadSequenceFile(Write("leer.rds", {}));
  EXPECT_EQ(file.status, SequenceFileStatus::kOk);
  EXPECT_EQ(file.length.groups, 0);
  EXPECT_TRUE(file.data.empty());
}

TEST_F(SequenceFileTest, LengthOfPartGroupsIsRefused) {
  // 14 bytes are one group and one byte over. The whole group is not handed out either.
  const rds::SequenceFile file = ReadSequenceFile(Write("vierzehn.rds", Pattern(14)));
  EXPECT_EQ(file.status, SequenceFileStatus::kNotWholeGroups);
  EXPECT_TRUE(file.data.empty());
}

TEST_F(SequenceFileTest, MoreGroupsThanOneUploadTakesIsTooLargeAndNotRead) {
  // One group more than the library takes in one upload, and more groups than an int holds.
  for (const std::uint64_t groups : {static_cast<std::uint64_t>(rds::kMaxUploadGroups) + 1,
                                     static_cast<std::uint64_t>(INT_MAX) + 1}) {
    const std::string path = Write("riesig.rds", {});
    // Both lengths are whole groups, so only the size can be at fault. The second, 2147483648
    // groups, is there because its count would turn negative if it were stored in an int before
    // the check.
    const auto size = static_cast<off_t>(groups * 13);
    // truncate makes a sparse file that takes almost no disk space, but some file systems cannot
    // hold one of this length.
    if (::truncate(path.c_str(), size) != 0) {
      GTEST_SKIP() << "no sparse file of " << size << " bytes here: " << errno;
    }
    const rds::SequenceFile file = ReadSequenceFile(path);
    EXPECT_EQ(file.status, SequenceFileStatus::kTooLarge) << groups;
    EXPECT_TRUE(file.data.empty()) << groups;
  }
}

// The path is made by a function because the directory exists only once SetUp has run, long after
// the parameters are built. The function may also create what the path needs.
struct OpenCase {
  const char* name;
  std::function<std::string(const fs::path& dir)> make_path;
  OpenFailure failure;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name instead of the
// raw bytes of the case.
void PrintTo(const OpenCase& c, std::ostream* out) {
  *out << c.name;
}

class OpenFailureCaseTest : public SequenceFileTest,
                            public ::testing::WithParamInterface<OpenCase> {};

// Runs the case's function inside the test body, where dir_ is already set.
TEST_P(OpenFailureCaseTest, GivesItsClass) {
  const rds::SequenceFile file = ReadSequenceFile(GetParam().make_path(dir_));
  EXPECT_EQ(file.status, SequenceFileStatus::kOpenFailed);
  EXPECT_EQ(file.failure, GetParam().failure);
  EXPECT_TRUE(file.data.empty());
}

// The system reports ENOENT both for a missing file and for a missing parent directory, yet the
// two must give different classes: kNotFound and kBadPath. The last argument turns each name into
// part of the test's name, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Paths, OpenFailureCaseTest,
    ::testing::Values(
        OpenCase{"MissingFile", [](const fs::path& d) { return (d / "fehlt.rds").string(); },
                 OpenFailure::kNotFound},
        OpenCase{"MissingDirectory",
                 [](const fs::path& d) { return (d / "fehlt" / "a.rds").string(); },
                 OpenFailure::kBadPath},
        OpenCase{"MissingDirectories",
                 [](const fs::path& d) { return (d / "a" / "b" / "c.rds").string(); },
                 OpenFailure::kBadPath},
        OpenCase{"FileUsedAsDirectory",
                 [](const fs::path& d) {
                   // The temporary stream closes at the end of the statement, so the file exists
                   // before the path through it is used.
                   std::ofstream(d / "datei.rds").put('x');
                   return (d / "datei.rds" / "a.rds").string();
                 },
                 OpenFailure::kBadPath},
        OpenCase{"NameTooLong",
                 [](const fs::path& d) { return (d / std::string(300, 'n')).string(); },
                 OpenFailure::kBadPath},
        OpenCase{"LinkLoop",
                 [](const fs::path& d) {
                   // The link points to itself, so resolving it fails with ELOOP.
                   fs::create_symlink(d / "schleife", d / "schleife");
                   return (d / "schleife").string();
                 },
                 OpenFailure::kBadPath},
        OpenCase{"Directory", [](const fs::path& d) { return d.string(); },
                 OpenFailure::kAccessDenied},
        // A pipe without a writer must neither block nor be taken for a file.
        OpenCase{"Fifo",
                 [](const fs::path& d) {
                   std::string path = (d / "rohr.rds").string();
                   EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0) << errno;
                   return path;
                 },
                 OpenFailure::kInvalidFile},
        OpenCase{"Device", [](const fs::path&) { return std::string("/dev/null"); },
                 OpenFailure::kInvalidFile}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SequenceFileTest, UnreadableFileIsAccessDenied) {
  // Root can open a file whatever its mode, so the load would succeed and the test would fail for
  // no fault of the loader.
  if (::geteuid() == 0) {
    GTEST_SKIP() << "permissions do not keep root out";
  }
  const std::string path = Write("geheim.rds", Pattern(13));
  ASSERT_EQ(::chmod(path.c_str(), 0), 0) << errno;
  const rds::SequenceFile file = ReadSequenceFile(path);
  EXPECT_EQ(file.status, SequenceFileStatus::kOpenFailed);
  EXPECT_EQ(file.failure, OpenFailure::kAccessDenied);
}

TEST_F(SequenceFileTest, FileLockedElsewhereIsASharingViolationUntilReleased) {
  const std::string path = Write("gesperrt.rds", Pattern(26));
  // A shared lock elsewhere must refuse the load just as an exclusive one does, which means the
  // loader has to ask for an exclusive lock.
  for (const int lock : {LOCK_EX, LOCK_SH}) {
    {
      // flock() locks belong to the open file description, so a second open conflicts even within
      // one process. The inner scope closes the holder and so releases the lock before the second
      // load.
      const UniqueFd holder = Open(path, O_RDONLY);
      ASSERT_EQ(::flock(holder.Get(), lock | LOCK_NB), 0) << errno;
      const rds::SequenceFile file = ReadSequenceFile(path);
      EXPECT_EQ(file.status, SequenceFileStatus::kOpenFailed) << lock;
      EXPECT_EQ(rds::OpenFailureNumber(file.failure), 11U) << lock;
    }
    EXPECT_EQ(ReadSequenceFile(path).status, SequenceFileStatus::kOk) << lock;
  }
}

// An error injected into flock() and what the load must make of it.
struct LockErrorCase {
  const char* name;
  int error;  // what flock() reports
  SequenceFileStatus status;
  OpenFailure failure;
};

void PrintTo(const LockErrorCase& c, std::ostream* out) {
  *out << c.name;
}

class LockErrorTest : public SequenceFileTest,
                      public ::testing::WithParamInterface<LockErrorCase> {};

// A file system without locks loads the file unlocked; a lock that is taken, or any other
// failure to lock, still refuses it.
TEST_P(LockErrorTest, DecidesWhetherTheFileIsRead) {
  const std::vector<unsigned char> bytes = Pattern(2 * rds::kGroupBytes);
  const std::string path = Write("ohne-sperre.rds", bytes);
  // The count is compared after the load to prove that the loader reached the replaced flock();
  // otherwise the success cases would pass without testing anything.
  const int calls_before = flock_fault::Calls();
  rds::SequenceFile file;
  {
    // The scope ends right after the load, so the injected error covers nothing else in the test.
    const flock_fault::Failing failing(GetParam().error);
    file = ReadSequenceFile(path);
  }
  EXPECT_GT(flock_fault::Calls(), calls_before);
  EXPECT_EQ(file.status, GetParam().status);
  EXPECT_EQ(file.failure, GetParam().failure);
  // Loading without a lock must still give the complete data, and a refusal must give none.
  if (GetParam().status == SequenceFileStatus::kOk) {
    EXPECT_EQ(file.data, bytes);
  } else {
    EXPECT_TRUE(file.data.empty());
  }
}

// The first three errors mean that locking is not to be had here, and the load goes on. The class
// for ENOMEM is taken from the loader's own mapping, so this case follows it if it changes.
INSTANTIATE_TEST_SUITE_P(
    Errors, LockErrorTest,
    ::testing::Values(
        LockErrorCase{"NotSupported", EOPNOTSUPP, SequenceFileStatus::kOk, OpenFailure::kNone},
        LockErrorCase{"NoLocksAvailable", ENOLCK, SequenceFileStatus::kOk, OpenFailure::kNone},
        LockErrorCase{"NotImplemented", ENOSYS, SequenceFileStatus::kOk, OpenFailure::kNone},
        LockErrorCase{"HeldElsewhere", EWOULDBLOCK, SequenceFileStatus::kOpenFailed,
                      OpenFailure::kSharingViolation},
        LockErrorCase{"OutOfMemory", ENOMEM, SequenceFileStatus::kOpenFailed,
                      rds::OpenFailureFromErrno(ENOMEM)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SequenceFileTest, FileLockedByAnotherProcessIsASharingViolation) {
  const std::string path = Write("fremd.rds", Pattern(13));
  // Two one-way channels: the child reports on ready that it has the lock, and the parent ends the
  // child's wait by closing release.
  int ready[2];
  int release[2];
  ASSERT_EQ(::pipe2(ready, O_CLOEXEC), 0);
  ASSERT_EQ(::pipe2(release, O_CLOEXEC), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0) << errno;
  if (child == 0) {
    // Child: hold the lock until the parent closes the release pipe. The child's own copies of
    // the parent's ends go first, or the release pipe would never reach its end.
    ::close(ready[0]);
    ::close(release[1]);
    const int fd = ::open(path.c_str(), O_RDONLY);
    // The parent loads only after the child's report, so nothing competes for the lock and this
    // call may block.
    const bool locked = fd >= 0 && ::flock(fd, LOCK_EX) == 0;
    const char signal = locked ? '1' : '0';
    char unused = 0;
    const bool told = ::write(ready[1], &signal, 1) == 1;
    // The read returns 0 once every write end is closed, so the child also ends if the parent
    // dies. It then leaves through _exit, which runs neither the fixture's TearDown nor the exit
    // handlers inherited from the parent.
    const bool waited = ::read(release[0], &unused, 1) == 0;
    ::_exit(locked && told && waited ? 0 : 1);
  }
  ::close(ready[1]);
  ::close(release[0]);
  char signal = 0;
  // Waits until the child has tried to lock. If the child dies first, the read returns 0 instead
  // of hanging, because the parent has closed its own copy of the write end.
  const bool child_ready = ::read(ready[0], &signal, 1) == 1 && signal == '1';
  // Must come before release is closed, while the child still holds the lock.
  const rds::SequenceFile file = ReadSequenceFile(path);
  ::close(release[1]);
  ::close(ready[0]);
  int status = 0;
  // The result is judged only after the pipes are closed and the child is reaped, so a failed
  // assertion leaves neither a waiting process nor open descriptors.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(child_ready);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(file.status, SequenceFileStatus::kOpenFailed);
  EXPECT_EQ(file.failure, OpenFailure::kSharingViolation);
}

TEST_F(SequenceFileTest, OpenFileKeepsOthersOutAndLetsThemInWhenClosed) {
  const std::string path = Write("offen.rds", Pattern(13));
  {
    // Holds the file open for the whole inner scope, as a load does while it reads.
    const rds::UnsharedFile opened = rds::OpenUnshared(path);
    ASSERT_EQ(opened.failure, OpenFailure::kNone);
    EXPECT_EQ(opened.length, 13U);
    const UniqueFd other = Open(path, O_RDONLY);
    // Even a shared lock is refused, so the one held must be exclusive. LOCK_NB makes the call
    // fail at once instead of waiting for a release that cannot come.
    EXPECT_EQ(::flock(other.Get(), LOCK_SH | LOCK_NB), -1);
    EXPECT_EQ(errno, EWOULDBLOCK);
  }
  const UniqueFd other = Open(path, O_RDONLY);
  // An exclusive lock succeeds only if nothing is left of the earlier one.
  EXPECT_EQ(::flock(other.Get(), LOCK_EX | LOCK_NB), 0) << errno;
}

TEST_F(SequenceFileTest, ReadFullyStopsShortAtTheEnd) {
  int ends[2];
  ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
  UniqueFd reader(ends[0]);
  {
    // Five bytes fit in the pipe's buffer, so the writes finish without a reader. The writer
    // closes at the end of the scope; while it stayed open, a read for 13 bytes would wait for
    // more instead of finding the end.
    const UniqueFd writer(ends[1]);
    ASSERT_EQ(::write(writer.Get(), "abc", 3), 3);
    ASSERT_EQ(::write(writer.Get(), "de", 2), 2);
  }
  std::vector<unsigned char> buffer(13);
  // The end of the data is no error: the count falls short of the 13 asked for and the error stays
  // 0.
  const rds::ReadCount count = rds::ReadFully(reader.Get(), buffer.data(), buffer.size());
  EXPECT_EQ(count.bytes, 5U);
  EXPECT_EQ(count.error, 0);
  EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 5), "abcde");
}

TEST_F(SequenceFileTest, ReadFullyReportsTheSystemsError) {
  // A directory can be opened for reading, but read() on it fails with EISDIR, which gives a
  // dependable error without special hardware.
  const UniqueFd directory = Open(dir_.string(), O_RDONLY | O_DIRECTORY);
  std::vector<unsigned char> buffer(13);
  const rds::ReadCount count = rds::ReadFully(directory.Get(), buffer.data(), buffer.size());
  EXPECT_EQ(count.bytes, 0U);
  EXPECT_EQ(count.error, EISDIR);
}

}  // namespace
