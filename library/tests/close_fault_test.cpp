// A close() that reports a failure must not leave a session unusable.
#include "close_fault.h"

#include <string>

#include "session_line_fixture.h"

namespace kt_test {
namespace {

class CloseFaultTest : public SessionLineTest {
 protected:
  void TearDown() override { close_fault::Disarm(); }

  // Close fails once: the port stays recorded as open, but its device is released.
  void FailOneClose() {
    ASSERT_TRUE(close_fault::Arm(Line().Path()));
    EXPECT_EQ(Session().Close(), KT_ERR_WRITE);
    close_fault::Disarm();
    EXPECT_TRUE(CanLock(Line().Path()));         // released
    EXPECT_EQ(Session().Reset(), KT_ERR_WRITE);  // recorded as open, but nothing to write to
    EXPECT_EQ(Line().Sent(), "");
  }

  // The generator on `line` answers a reset through port `port`.
  void ExpectWorking(ScriptedLine& line, int port) {
    line.Reply("\x11");
    EXPECT_EQ(Session().Reset(), KT_OK) << port;
    EXPECT_EQ(line.Sent(), "RESET\r\n") << port;
  }
};

TEST_F(CloseFaultTest, ASecondCloseSucceedsAndThePortOpensAgain) {
  FailOneClose();
  EXPECT_EQ(Session().Close(), KT_OK);
  EXPECT_EQ(Session().Close(), KT_ERR_PORT);
  EXPECT_EQ(Session().Reset(), KT_ERR_PORT);
  ASSERT_EQ(Session().Open(1, Line().Path()), KT_OK);
  ExpectWorking(Line(), 1);
}

TEST_F(CloseFaultTest, OpeningAnyPortWorksRightAfterAFailedClose) {
  ScriptedLine second;
  struct Case {
    int port;
    ScriptedLine& line;
  };
  const Case cases[] = {{1, Line()}, {2, second}};
  for (const Case& c : cases) {
    ASSERT_EQ(Session().Open(1, Line().Path()), KT_OK);
    FailOneClose();
    ASSERT_EQ(Session().Open(c.port, c.line.Path()), KT_OK) << c.port;
    ExpectWorking(c.line, c.port);
    EXPECT_EQ(Session().Close(), KT_OK) << c.port;
  }
}

TEST_F(CloseFaultTest, AFailedCloseWhileOpeningAnotherPortLeavesNoPortOpen) {
  ScriptedLine second;
  ASSERT_TRUE(close_fault::Arm(Line().Path()));
  EXPECT_EQ(Session().Open(2, second.Path()), KT_ERR_PORT);
  close_fault::Disarm();
  EXPECT_EQ(Session().Close(), KT_ERR_PORT);
  ASSERT_EQ(Session().Open(2, second.Path()), KT_OK);
  ExpectWorking(second, 2);
}

}  // namespace
}  // namespace kt_test
