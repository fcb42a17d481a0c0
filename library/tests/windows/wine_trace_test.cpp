// The trace under Wine: KT47200M_TRACE, read by the DLL at each KT_Open, against the Linux
// simulator.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "rds_kt47200m.h"
#include "test_support.h"

namespace kt_wine {
namespace {

// GetTempPathA returns a folder that ends in a backslash, so the name is appended directly. The
// process id keeps test processes running at the same time apart.
std::string TempFile(const char* name) {
  char folder[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathA(sizeof folder, folder);
  EXPECT_GT(length, 0U);
  return std::string(folder) + name + std::to_string(GetCurrentProcessId()) + ".trace";
}

std::string ReadAll(const std::string& path) {
  // Binary mode hands over CR bytes as they are in the file. Text mode would turn CR LF into LF
  // and blind the last check of the first test.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Trace : public OnTestPort {
 protected:
  // The base class goes first because a failed ASSERT returns at once. Setting an empty value
  // removes the variable, so the next test in this process starts without it.
  void TearDown() override {
    OnTestPort::TearDown();
    ASSERT_EQ(_putenv_s("KT47200M_TRACE", ""), 0);
  }
};

TEST_F(Trace, TheVariableTracesTheConnection) {
  const std::string path = TempFile("kt-trace-");
  // Clears a leftover from an earlier process with the same id; normally there is none, so the
  // result is ignored.
  DeleteFileA(path.c_str());
  ASSERT_EQ(_putenv_s("KT47200M_TRACE", path.c_str()), 0);
  ASSERT_EQ(KT_Open(port()), KT_OK);
  ASSERT_EQ(KT_Reset(), KT_OK);
  sKT_state state{};
  ASSERT_EQ(KT_GetState(&state), KT_OK);
  ASSERT_EQ(KT_Close(), KT_OK);

  const std::string trace = ReadAll(path);
  EXPECT_TRUE(DeleteFileA(path.c_str()) != FALSE);
  const std::string header =
      "0.000000 # trace library 1.0.0 pid " + std::to_string(GetCurrentProcessId()) + " ";
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test.
  EXPECT_EQ(trace.rfind(header, 0), 0U) << trace;
  for (const char* record :
       {" # open " /* then the port's device */, "(communications port)\n", " # KT_Open -> 0\n",
        " # KT_Reset\n", " > RESET\\r\\n\n", " < \\x11\n", " # KT_Reset -> 0\n", " > FLAGS\\r\\n\n",
        " # KT_GetState -> 0\n", " # close\n", " # KT_Close -> 0\n"}) {
    // Each record is searched for on its own, so neither their order nor repetitions are checked.
    EXPECT_NE(trace.find(record), std::string::npos) << record << " in\n" << trace;
  }
  // The same bytes as on every other system: no CR is added to the line ends.
  EXPECT_EQ(trace.find('\r'), std::string::npos);
}

TEST_F(Trace, ATraceThatCannotBeOpenedChangesNothing) {
  // The temporary name serves as a folder that is not created here, so no file can be opened
  // beneath it.
  const std::string path = TempFile("kt-no-such-folder-") + "\\line.trace";
  ASSERT_EQ(_putenv_s("KT47200M_TRACE", path.c_str()), 0);
  ASSERT_EQ(KT_Open(port()), KT_OK);
  EXPECT_EQ(KT_Reset(), KT_OK);
  EXPECT_EQ(KT_Close(), KT_OK);
  EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
}  // namespace kt_wine
