/*
 * Checks the mapping from errno values to OpenFailure, one named test for each value, and the
 * numbers of some failures. Several system errors share one failure, so the table fixes the
 * grouping as well as the single results. The numbers are checked apart from the mapping, because
 * they appear in messages.
 */
#include "rds/open_failure.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>

namespace {

using rds::OpenFailure;

struct ErrnoCase {
  int error;
  const char* name;
  OpenFailure failure;
};

// GoogleTest finds this through the argument's namespace and prints the errno name in place of the
// raw bytes of the struct. It has to stay in the same namespace as ErrnoCase.
void PrintTo(const ErrnoCase& c, std::ostream* out) {
  *out << c.name;
}

class OpenFailureTest : public ::testing::TestWithParam<ErrnoCase> {};

TEST_P(OpenFailureTest, MapsTheSystemError) {
  EXPECT_EQ(rds::OpenFailureFromErrno(GetParam().error), GetParam().failure);
}

// ENOMEM, 0 and -1 show that values without a failure of their own end in kOther. The names become
// part of the test names, so they must be unique and hold only letters, digits and underscores;
// EAGAIN and EWOULDBLOCK need separate names even where the platform gives them one value.
INSTANTIATE_TEST_SUITE_P(
    Errors, OpenFailureTest,
    ::testing::Values(ErrnoCase{ENOENT, "ENOENT", OpenFailure::kNotFound},
                      ErrnoCase{ENOTDIR, "ENOTDIR", OpenFailure::kBadPath},
                      ErrnoCase{ENAMETOOLONG, "ENAMETOOLONG", OpenFailure::kBadPath},
                      ErrnoCase{ELOOP, "ELOOP", OpenFailure::kBadPath},
                      ErrnoCase{EMFILE, "EMFILE", OpenFailure::kTooManyOpenFiles},
                      ErrnoCase{ENFILE, "ENFILE", OpenFailure::kTooManyOpenFiles},
                      ErrnoCase{EACCES, "EACCES", OpenFailure::kAccessDenied},
                      ErrnoCase{EPERM, "EPERM", OpenFailure::kAccessDenied},
                      ErrnoCase{EROFS, "EROFS", OpenFailure::kAccessDenied},
                      ErrnoCase{EISDIR, "EISDIR", OpenFailure::kAccessDenied},
                      ErrnoCase{EBADF, "EBADF", OpenFailure::kInvalidFile},
                      ErrnoCase{EWOULDBLOCK, "EWOULDBLOCK", OpenFailure::kSharingViolation},
                      ErrnoCase{EAGAIN, "EAGAIN", OpenFailure::kSharingViolation},
                      ErrnoCase{EDEADLK, "EDEADLK", OpenFailure::kLockViolation},
                      ErrnoCase{ENOLCK, "ENOLCK", OpenFailure::kLockViolation},
                      ErrnoCase{ESPIPE, "ESPIPE", OpenFailure::kSeek},
                      ErrnoCase{EIO, "EIO", OpenFailure::kHardware},
                      ErrnoCase{ENOSPC, "ENOSPC", OpenFailure::kDiskFull},
                      ErrnoCase{ENOMEM, "ENOMEM", OpenFailure::kOther},
                      ErrnoCase{0, "none", OpenFailure::kOther},
                      ErrnoCase{-1, "negative", OpenFailure::kOther}),
    [](const auto& info) { return std::string(info.param.name); });

// Literal numbers make a reordering of the enumerators show up here.
TEST(OpenFailureNumber, IsTheNumberTheMessageShows) {
  EXPECT_EQ(rds::OpenFailureNumber(OpenFailure::kNone), 0U);
  EXPECT_EQ(rds::OpenFailureNumber(OpenFailure::kNotFound), 2U);
  EXPECT_EQ(rds::OpenFailureNumber(OpenFailure::kSharingViolation), 11U);
  EXPECT_EQ(rds::OpenFailureNumber(OpenFailure::kEndOfFile), 14U);
}

}  // namespace
