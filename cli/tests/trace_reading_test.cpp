// What ReadTrace makes of traces written by hand: commands, replies, answer times and the
// findings for each way a reply can go wrong.
#include "trace_reading.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using cli::ReadTrace;
using cli::TraceFinding;
using Kind = TraceFinding::Kind;

cli::TraceReading Read(const std::string& text) {
  std::istringstream in(text);
  return ReadTrace(in);
}

std::vector<Kind> Kinds(const cli::TraceCommand& command) {
  std::vector<Kind> kinds;
  for (const auto& finding : command.findings) {
    kinds.push_back(finding.kind);
  }
  return kinds;
}

// The note's text begins with "trace ", which makes the reader open a session. As "simulator" does
// not follow, that session's simulator flag stays false.
const char* const kHeader = "0.000000 # trace library 1.0.0 pid 7 2027-01-01T00:00:00Z\n";

// One trace and the kinds it must yield. The kinds of all its commands are strung together, so
// they stand in the order of the commands and, within a command, those from notes before those
// from checking the reply.
struct Case {
  const char* name;
  std::string records;  // after the header and "# KT_X"
  std::vector<Kind> findings;
};

// In "noise" the bytes before SK are skipped because CR, LF, 0x02 and small letters cannot start a
// line; the two lines after them still complete the reply, which leaves kNoise alone. In "wrong
// ack" the P is judged as the acknowledgement and the 0x11 behind it counts as extra. "upload"
// makes two commands: the header, which is answered, and the hex data, which expects no answer.
TEST(TraceReading, FindsWhatTheProtocolDoesNotHave) {
  const Case cases[] = {
      {"status", "0.1 > FLAGS\\r\\n\n0.2 < SK=1\\r\\nFA=875\\r\\n\n", {}},
      {"status in pieces", "0.1 > FLA\n0.1 > GS\\r\\n\n0.2 < SK=1\\r\\n\n0.3 < FA=875\\r\\n\n", {}},
      {"noise",
       "0.1 > FLAGS\\r\\n\n0.2 < \\r\\n\\x02abc\\r\\nSK=1\\r\\nFA=875\\r\\n\n",
       {Kind::kNoise}},
      {"one line",
       "0.1 > FLAGS\\r\\n\n0.2 < SK=1\\r\\n\n2.2 # time-out after 2010 ms\n",
       {Kind::kTimeout, Kind::kIncomplete}},
      {"too much", "0.1 > FLAGS\\r\\n\n0.2 < SK=1\\r\\nFA=875\\r\\nX\n", {Kind::kExtraBytes}},
      {"ack", "0.1 > RESET\\r\\n\n0.2 < \\x11\n", {}},
      {"no ack",
       "0.1 > PROG 5\\r\\n\n2.1 # time-out after 2010 ms\n",
       {Kind::kTimeout, Kind::kNoAck}},
      {"wrong ack", "0.1 > PROG 5 0\\r\\n\n0.2 < P\\x11\n", {Kind::kWrongAck, Kind::kExtraBytes}},
      {"listing", "0.1 > LIST\\r\\n\n0.2 < 5 A 0 1 13\\r\\n0 _ 0 0 0\\r\\nFREE=9\\r\\n\n", {}},
      {"listing cut", "0.1 > LIST\\r\\n\n0.2 < 5 A 0 1 13\\r\\n\n", {Kind::kIncomplete}},
      {"upload", "0.1 > PROG 5 13 1 0 NAME \n0.2 < \\x11\n0.3 > 0A\n0.3 > 1B\n0.4 > \\r\\n\n", {}},
      {"reply to a setting", "0.1 > PILOT 1\\r\\n\n0.2 < ?\n", {Kind::kUnexpectedReply}},
      {"discarded",
       "0.1 < late\n0.1 # discarded 4 bytes of input\n0.2 > FLAGS\\r\\n\n"
       "0.3 < SK=1\\r\\nFA=875\\r\\n\n",
       {Kind::kDiscarded}},
      {"lost",
       "0.1 > FLAGS\\r\\n\n0.2 # connection lost (read): the other side closed it\n",
       {Kind::kLost, Kind::kIncomplete}},
  };
  for (const Case& c : cases) {
    // Times in the cases are short: padded to six decimals here.
    std::string records;
    std::istringstream in(c.records);
    std::string line;
    while (std::getline(in, line)) {
      const std::size_t space = line.find(' ');
      std::string time = line.substr(0, space);
      // Keeps the point and six digits: in "0.1" the point is at 1, so the size becomes 8 and the
      // time 0.100000. A seventh digit would be cut off.
      time.resize(time.find('.') + 7, '0');
      records += time + line.substr(space) + "\n";
    }
    // The call starts ahead of the records and ends after them, so its result -4 is written to all
    // commands the case makes.
    const auto reading = Read(kHeader + std::string("0.050000 # KT_Call\n") + records +
                              "5.000000 # KT_Call -> -4\n");
    SCOPED_TRACE(c.name);
    // A line that does not parse is skipped, which could make a case pass for the wrong reason.
    ASSERT_EQ(reading.unread_lines, 0U);
    ASSERT_FALSE(reading.commands.empty());
    std::vector<Kind> found;
    for (const auto& command : reading.commands) {
      EXPECT_EQ(command.call, "KT_Call");
      EXPECT_EQ(command.result, -4);
      const auto kinds = Kinds(command);
      found.insert(found.end(), kinds.begin(), kinds.end());
    }
    EXPECT_EQ(found, c.findings);
  }
}

TEST(TraceReading, TimesAnswersAgainstTheLine) {
  const auto reading = Read(std::string(kHeader) +
                            "0.000100 # open 1 /dev/ttyUSB0 (terminal)\n"
                            "0.001000 # KT_GetState\n"
                            "0.001000 > FLAGS\\r\\n\n"
                            "0.050000 < SK=0\\r\\n\n"
                            "0.106000 < FA=875\\r\\n\n"
                            "0.107000 # KT_GetState -> 0\n"
                            "0.108000 # KT_SelectProg\n"
                            "0.108000 # KT_SelectProg -> -8\n");
  ASSERT_EQ(reading.sessions.size(), 1U);
  EXPECT_EQ(reading.sessions[0].device, "1 /dev/ttyUSB0 (terminal)");
  ASSERT_EQ(reading.commands.size(), 2U);
  const auto& status = reading.commands[0];
  EXPECT_EQ(status.sent, "FLAGS\r\n");
  EXPECT_EQ(status.reply, "SK=0\r\nFA=875\r\n");
  ASSERT_TRUE(status.answer);
  // From the command at 0.001000 to the last piece of the reply at 0.106000; the first piece at
  // 0.050000 does not count.
  EXPECT_EQ(status.answer->count(), 105'000);
  // 21 characters of 10 bits at 9600 baud.
  EXPECT_EQ(status.LineTime().count(), 21'875);
  EXPECT_EQ(status.call_number, 1U);
  // A call that sends nothing still gets an entry, with its result -8 and no sent bytes, so it is
  // not lost from the reading.
  EXPECT_EQ(reading.commands[1].call, "KT_SelectProg");
  EXPECT_EQ(reading.commands[1].call_number, 2U);
  EXPECT_EQ(reading.commands[1].sent, "");
  EXPECT_TRUE(reading.commands[1].Failed());
}

TEST(TraceReading, KeepsSessionsApartAndSkipsForeignLines) {
  const auto reading = Read(std::string(kHeader) + "0.001000 > RESET\\r\\n\n" + "not a record\n" +
                            "0.000000 # trace simulator 1.0 pid 8 2027-01-01T00:00:00Z\n"
                            "0.000010 # serve /dev/pts/4\n"
                            "0.002000 > RESET\\r\\n\n"
                            "0.003000 < \\x11\n");
  EXPECT_EQ(reading.unread_lines, 1U);
  ASSERT_EQ(reading.sessions.size(), 2U);
  EXPECT_FALSE(reading.sessions[0].simulator);
  EXPECT_TRUE(reading.sessions[1].simulator);
  EXPECT_EQ(reading.sessions[1].device, "/dev/pts/4");
  ASSERT_EQ(reading.commands.size(), 2U);
  EXPECT_EQ(reading.commands[0].session, 1U);
  // The new trace header closes the open RESET before a reply came. The 0x11 that follows answers
  // the second RESET only.
  EXPECT_EQ(Kinds(reading.commands[0]), std::vector<Kind>{Kind::kNoAck});
  EXPECT_EQ(reading.commands[1].session, 2U);
  EXPECT_TRUE(reading.commands[1].findings.empty());
}

}  // namespace
