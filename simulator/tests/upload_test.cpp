// The upload: "PROG slot length times next name ", acknowledged at its final blank, then
// 2 x length hexadecimal digits and CR LF.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace ktsim::testing {
namespace {

using UploadTest = EngineTest;

// Sends upload lines to the engine and checks the reply, the slot in the generator and lastUpload,
// which holds a StoreResult for a well-formed upload and is empty for a broken one. The
// acknowledgement answers the header alone, so it does not tell whether the program was stored;
// that is decided at CR LF. The data comes from groupBytes, where byte i is (i * 37 + 11) modulo
// 256, giving 11, 48, 85 and so on, which repeats after 256 bytes and so exposes lost or shifted
// bytes.
std::vector<std::uint8_t> groupBytes(std::size_t count) {
  std::vector<std::uint8_t> data(count);
  for (std::size_t i = 0; i < count; ++i) {
    data[i] = static_cast<std::uint8_t>(i * 37 + 11);
  }
  return data;
}

TEST_F(UploadTest, HeaderIsAcknowledgedAtItsFinalBlankBeforeAnyData) {
  const std::string header = uploadHeader(5, 26, 1, 0, "########");
  EXPECT_EQ(send(header.substr(0, header.size() - 1)), "");
  EXPECT_EQ(send(" "), kAck);
  EXPECT_EQ(send(hexDigits(groupBytes(26))), "");
  EXPECT_FALSE(gen.hasSlot(5));  // stored only when CR LF ends the line
  EXPECT_EQ(send("\r\n"), "");
  ASSERT_TRUE(gen.hasSlot(5));
  EXPECT_EQ(*gen.slot(5), (Slot{"########", 1, 0, groupBytes(26)}));
  EXPECT_EQ(engine.lastUpload(), StoreResult::Stored);
}

TEST_F(UploadTest, EmptyNameIsStoredAndListedAsUnderscore) {
  // The first of the two final blanks ends the next field and the second ends the empty name,
  // which brings the acknowledgement.
  EXPECT_EQ(send("PROG 7 13 0 0  "), kAck);
  EXPECT_EQ(send(hexDigits(groupBytes(13)) + "\r\n"), "");
  ASSERT_TRUE(gen.hasSlot(7));
  EXPECT_EQ(gen.slot(7)->name, "");
  EXPECT_EQ(send("LIST\r\n"), "7 _ 0 0 13\r\n0 _ 0 0 0\r\nFREE=987\r\n");
}

TEST_F(UploadTest, StoredProgramIsListedAndSelectable) {
  EXPECT_EQ(send(uploadLine(12, groupBytes(130), 3, 4, "MY_PROG")), kAck);
  // LIST shows next before times, the reverse of the upload header: times 3 and next 4 appear as
  // "4 3". The memory here is 1000 bytes, so 130 used leave 870.
  EXPECT_EQ(send("LIST\r\n"), "12 MY_PROG 4 3 130\r\n0 _ 0 0 0\r\nFREE=870\r\n");
  EXPECT_EQ(send("PROG 12\r\n"), kAck);
  EXPECT_EQ(gen.program(), 12);
}

TEST_F(UploadTest, UploadReplacesTheSlotAndReusesItsMemory) {
  storeDirectly(1, "OLD", 600);
  // With 600 bytes in use, 400 are free; 1000 fit only because the old contents of slot 1 count as
  // free.
  EXPECT_EQ(send(uploadLine(1, groupBytes(1000), 1, 0, "NEW")), kAck);
  ASSERT_TRUE(gen.hasSlot(1));
  EXPECT_EQ(gen.slot(1)->name, "NEW");
  EXPECT_EQ(gen.freeBytes(), 0);
}

TEST_F(UploadTest, BadDataIsNotStored) {
  const std::string digits = hexDigits(groupBytes(13));
  std::string lowerCase = digits;
  for (char& c : lowerCase) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  struct Case {
    std::string what;
    std::string data;
  };
  // The header announces 13 bytes, so exactly 26 upper-case digits are due. Dropping a whole byte
  // leaves an even 24, which shows that complete pairs are not enough.
  const std::vector<Case> cases = {
      {"lower-case digits", lowerCase + "\r\n"},
      {"one digit short", digits.substr(1) + "\r\n"},
      {"one byte short", digits.substr(2) + "\r\n"},
      {"one digit more", digits + "0\r\n"},
      {"one byte more", digits + "00\r\n"},
      {"separator", digits.substr(0, 10) + " " + digits.substr(10) + "\r\n"},
      {"non-hex letter", "G" + digits.substr(1) + "\r\n"},
      {"LF without CR", digits + "\n"},
      {"digit after CR", digits + "\r0\n"},
      {"two CRs", digits + "\r\r\n"},
      {"nothing", "\r\n"},
  };
  for (const Case& c : cases) {
    gen.reset();
    ASSERT_EQ(send(uploadHeader(9, 13, 1, 0, "A")), kAck) << c.what;
    EXPECT_EQ(send(c.data), "") << c.what;
    EXPECT_FALSE(gen.hasSlot(9)) << c.what;
    // Broken data leaves no result at all, unlike a well-formed upload that is refused for its
    // values.
    EXPECT_FALSE(engine.lastUpload().has_value()) << c.what;
    EXPECT_FALSE(engine.midLine()) << c.what;
    // An acknowledged RESET shows that the engine has left the upload and reads commands again.
    EXPECT_EQ(send("RESET\r\n"), kAck) << c.what << ": the next command must work";
  }
}

TEST_F(UploadTest, HeaderValuesOutOfRangeAreAcknowledgedButNotStored) {
  struct Case {
    int slot;
    std::size_t length;
    int times;
    int next;
    StoreResult expected;
  };
  // The length 1001 is one byte more than the empty memory holds.
  const std::vector<Case> cases = {
      {0, 13, 1, 0, StoreResult::BadSlot},    {64, 13, 1, 0, StoreResult::BadSlot},
      {5, 13, 100, 0, StoreResult::BadTimes}, {5, 13, 1, 64, StoreResult::BadNext},
      {5, 0, 1, 0, StoreResult::NoData},      {5, 1001, 1, 0, StoreResult::NoMemory},
  };
  for (const Case& c : cases) {
    gen.reset();
    // The digits match the announced length, even for length 0, so the header value is the sole
    // reason for refusal.
    const std::string line = uploadHeader(c.slot, c.length, c.times, c.next, "X") +
                             hexDigits(groupBytes(c.length)) + "\r\n";
    EXPECT_EQ(send(line), kAck) << line.substr(0, 20);
    EXPECT_EQ(gen.storedSlots(), std::vector<int>{}) << line.substr(0, 20);
    EXPECT_EQ(engine.lastUpload(), c.expected) << line.substr(0, 20);
  }
}

TEST_F(UploadTest, LengthBeyondFreeMemoryIsNotStored) {
  storeDirectly(1, "A", 740);
  // 740 bytes in use leave 260, so 261 must fail and 260 must fill the memory exactly.
  EXPECT_EQ(send(uploadLine(2, groupBytes(261), 1, 0, "B")), kAck);
  EXPECT_FALSE(gen.hasSlot(2));
  EXPECT_EQ(send(uploadLine(2, groupBytes(260), 1, 0, "B")), kAck);
  EXPECT_TRUE(gen.hasSlot(2));
  EXPECT_EQ(gen.freeBytes(), 0);
}

// An upload longer than the whole memory is checked to its end and refused for memory;
// a well-formed one that fits afterwards is stored.
TEST_F(UploadTest, UploadLongerThanTheMemoryIsRefusedAtItsEnd) {
  const std::string header = uploadHeader(7, 5000, 1, 0, "HUGE");
  EXPECT_EQ(send(header), kAck);
  // 5000 bytes need 10000 digits, sent here as ten pieces without any reply.
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(send(std::string(1000, 'A')), "");
  }
  EXPECT_TRUE(engine.midLine());
  EXPECT_EQ(send("\r\n"), "");
  EXPECT_EQ(engine.lastUpload(), StoreResult::NoMemory);
  EXPECT_FALSE(gen.hasSlot(7));
  // Too many digits or a bad field still count as a broken upload, as for any other.
  EXPECT_EQ(send(header + std::string(10002, 'A') + "\r\n"), kAck);
  // 10002 digits are one byte too many, and the broken form outweighs the lack of memory, so no
  // result remains.
  EXPECT_FALSE(engine.lastUpload().has_value());
  EXPECT_EQ(send(uploadHeader(7, 5000, 100, 0, "HUGE") + std::string(10000, 'A') + "\r\n"), kAck);
  // Both times and length are unacceptable here; the bad field is reported ahead of the memory.
  EXPECT_EQ(engine.lastUpload(), StoreResult::BadTimes);
  EXPECT_EQ(send(uploadLine(7, groupBytes(13), 1, 0, "FITS")), kAck);
  EXPECT_EQ(engine.lastUpload(), StoreResult::Stored);
}

TEST_F(UploadTest, MalformedHeaderIsNotAcknowledged) {
  const std::string data = hexDigits(groupBytes(13)) + "\r\n";
  // The name has nine characters, one more than the longest accepted above; the others have a
  // negative length, a missing field, a non-number, a doubled blank and a lower-case command.
  for (const std::string header :
       {"PROG 5 13 1 0 NINECHARS ", "PROG 5 -13 1 0 A ", "PROG 5 13 1 A ", "PROG 5 13 x 0 A ",
        "PROG  5 13 1 0 A ", "prog 5 13 1 0 A "}) {
    gen.reset();
    EXPECT_EQ(send(header + data), "") << header;
    EXPECT_TRUE(gen.storedSlots().empty()) << header;
    // The hexadecimal data belongs to the same rejected line, so CR LF must end both together.
    EXPECT_FALSE(engine.midLine()) << header;
  }
}

TEST_F(UploadTest, DataMayArriveTwoDigitsAtATime) {
  ASSERT_EQ(send(uploadHeader(3, 26, 0, 0, "SLOW")), kAck);
  const std::string digits = hexDigits(groupBytes(26));
  // 26 bytes make 52 digits, so 26 separate sends must stay silent and still join into one upload.
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    ASSERT_EQ(send(digits.substr(i, 2)), "");
  }
  EXPECT_EQ(send("\r\n"), "");
  ASSERT_TRUE(gen.hasSlot(3));
  EXPECT_EQ(gen.slot(3)->data, groupBytes(26));
}

}  // namespace
}  // namespace ktsim::testing
