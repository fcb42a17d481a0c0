// KT_Open and KT_Close on real pseudo-terminals.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include "line_fixture.h"

namespace kt_test {
namespace {

using ConnectionTest = ExportedLineTest;

TEST_F(ConnectionTest, PortNumbersOutsideOneToEightChangeNothing) {
  // The values 0 and 9 lie just outside the two ends of the range. A refused number must not touch
  // the current connection, so the reset afterwards has to reach the fixture's line and be
  // acknowledged by the byte 0x11.
  for (const int port : {0, 9, -1}) {
    EXPECT_EQ(KT_Open(port), KT_ERR_ARG) << port;
  }
  // Still open on port 1.
  Line().Reply("\x11");
  EXPECT_EQ(KT_Reset(), KT_OK);
  EXPECT_EQ(Line().Sent(), "RESET\r\n");
}

TEST_F(ConnectionTest, OpenPortIsRawExclusiveAndReleasedOnClose) {
  // Terminal settings belong to the device and not to a descriptor, so a second descriptor reads
  // back what KT_Open has set. O_NOCTTY keeps the terminal from becoming the controlling one of
  // the test process.
  const int fd = open(Line().Path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  termios tio{};
  ASSERT_EQ(tcgetattr(fd, &tio), 0);
  EXPECT_EQ(cfgetospeed(&tio), static_cast<speed_t>(B9600));
  EXPECT_EQ(cfgetispeed(&tio), static_cast<speed_t>(B9600));
  EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0U);
  EXPECT_NE(tio.c_cflag & CLOCAL, 0U);
  EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG), 0U);
  // IXON matters most here: 0x11, the generator's acknowledgement, is also the XON character, and
  // a terminal with IXON set would swallow it instead of passing it on. ICRNL would rewrite
  // carriage returns, and ISTRIP would cut the eighth bit.
  EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | ICRNL | ISTRIP), 0U);
  EXPECT_EQ(tio.c_oflag & OPOST, 0U);
  ASSERT_EQ(close(fd), 0);

  EXPECT_FALSE(CanLock(Line().Path()));
  ASSERT_EQ(KT_Close(), KT_OK);
  EXPECT_TRUE(CanLock(Line().Path()));
}

TEST_F(ConnectionTest, ReopeningTheOpenPortDoesNothing) {
  // The value 900 is cached by this listing. If the second KT_Open dropped the cache,
  // KT_GetFreeMemory would send LIST, and the check for no sent bytes would fail.
  ListDirectory("5 ONE 0 1 13\r\n", 900);
  EXPECT_EQ(KT_Open(1), KT_OK);
  // The directory stayed valid: no new listing.
  EXPECT_EQ(KT_GetFreeMemory(), 900);
  EXPECT_EQ(Line().Sent(), "");
}

TEST_F(ConnectionTest, ClosingTwice) {
  EXPECT_EQ(KT_Close(), KT_OK);
  EXPECT_EQ(KT_Close(), KT_ERR_PORT);
  EXPECT_EQ(KT_Reset(), KT_ERR_PORT);
}

TEST_F(ConnectionTest, OpeningAnotherPortListsTheDirectoryAgain) {
  // The two generators report different amounts, 900 and 700, so the result shows whether it came
  // from the old cache or from the new line.
  ListDirectory("", 900);
  ScriptedLine second;
  MapPort(2, second.Path());
  ASSERT_EQ(KT_Open(2), KT_OK);
  second.Reply("0 END 0 0 0\r\nFREE=700\r\n");
  EXPECT_EQ(KT_GetFreeMemory(), 700);
  EXPECT_EQ(second.Sent(), "LIST\r\n");
  // Port 1 was released.
  EXPECT_TRUE(CanLock(Line().Path()));
}

// What one generator said is not reported for another: a reply that mentions
// nothing (here two lines of a thousand bytes of noise) leaves every field unknown
// on a new connection, also on the same port number.
TEST_F(ConnectionTest, ANewConnectionForgetsTheStatusOfTheOldOne) {
  Line().Reply("SK=1 BK=1 FA=1 PROG 7\r\nFA=985 FB=1023\r\n");
  sKT_state state{};
  ASSERT_EQ(KT_GetState(&state), KT_OK);
  ASSERT_EQ(state.sk, 1);
  const std::string noise(2000, 'Q');
  for (const bool samePort : {false, true}) {
    ScriptedLine other;
    MapPort(samePort ? 1 : 2, other.Path());
    // The port has to be closed first: opening the port that is already open does nothing, so the
    // round with the same number would stay on the old line and never reach `other`.
    ASSERT_EQ(KT_Close(), KT_OK);
    ASSERT_EQ(KT_Open(samePort ? 1 : 2), KT_OK);
    other.Reply(noise);
    ASSERT_EQ(KT_GetState(&state), KT_OK) << samePort;
    EXPECT_EQ(state.sk, -1) << samePort;
    EXPECT_EQ(state.bk, -1) << samePort;
    EXPECT_EQ(state.freq, -1) << samePort;
    EXPECT_EQ(state.prog, -1) << samePort;
    EXPECT_EQ(state.freqA, -1.0) << samePort;
    ASSERT_EQ(KT_Close(), KT_OK);
    // `other` ends with this round, so port 1 goes back to the fixture's line. The next round also
    // needs an open port, because its KT_Close must return KT_OK.
    MapPort(1, Line().Path());
    ASSERT_EQ(KT_Open(1), KT_OK);
  }
}

// Each failure leaves no port open and the next command reports KT_ERR_PORT.
TEST_F(ConnectionTest, FailedOpensLeaveNoPortOpen) {
  // mkstemp writes the final name into this array, so it must be writable. Only the file's name is
  // needed afterwards, and the descriptor is closed at once.
  char file[] = "/tmp/kt-not-a-terminal-XXXXXX";
  const int fd = mkstemp(file);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(close(fd), 0);

  // A missing path, a regular file and a character device that is no terminal fail for different
  // reasons but must give the same result.
  const std::string devices[] = {"/dev/kt-no-such-device", file, "/dev/null"};
  for (const std::string& device : devices) {
    MapPort(3, device);
    EXPECT_EQ(KT_Open(3), KT_ERR_PORT) << device;
    EXPECT_EQ(KT_Close(), KT_ERR_PORT) << device;
    EXPECT_EQ(KT_GetFreeMemory(), KT_ERR_PORT) << device;
    ASSERT_EQ(KT_Open(1), KT_OK);  // port 1 works again for the next round
  }
  EXPECT_EQ(unlink(file), 0);
}

TEST_F(ConnectionTest, ErrnoTellsWhyAnOpenFailed) {
  char file[] = "/tmp/kt-not-a-terminal-XXXXXX";
  const int fd = mkstemp(file);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(close(fd), 0);
  struct Case {
    std::string device;
    int error;
  };
  const Case cases[] = {{"/dev/kt-no-such-device", ENOENT}, {file, ENOTTY}};
  for (const Case& c : cases) {
    MapPort(3, c.device);
    // Cleared so that a value left by an earlier call cannot pass for the reason of this failure.
    errno = 0;
    EXPECT_EQ(KT_Open(3), KT_ERR_PORT) << c.device;
    EXPECT_EQ(errno, c.error) << c.device;
  }
  EXPECT_EQ(unlink(file), 0);
}

TEST_F(ConnectionTest, APortHeldByAnotherProcessIsRefused) {
  ScriptedLine held;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int fd = open(held.Path().c_str(), O_RDWR | O_NOCTTY);
    const bool locked = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0;
    const char answer = locked ? 'y' : 'n';
    if (write(ready[1], &answer, 1) != 1) {
      _exit(2);
    }
    pause();  // until the test ends it
    _exit(0);
  }
  char answer = 0;
  ASSERT_EQ(read(ready[0], &answer, 1), 1);
  ASSERT_EQ(answer, 'y');

  MapPort(4, held.Path());
  EXPECT_EQ(KT_Open(4), KT_ERR_PORT);
  EXPECT_EQ(errno, EWOULDBLOCK);
  EXPECT_EQ(KT_Close(), KT_ERR_PORT);
  // The refused open left the terminal as it found it: not in exclusive use, which
  // would shut out every later opener but root.
  const int look = open(held.Path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(look, 0);
  int exclusive = -1;
  EXPECT_EQ(ioctl(look, TIOCGEXCL, &exclusive), 0);
  EXPECT_EQ(exclusive, 0);
  EXPECT_EQ(close(look), 0);

  ASSERT_EQ(kill(child, SIGTERM), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(close(ready[0]), 0);
  EXPECT_EQ(close(ready[1]), 0);

  // Once the other program let go, the port opens.
  EXPECT_EQ(KT_Open(4), KT_OK);
}

// A lock that outlives its owner's close for a moment, as it does while another process
// looks at the owner's open files, is waited for rather than taken for another program's.
TEST_F(ConnectionTest, ALockThatIsLetGoOfAtOnceIsWaitedFor) {
  ScriptedLine line;
  const int other = open(line.Path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(other, 0);
  ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
  std::thread release([other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    static_cast<void>(close(other));
  });
  MapPort(4, line.Path());
  EXPECT_EQ(KT_Open(4), KT_OK);
  release.join();
  EXPECT_EQ(KT_Close(), KT_OK);
}

}  // namespace
}  // namespace kt_test
