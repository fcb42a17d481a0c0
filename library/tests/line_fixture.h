// Test fixtures with a scripted line on port 1. ExportedLineTest drives the exported
// functions and the process-wide session behind them, set up and reset only as a
// program could: KT_Close, the port's variable, KT_Open. SessionLineTest
// (session_line_fixture.h) drives a session of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "rds_kt47200m.h"
#include "scripted_line.h"

namespace kt_test {

class ScriptedLineTest : public ::testing::Test {
 protected:
  // Lists a directory of the given entry lines with FREE=<free>, so that the
  // directory is valid afterwards.
  void ListDirectory(const std::string& entries, int free) {
    line_->Reply(entries + "0 END 0 0 0\r\nFREE=" + std::to_string(free) + "\r\n");
    ASSERT_EQ(FreeMemory(), free);
    ASSERT_EQ(line_->Sent(), "LIST\r\n");
  }

  ScriptedLine& Line() { return *line_; }

 private:
  // The free memory as the fixture's way of calling the library reports it.
  virtual int FreeMemory() = 0;

  std::unique_ptr<ScriptedLine> line_ = std::make_unique<ScriptedLine>();
};

class ExportedLineTest : public ScriptedLineTest {
 protected:
  void SetUp() override {
    const int closed = KT_Close();
    ASSERT_TRUE(closed == KT_OK || closed == KT_ERR_PORT);
    MapPort(1, Line().Path());
    ASSERT_EQ(KT_Open(1), KT_OK);
  }
  void TearDown() override {
    const int closed = KT_Close();
    EXPECT_TRUE(closed == KT_OK || closed == KT_ERR_PORT);
  }

 private:
  int FreeMemory() override { return KT_GetFreeMemory(); }
};

}  // namespace kt_test
