// Test fixture: the library connected on port 1 to a scripted line.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "rds_kt47200m.h"
#include "scripted_line.h"

namespace kt_test {

class LineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const int closed = KT_Close();
    ASSERT_TRUE(closed == KT_OK || closed == KT_ERR_PORT);
    line_ = std::make_unique<ScriptedLine>();
    MapPort(1, line_->Path());
    ASSERT_EQ(KT_Open(1), KT_OK);
  }
  void TearDown() override {
    const int closed = KT_Close();
    EXPECT_TRUE(closed == KT_OK || closed == KT_ERR_PORT);
  }

  // Lists a directory of the given entry lines with FREE=<free>, so that the
  // library's directory is valid afterwards.
  void ListDirectory(const std::string& entries, int free) {
    line_->Reply(entries + "0 END 0 0 0\r\nFREE=" + std::to_string(free) + "\r\n");
    ASSERT_EQ(KT_GetFreeMemory(), free);
    ASSERT_EQ(line_->Sent(), "LIST\r\n");
  }

  ScriptedLine& Line() { return *line_; }

 private:
  std::unique_ptr<ScriptedLine> line_;
};

}  // namespace kt_test
