// Test fixture: a session of the test's own (with quick reply time-outs), opened as
// port 1 on a scripted line, for the link, status, directory and upload code. Nothing
// process-wide is involved.
#pragma once

#include "line_fixture.h"
#include "quick_session.h"
#include "session.h"

namespace kt_test {

class SessionLineTest : public ScriptedLineTest {
 protected:
  void SetUp() override { ASSERT_EQ(session_.Open(1, Line().Path()), KT_OK); }

  kt::Session& Session() { return session_; }

 private:
  int FreeMemory() override { return session_.GetFreeMemory(); }

  QuickSession session_;  // closed before the line goes
};

}  // namespace kt_test
