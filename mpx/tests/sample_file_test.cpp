// Sample files: a live WAV file is valid and whole up to its last write however the program
// ends; a replaced file keeps its mode and its symbolic link; FLAC by the name.
#include "mpx/sample_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "wav_reader.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a fresh directory of its own, which lets the tests count its entries to find
// leftovers.
class SampleFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "mpx-sample-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the pattern holds the real path afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
};

std::vector<float> Ramp(std::size_t n) {
  std::vector<float> samples(n);
  for (std::size_t i = 0; i < n; ++i) {
    // A sawtooth from -1.00 to 0.99 that repeats after 200 samples; sample 150 is (150 - 100) /
    // 100 = 0.5.
    samples[i] = static_cast<float>(static_cast<int>(i % 200) - 100) / 100.0F;
  }
  return samples;
}

TEST_F(SampleFileTest, LiveWavFileStaysValidWhenTheWriterIsKilled) {
  const std::string path = (dir_ / "live.wav").string();
  const std::vector<float> samples = Ramp(50000);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child writes and then kills itself. SIGKILL cannot be caught, so neither Close nor the
  // destructor runs and the file is just what the two writes left. A failed step leaves through
  // _exit, which skips the exit handlers inherited from the test program.
  if (child == 0) {
    mpx::SampleFile file;
    std::string error;
    if (!file.Open(path, 228000, 1, mpx::SampleFile::Mode::kLive, error) ||
        !file.Write(samples, error) || !file.Write(samples, error)) {
      ::_exit(1);
    }
    ::raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // False if the child reached _exit(1), so a failed Open or Write in it shows up here.
  ASSERT_TRUE(WIFSIGNALED(status));
  const mpx_test::SoundFile read = mpx_test::ReadSoundFile(path);
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.rate, 228000);
  // Both writes must be counted, 2 * 50000 samples, though the file was never closed.
  ASSERT_EQ(read.samples.size(), 2 * samples.size());
  EXPECT_NEAR(read.samples[150], samples[150], 1e-4);
}

TEST_F(SampleFileTest, ReplacedFileKeepsItsModeAndLink) {
  const fs::path real = dir_ / "real.wav";
  const fs::path link = dir_ / "link.wav";
  // The temporary stream closes at the end of the statement, so "old" is on disk before the later
  // steps.
  std::ofstream(real) << "old";
  // With the common umask of 022 a new file would get 0644, so 0640 can be told from a default
  // mode.
  ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
  fs::create_symlink(real, link);
  mpx::SampleFile file;
  std::string error;
  ASSERT_TRUE(file.Open(link.string(), 171000, 1, mpx::SampleFile::Mode::kReplace, error)) << error;
  ASSERT_TRUE(file.Write(Ramp(1000), error)) << error;
  std::ifstream before(real);
  std::string old;
  before >> old;
  EXPECT_EQ(old, "old");  // untouched until the new file is whole
  ASSERT_TRUE(file.Close(error)) << error;
  EXPECT_TRUE(fs::is_symlink(link));
  struct stat st {};
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also carries.
  EXPECT_EQ(st.st_mode & 0777, 0640U);
  EXPECT_EQ(mpx_test::ReadSoundFile(real.string()).samples.size(), 1000U);
  // Just real.wav and link.wav: no working file may remain beside them.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

TEST_F(SampleFileTest, UnfinishedReplacementLeavesNothingBehind) {
  const fs::path path = dir_ / "out.wav";
  {
    // The inner scope destroys the file without a Close, which must abandon the replacement:
    // neither out.wav nor a partial file may be left.
    mpx::SampleFile file;
    std::string error;
    ASSERT_TRUE(file.Open(path.string(), 228000, 1, mpx::SampleFile::Mode::kReplace, error));
    ASSERT_TRUE(file.Write(Ramp(100), error));
  }
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(SampleFileTest, FlacByTheNameAndErrorsNamed) {
  const std::string path = (dir_ / "out.flac").string();
  mpx::SampleFile file;
  std::string error;
  ASSERT_TRUE(file.Open(path, 192000, 2, mpx::SampleFile::Mode::kReplace, error)) << error;
  ASSERT_TRUE(file.Write(Ramp(2000), error)) << error;
  ASSERT_TRUE(file.Close(error)) << error;
  const mpx_test::SoundFile read = mpx_test::ReadSoundFile(path);
  EXPECT_TRUE(read.ok);
  EXPECT_EQ(read.channels, 2);
  // The count covers both channels together: 2000 values are 1000 per channel.
  EXPECT_EQ(read.samples.size(), 2000U);

  mpx::SampleFile bad;
  // The directory "no" is never created, so Open has to fail, and its message must contain the
  // path.
  const std::string missing = (dir_ / "no" / "such.wav").string();
  EXPECT_FALSE(bad.Open(missing, 228000, 1, mpx::SampleFile::Mode::kLive, error));
  EXPECT_NE(error.find(missing), std::string::npos) << error;
}

}  // namespace
