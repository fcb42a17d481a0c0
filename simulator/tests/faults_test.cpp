// Each fault knob changes what the engine sends or stores, and only that.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "replies.h"

namespace ktsim::testing {
namespace {

using FaultsTest = EngineTest;

// Reply lines as a reader that skips everything outside "0" to "Z" before a line sees
// them: each line starts at its first byte in that range and runs to its CR LF.
std::vector<std::string> readerLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (true) {
    // Noise is skipped whatever the signedness of char: a byte of 0x80 or above compares either
    // below '0' or above 'Z'.
    while (pos < bytes.size() && (bytes[pos] < '0' || bytes[pos] > 'Z')) {
      ++pos;
    }
    // When only noise is left, pos has reached the size and find returns npos. A tail without CR
    // LF is dropped, so a reply cut short yields just its complete lines.
    const std::size_t end = bytes.find("\r\n", pos);
    if (pos >= bytes.size() || end == std::string::npos) {
      return lines;
    }
    lines.push_back(bytes.substr(pos, end - pos));
    pos = end + 2;
  }
}

TEST_F(FaultsTest, DefaultsAreWellBehaved) {
  const Faults defaults;
  EXPECT_FALSE(defaults.silent);
  EXPECT_EQ(defaults.ackByte, 0x11);
  EXPECT_FALSE(defaults.noise);
  // -1 means no cut. 0 can't stand for that, as it is a real setting that empties the whole
  // listing.
  EXPECT_EQ(defaults.listCutAfter, -1);
  EXPECT_FALSE(defaults.keepAfterDelete);
  EXPECT_FALSE(defaults.ignoreSettings);
  EXPECT_FALSE(defaults.storeDiffers);
  EXPECT_FALSE(defaults.bothCarriersActive);
  EXPECT_FALSE(defaults.freqOutOfRange);
  EXPECT_FALSE(defaults.missingKeywords);
  EXPECT_FALSE(defaults.paced);
}

TEST_F(FaultsTest, SilentSendsNothingButCarriesOutCommands) {
  faults.silent = true;
  storeDirectly(2, "A", 13);
  // Order matters here: RESET comes after the select of slot 2, and the upload header comes last
  // because it has no CR LF and leaves the engine in the middle of a line.
  for (const std::string line :
       {"FLAGS\r\n", "LIST\r\n", "PROG 2\r\n", "RESET\r\n", "PROG 5 13 1 0 A "}) {
    EXPECT_EQ(send(line), "") << line;
  }
  EXPECT_FALSE(gen.hasSlot(2));   // the reset took place
  EXPECT_TRUE(engine.midLine());  // and the upload header was taken
}

TEST_F(FaultsTest, AckByteReplacesEveryAcknowledgement) {
  faults.ackByte = 'P';
  storeDirectly(2, "A", 13);
  EXPECT_EQ(send("PROG 2\r\n"), "P");
  EXPECT_EQ(send("PROG 2 0\r\n"), "P");
  EXPECT_EQ(send("PROG 3 13 1 0 A "), "P");
  // The acknowledgement answers the header, so the data line of 26 hex digits that completes the
  // upload gets no reply of its own.
  EXPECT_EQ(send(hexDigits(std::vector<std::uint8_t>(13, 1)) + "\r\n"), "");
  EXPECT_TRUE(gen.hasSlot(3));
  EXPECT_EQ(send("RESET\r\n"), "P");
  // 0x113 is cut to 0x13 on its way out.
  faults.ackByte = 0x100 + 0x13;  // only the low 8 bits go out
  EXPECT_EQ(send("RESET\r\n"), "\x13");
}

TEST_F(FaultsTest, NoisePrecedesEveryReplyLineAndLeavesAcknowledgementsBare) {
  storeDirectly(4, "X", 26);
  // Both clean replies are taken before the fault is switched on, as the reference for size and
  // content.
  const std::string cleanFlags = send("FLAGS\r\n");
  const std::string cleanList = send("LIST\r\n");
  faults.noise = true;
  const std::string noisyFlags = send("FLAGS\r\n");
  const std::string noisyList = send("LIST\r\n");
  EXPECT_EQ(noisyFlags.size(), cleanFlags.size() + 2 * kLineNoise.size());
  // One noise string goes before each line: FLAGS has two lines, LIST has three (slot 4, the "0 _"
  // end line and FREE).
  EXPECT_EQ(noisyList.size(), cleanList.size() + 3 * kLineNoise.size());
  EXPECT_TRUE(noisyFlags.starts_with(kLineNoise));
  EXPECT_EQ(readerLines(noisyFlags), readerLines(cleanFlags));
  EXPECT_EQ(readerLines(noisyList), readerLines(cleanList));
  EXPECT_EQ(readerLines(noisyList).size(), 3U);
  // Noise must stay outside "0" to "Z", or a reader would take one of its bytes for the start of a
  // line.
  EXPECT_TRUE(std::none_of(kLineNoise.begin(), kLineNoise.end(),
                           [](char c) { return c >= '0' && c <= 'Z'; }));
  // At least one lower-case letter has to be present, so that a reader's upper bound at 'Z' is
  // exercised and not just its lower one.
  EXPECT_NE(std::find_if(kLineNoise.begin(), kLineNoise.end(),
                         [](char c) { return c >= 'a' && c <= 'z'; }),
            kLineNoise.end());
  EXPECT_EQ(send("RESET\r\n"), kAck);
}

TEST_F(FaultsTest, ListCutAfterStopsTheListing) {
  storeDirectly(1, "A", 13);
  storeDirectly(2, "B", 13);
  storeDirectly(3, "C", 13);
  struct Case {
    int cut;
    std::string expected;
  };
  // The cut counts lines from the top. With three slots stored, 3 still loses the end line and
  // FREE, while 4 is never reached and the listing comes out whole. FREE=961 is 1000 less three
  // slots of 13 bytes.
  const std::vector<Case> cases = {
      {0, ""},
      {2, "1 A 0 1 13\r\n2 B 0 1 13\r\n"},
      {3, "1 A 0 1 13\r\n2 B 0 1 13\r\n3 C 0 1 13\r\n"},
      {4, "1 A 0 1 13\r\n2 B 0 1 13\r\n3 C 0 1 13\r\n0 _ 0 0 0\r\nFREE=961\r\n"},
  };
  for (const Case& c : cases) {
    faults.listCutAfter = c.cut;
    EXPECT_EQ(send("LIST\r\n"), c.expected) << c.cut;
  }
}

TEST_F(FaultsTest, KeepAfterDeleteAcknowledgesButKeepsTheSlot) {
  storeDirectly(5, "A", 13);
  faults.keepAfterDelete = true;
  EXPECT_EQ(send("PROG 5 0\r\n"), kAck);
  EXPECT_TRUE(gen.hasSlot(5));
  // FREE=987 shows that the 13 bytes are still counted as used.
  EXPECT_EQ(send("LIST\r\n"), "5 A 0 1 13\r\n0 _ 0 0 0\r\nFREE=987\r\n");
}

TEST_F(FaultsTest, IgnoreSettingsTakesSettingsButChangesNothing) {
  storeDirectly(5, "A", 13);
  faults.ignoreSettings = true;
  // A full copy is compared at the end, so a change to any compared part of the generator's state
  // fails the test, not just one to the settings sent here.
  const Generator before = gen;
  for (const char* line :
       {"FREQ A98.5\r\n", "FREQ B101.0\r\n", "FREQ B\r\n", "SK 1\r\n", "PILOT 0\r\n"}) {
    EXPECT_EQ(send(line), "") << line;
  }
  // A select is acknowledged as a working generator would, for a stored slot and for off.
  EXPECT_EQ(send("PROG 5\r\n"), kAck);
  EXPECT_EQ(send("PROG 0\r\n"), kAck);
  // Slot 6 is empty, so its select goes unanswered even with the fault on.
  EXPECT_EQ(send("PROG 6\r\n"), "");
  EXPECT_EQ(gen, before);
}

TEST_F(FaultsTest, StoreDiffersStoresOtherTimes) {
  faults.storeDiffers = true;
  const std::vector<std::uint8_t> data(13, 0x42);
  struct Case {
    int sentTimes;
    int storedTimes;
  };
  // The stored count is one higher than the one sent, except that 99 becomes 98 so that it stays
  // within 0 to 99. Each round overwrites slot 5 with a different count, so a store that failed
  // would show up as the previous round's value.
  for (const Case c : {Case{0, 1}, Case{1, 2}, Case{98, 99}, Case{99, 98}}) {
    EXPECT_EQ(send(uploadLine(5, data, c.sentTimes, 0, "A")), kAck);
    ASSERT_TRUE(gen.hasSlot(5)) << c.sentTimes;
    EXPECT_EQ(gen.slot(5)->times, c.storedTimes);
    EXPECT_EQ(gen.slot(5)->data, data);
  }
  // Times out of range stay refused.
  EXPECT_EQ(send(uploadLine(6, data, 100, 0, "A")), kAck);
  // The upload of 100 was acknowledged all the same, so the acknowledgement doesn't prove that a
  // slot was stored.
  EXPECT_FALSE(gen.hasSlot(6));
}

TEST_F(FaultsTest, BothCarriersActiveReportsFaAndFbOn) {
  faults.bothCarriersActive = true;
  // Whichever carrier is really active, the report must be the same.
  for (const Carrier active : {Carrier::A, Carrier::B}) {
    gen.setActiveCarrier(active);
    const std::vector<std::string> lines = readerLines(send("FLAGS\r\n"));
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_NE(lines[0].find("FA=1 FB=1"), std::string::npos) << lines[0];
  }
}

TEST_F(FaultsTest, FreqOutOfRangeReportsValuesJustOutsideTheBand) {
  faults.freqOutOfRange = true;
  const std::vector<std::string> lines = readerLines(send("FLAGS\r\n"));
  ASSERT_EQ(lines.size(), 2U);
  // Frequencies are in tenths: 874 and 1081 lie one step below 87.5 and one above 108.0.
  EXPECT_EQ(lines[1], "FA=874 FB=1081");
  // Only the report is falsified; the generator keeps its real 87.5.
  EXPECT_EQ(gen.frequencyTenths(Carrier::A), 875);
}

TEST_F(FaultsTest, MissingKeywordsLeavesOutBkProgAndFb) {
  faults.missingKeywords = true;
  const std::vector<std::string> lines = readerLines(send("FLAGS\r\n"));
  ASSERT_EQ(lines.size(), 2U);
  // BK and PROG go missing from the first line and FB from the second. The FB=0 here is the
  // carrier state and stays.
  EXPECT_EQ(lines[0], "SK=0 DK=0 ST1L=0 ST1R=0 ST2L=0 ST2R=0 STEREO=1 PILOT=1 FA=1 FB=0");
  EXPECT_EQ(lines[1], "FA=875");
}

}  // namespace
}  // namespace ktsim::testing
