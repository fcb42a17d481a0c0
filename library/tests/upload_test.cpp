// Upload of group sequences: arguments, bytes on the wire, and the check.
#include <climits>
#include <string>
#include <vector>

#include "session_line_fixture.h"

namespace kt_test {
namespace {

using UploadTest = SessionLineTest;

// Test data of 13 bytes per group. The values run 1, 8, 15 and so on modulo 256 (byte 37 is 260 -
// 256 = 4), so neighbours differ and a lost or swapped byte shows in the hexadecimal text.
std::vector<unsigned char> Groups(int count) {
  std::vector<unsigned char> data(static_cast<std::size_t>(count) * 13);
  for (std::size_t i = 0; i < data.size(); ++i) {
    data[i] = static_cast<unsigned char>(i * 7 + 1);
  }
  return data;
}

// Two upper-case digits per byte, high half first: 8 becomes "08".
std::string Hex(const std::vector<unsigned char>& data) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (const unsigned char b : data) {
    hex += kDigits[b >> 4U];
    hex += kDigits[b & 0x0FU];
  }
  return hex;
}

TEST_F(UploadTest, InvalidArgumentsSendNothingEvenWithoutAPort) {
  const std::vector<unsigned char> data = Groups(2);
  struct Case {
    const void* data;
    int groups, slot, times, next;
    const char* name;
  };
  // Each row breaks one rule: slot 1 to 63, times 0 to 99, follow-on slot 0 to 63, a name of at
  // most 8 characters, data not null, at least one group. The last row is about overflow:
  // 165191050 groups of 13 bytes are 2147483650, just above INT_MAX. The buffer holds only two
  // groups, so the refusal must come before the data is read.
  const Case cases[] = {
      {data.data(), 2, 0, 1, 0, nullptr},
      {data.data(), 2, 64, 1, 0, nullptr},
      {data.data(), 2, 5, -1, 0, nullptr},
      {data.data(), 2, 5, 100, 0, nullptr},
      {data.data(), 2, 5, 1, -1, nullptr},
      {data.data(), 2, 5, 1, 64, nullptr},
      {data.data(), 2, 5, 1, 0, "NINECHARS"},
      {nullptr, 2, 5, 1, 0, nullptr},
      {data.data(), 0, 5, 1, 0, nullptr},
      {data.data(), -3, 5, 1, 0, nullptr},
      {data.data(), INT_MAX / 13 + 1, 5, 1, 0, nullptr},
  };
  // The closed round comes second and shows that a bad argument is reported ahead of the missing
  // port.
  for (const bool open : {true, false}) {
    if (!open) {
      ASSERT_EQ(Session().Close(), KT_OK);
    }
    for (const Case& c : cases) {
      EXPECT_EQ(Session().StoreProg(c.data, c.groups, c.slot, c.times, c.next, c.name), KT_ERR_ARG)
          << c.groups << ' ' << c.slot << ' ' << c.times << ' ' << c.next;
    }
  }
  EXPECT_EQ(Line().Sent(), "");
  // With valid arguments the closed port is what remains to report.
  EXPECT_EQ(Session().StoreProg(data.data(), 2, 5, 1, 0, nullptr), KT_ERR_PORT);
}

TEST_F(UploadTest, TheWholeUploadIsOneLine) {
  ListDirectory("", 1000);
  const std::vector<unsigned char> data = Groups(2);
  // Replies are scripted ahead in the order they are needed: 0x11 acknowledges the PROG header,
  // and the listing answers the LIST that checks the upload.
  Line().Reply("\x11");
  Line().Reply("5 ######## 0 1 26\r\n0 END 0 0 0\r\nFREE=974\r\n");
  EXPECT_EQ(Session().StoreProg(data.data(), 2, 5, 1, 0, nullptr), KT_OK);
  // A null name goes out as eight '#' characters.
  EXPECT_EQ(Line().Sent(), "PROG 5 26 1 0 ######## " + Hex(data) + "\r\nLIST\r\n");
  // 1000 - 26 = 974, as the listing after the upload reports it.
  EXPECT_EQ(Session().GetFreeMemory(), 974);
}

TEST_F(UploadTest, NamesOnTheWireAndInTheCheck) {
  struct Case {
    const char* name;
    int times, next;
    const char* header;
    const char* listedAs;
    int result;
  };
  // The command gives slot, length, times, follow-on; the listing gives slot, name, follow-on,
  // times, length. So "PROG 9 13 2 3 A_B" must come back as "9 A_B 3 2 13". Blanks and control
  // characters become underscores, and an empty name leaves two blanks in the command but is
  // listed as "_". The last four rows each change one listed field: times, length, slot, name.
  const Case cases[] = {
      {"MY PROG", 1, 0, "PROG 9 13 1 0 MY_PROG ", "9 MY_PROG 0 1 13", KT_OK},
      {"A_B", 2, 3, "PROG 9 13 2 3 A_B ", "9 A_B 3 2 13", KT_OK},
      {"", 1, 0, "PROG 9 13 1 0  ", "9 _ 0 1 13", KT_OK},
      {"T\tC\rL\n", 1, 0, "PROG 9 13 1 0 T_C_L_ ", "9 T_C_L_ 0 1 13", KT_OK},
      {"END ", 1, 0, "PROG 9 13 1 0 END_ ", "9 END_ 0 1 13", KT_OK},
      {"AB_", 1, 0, "PROG 9 13 1 0 AB_ ", "9 AB_ 0 1 13", KT_OK},
      // Endless: the follow-on slot goes out as 0 whatever was passed.
      {"LOOP", 0, 99, "PROG 9 13 0 0 LOOP ", "9 LOOP 0 0 13", KT_OK},
      // The listing differs from what was sent.
      {"SAME", 1, 0, "PROG 9 13 1 0 SAME ", "9 SAME 0 2 13", KT_ERR_SLOT_FAULTY},
      {"SAME", 1, 0, "PROG 9 13 1 0 SAME ", "9 SAME 0 1 26", KT_ERR_SLOT_FAULTY},
      {"SAME", 1, 0, "PROG 9 13 1 0 SAME ", "8 SAME 0 1 13", KT_ERR_SLOT_FAULTY},
      {"SAME", 1, 0, "PROG 9 13 1 0 SAME ", "9 SAMEX 0 1 13", KT_ERR_SLOT_FAULTY},
  };
  const std::vector<unsigned char> data = Groups(1);
  ListDirectory("", 1000);
  for (const Case& c : cases) {
    Line().Reply("\x11");
    Line().Reply(std::string(c.listedAs) + "\r\n0 END 0 0 0\r\nFREE=987\r\n");
    EXPECT_EQ(Session().StoreProg(data.data(), 1, 9, c.times, c.next, c.name), c.result)
        << c.header;
    // Sent() holds only this round's text. A faulty slot is noticed after the whole upload, so
    // these bytes are the same for every result.
    EXPECT_EQ(Line().Sent(), std::string(c.header) + Hex(data) + "\r\nLIST\r\n") << c.header;
  }
}

TEST_F(UploadTest, FreeMemoryBoundsTheUpload) {
  ListDirectory("", 260);
  // 21 groups are 273 bytes, too many for 260; the 20 groups used below are exactly 260 and must
  // still fit.
  const std::vector<unsigned char> data = Groups(21);
  EXPECT_EQ(Session().StoreProg(data.data(), 21, 1, 1, 0, "BIG"), KT_ERR_NO_MEMORY);
  EXPECT_EQ(Line().Sent(), "");
  Line().Reply("\x11");
  Line().Reply("1 FITS 0 1 260\r\n0 END 0 0 0\r\nFREE=0\r\n");
  EXPECT_EQ(Session().StoreProg(data.data(), 20, 1, 1, 0, "FITS"), KT_OK);
  EXPECT_EQ(Session().GetFreeMemory(), 0);
  Line().Sent();
}

TEST_F(UploadTest, UnknownFreeMemoryStopsEveryUpload) {
  Line().Reply("GARBAGE\r\n");  // an unusable listing clears the directory
  EXPECT_EQ(Session().GetNumberOfProgs(), KT_ERR_NO_ANSWER);
  // This listing has its end line but no FREE= line, so the directory is usable with 0 programs
  // while the free memory stays unknown, reported as -1.
  Line().Reply("0 END 0 0 0\r\nNO FREE LINE\r\n");
  EXPECT_EQ(Session().GetNumberOfProgs(), 0);
  EXPECT_EQ(Session().GetFreeMemory(), -1);
  const std::vector<unsigned char> data = Groups(1);
  EXPECT_EQ(Session().StoreProg(data.data(), 1, 1, 1, 0, nullptr), KT_ERR_NO_MEMORY);
  // Only the two counts asked for a listing; neither the memory query nor the refused upload sent
  // anything.
  EXPECT_EQ(Line().Sent(), "LIST\r\nLIST\r\n");
}

TEST_F(UploadTest, AWrongAcknowledgementSendsNoDataAndInvalidatesTheDirectory) {
  ListDirectory("", 1000);
  const std::vector<unsigned char> data = Groups(1);
  // A byte other than 0x11 where the acknowledgement is due. The command stops after its header,
  // without data or line end.
  Line().Reply("P");
  EXPECT_EQ(Session().StoreProg(data.data(), 1, 4, 1, 0, "X"), KT_ERR_NO_ANSWER);
  EXPECT_EQ(Line().Sent(), "PROG 4 13 1 0 X ");
  Line().Reply("0 END 0 0 0\r\nFREE=1000\r\n");
  sKT_ProgSlot* list = nullptr;
  // The directory no longer counts as valid, so this call has to send LIST again.
  EXPECT_EQ(Session().GetProgList(&list), KT_OK);
  EXPECT_EQ(Line().Sent(), "LIST\r\n");
}

TEST_F(UploadTest, AMissingListingAfterTheUploadClearsTheDirectory) {
  ListDirectory("3 OLD 0 1 13\r\n", 1000);
  const std::vector<unsigned char> data = Groups(1);
  // Only the header is acknowledged; no reply is scripted for the LIST that follows the data.
  Line().Reply("\x11");
  EXPECT_EQ(Session().StoreProg(data.data(), 1, 4, 1, 0, "X"), KT_ERR_NO_ANSWER);
  EXPECT_EQ(Line().Sent(), "PROG 4 13 1 0 X " + Hex(data) + "\r\nLIST\r\n");
  // Slot 3 was listed before the upload, so finding it empty shows that the old entries are gone
  // as well.
  EXPECT_EQ(Session().SelectProg(3), KT_ERR_SLOT_EMPTY);
}

}  // namespace
}  // namespace kt_test
