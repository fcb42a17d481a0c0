// The slot directory: listing, access, selection and deletion.
#include <string>

#include "session_line_fixture.h"

namespace kt_test {
namespace {

using DirectoryTest = SessionLineTest;

// Fields are slot, name, next, times and bytes, so Entry(5) is "5 P5 0 1 26": two groups of 13
// bytes.
std::string Entry(int slot) {
  return std::to_string(slot) + " P" + std::to_string(slot) + " 0 1 26\r\n";
}

// Expects all 64 records of a session's table, from `first` on, to be blank. A cleared record has
// slot -1, which keeps it apart from slot 0, the mark that ends a listing.
void ExpectCleared(const sKT_ProgSlot* table, int first = 0) {
  for (int i = first; i < 64; ++i) {
    EXPECT_EQ(table[i].slot, -1) << i;
    EXPECT_STREQ(table[i].name, "") << i;
    EXPECT_EQ(table[i].bytes, -1) << i;
  }
}

TEST_F(DirectoryTest, NoPortMeansKtErrPort) {
  ASSERT_EQ(Session().Close(), KT_OK);
  sKT_ProgSlot* list = nullptr;
  EXPECT_EQ(Session().GetProgList(&list), KT_ERR_PORT);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(Session().GetFreeMemory(), KT_ERR_PORT);
  EXPECT_EQ(Session().GetNumberOfProgs(), KT_ERR_PORT);
  EXPECT_EQ(Session().SelectProg(0), KT_ERR_PORT);
  EXPECT_EQ(Session().DeleteProg(5), KT_ERR_PORT);
  // The argument is checked before the port, so a null pointer gives KT_ERR_ARG even with no port
  // open.
  EXPECT_EQ(Session().GetProgList(nullptr), KT_ERR_ARG);
}

TEST_F(DirectoryTest, AnEmptyListing) {
  Line().Reply("0 END 0 0 0\r\nFREE=900\r\n");
  sKT_ProgSlot* list = nullptr;
  ASSERT_EQ(Session().GetProgList(&list), KT_OK);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list[0].slot, 0);
  EXPECT_EQ(Session().GetNumberOfProgs(), 0);
  EXPECT_EQ(Session().GetFreeMemory(), 900);
  EXPECT_EQ(Line().Sent(), "LIST\r\n");  // listed once, then cached
}

TEST_F(DirectoryTest, EntriesInTheGeneratorsOrder) {
  // Underscores in a listed name stand for blanks, and trailing ones are dropped: "AB_CD___" reads
  // as "AB CD" and "________" as an empty name. A bare "0" ends the listing as well as the full
  // END line does.
  Line().Reply("9 LAST 0 0 26\r\n5 AB_CD___ 0 1 130\r\n7 ________ 0 2 135\r\n0\r\nFREE=800\r\n");
  sKT_ProgSlot* list = nullptr;
  ASSERT_EQ(Session().GetProgList(&list), KT_OK);
  EXPECT_EQ(Session().GetNumberOfProgs(), 3);
  EXPECT_EQ(list[0].slot, 9);
  EXPECT_EQ(list[1].slot, 5);
  EXPECT_STREQ(list[1].name, "AB CD");
  EXPECT_EQ(list[1].next, 0);
  EXPECT_EQ(list[1].times, 1);
  EXPECT_EQ(list[1].bytes, 130);
  EXPECT_EQ(list[1].groups, 10);
  EXPECT_STREQ(list[2].name, "");
  // Groups are whole 13-byte units, rounded down: 135 bytes are 10 groups with 5 bytes left over.
  EXPECT_EQ(list[2].groups, 10);
  EXPECT_EQ(list[3].slot, 0);

  // The pointer stays the same across listings.
  Line().Reply("\x11");
  // A reset makes the cached directory stale, so the next GetProgList sends LIST again.
  ASSERT_EQ(Session().Reset(), KT_OK);
  Line().Reply("0 END 0 0 0\r\nFREE=900\r\n");
  sKT_ProgSlot* again = nullptr;
  ASSERT_EQ(Session().GetProgList(&again), KT_OK);
  EXPECT_EQ(again, list);
  // Read through the old pointer: the new listing overwrote the table in place, so callers must
  // not expect earlier records to last.
  EXPECT_EQ(list[0].slot, 0);
}

// The table has 64 records, so 63 entries leave just one for the terminating record with slot 0.
TEST_F(DirectoryTest, SixtyThreeEntriesEndTheListing) {
  std::string entries;
  for (int slot = 1; slot <= 63; ++slot) {
    entries += Entry(slot);
  }
  // The 64th line is taken as the terminating line whatever it holds.
  Line().Reply(entries + "64 EXTRA 0 0 13\r\nFREE=100\r\n");
  sKT_ProgSlot* list = nullptr;
  ASSERT_EQ(Session().GetProgList(&list), KT_OK);
  EXPECT_EQ(Session().GetNumberOfProgs(), 63);
  EXPECT_EQ(Session().GetFreeMemory(), 100);
  EXPECT_EQ(list[62].slot, 63);
  EXPECT_EQ(list[63].slot, 0);
}

TEST_F(DirectoryTest, AFreeLineOfAnotherFormKeepsTheOldValue) {
  ListDirectory("", 700);
  Line().Reply("\x11");
  ASSERT_EQ(Session().Reset(), KT_OK);
  Line().Reply("0 END 0 0 0\r\nMEMORY 5\r\n");
  EXPECT_EQ(Session().GetFreeMemory(), 700);
  EXPECT_EQ(Line().Sent(), "RESET\r\nLIST\r\n");
}

// After a good listing, free memory is a number of bytes or unknown, never an error code.
TEST_F(DirectoryTest, AFreeValueThatIsNoAmountIsUnknown) {
  // Negative numbers, an empty value, text and a number too large for a 32-bit int all give -1.
  for (const char* value : {"-3", "-8", "", "lots", "99999999999"}) {
    ListDirectory("", 700);
    Line().Reply("\x11");
    ASSERT_EQ(Session().Reset(), KT_OK);
    Line().Reply(std::string("0 END 0 0 0\r\nFREE=") + value + "\r\n");
    EXPECT_EQ(Session().GetFreeMemory(), -1) << value;
    EXPECT_EQ(Session().GetNumberOfProgs(), 0) << value;  // the listing itself succeeded
    EXPECT_EQ(Line().Sent(), "RESET\r\nLIST\r\n") << value;
    Line().Reply("\x11");
    ASSERT_EQ(Session().Reset(), KT_OK);  // the next round lists afresh
    // Reading Sent() also empties it, which keeps this RESET out of the next round's comparison.
    Line().Sent();
  }
}

TEST_F(DirectoryTest, AFailedListingLeavesEveryRecordCleared) {
  sKT_ProgSlot* list = nullptr;
  Line().Reply(Entry(3) + "0 END 0 0 0\r\nFREE=10\r\n");
  ASSERT_EQ(Session().GetProgList(&list), KT_OK);
  Line().Reply("\x11");
  ASSERT_EQ(Session().Reset(), KT_OK);
  // Two entries arrive before the time-out. Neither they nor slot 3 of the earlier listing may
  // stay behind in the table.
  Line().Reply(Entry(1) + Entry(2));  // then silence
  EXPECT_EQ(Session().GetNumberOfProgs(), KT_ERR_NO_ANSWER);
  ExpectCleared(list);
  // Selection uses the cleared directory as it is.
  EXPECT_EQ(Session().SelectProg(3), KT_ERR_SLOT_EMPTY);
}

TEST_F(DirectoryTest, ALineThatIsNoEntryIsAnUnusableListing) {
  sKT_ProgSlot* list = nullptr;
  Line().Reply("FREE=100\r\n");
  EXPECT_EQ(Session().GetProgList(&list), KT_ERR_NO_ANSWER);
  Line().Reply("0 END 0 0 0\r\nFREE=100\r\n");
  ASSERT_EQ(Session().GetProgList(&list), KT_OK);
  // Record 0 holds the terminating slot 0 of the good listing, so the check starts at record 1.
  ExpectCleared(list, 1);
}

TEST_F(DirectoryTest, SelectUsesTheCachedDirectoryOnly) {
  Line().Reply("\x11");
  EXPECT_EQ(Session().SelectProg(0), KT_OK);  // never looks at the directory
  EXPECT_EQ(Line().Sent(), "PROG 0\r\n");

  // Only the byte 0x11 acknowledges a command; another byte counts as no answer.
  Line().Reply("X");
  EXPECT_EQ(Session().SelectProg(0), KT_ERR_NO_ANSWER);
  Line().Sent();

  ListDirectory(Entry(5), 500);
  Line().Reply("\x11");
  EXPECT_EQ(Session().SelectProg(5), KT_OK);
  EXPECT_EQ(Line().Sent(), "PROG 5\r\n");
  EXPECT_EQ(Session().SelectProg(6), KT_ERR_SLOT_EMPTY);
  EXPECT_EQ(Line().Sent(), "");
}

TEST_F(DirectoryTest, SlotNumbersOutOfRange) {
  for (const int slot : {64, -1}) {
    EXPECT_EQ(Session().SelectProg(slot), KT_ERR_ARG) << slot;
  }
  // Slot 0 can be selected but not deleted, so it is out of range only here.
  for (const int slot : {0, 64}) {
    EXPECT_EQ(Session().DeleteProg(slot), KT_ERR_ARG) << slot;
  }
  EXPECT_EQ(Line().Sent(), "");
}

TEST_F(DirectoryTest, DeleteChecksTheFreshListing) {
  struct Case {
    const char* afterDelete;  // the listing after the delete command
    int result;
  };
  const Case cases[] = {
      {"0 END 0 0 0\r\nFREE=900\r\n", KT_OK},
      {"5 P5 0 1 26\r\n0 END 0 0 0\r\nFREE=874\r\n", KT_ERR_SLOT_OCCUPIED},
  };
  for (const Case& c : cases) {
    // Opening port 1 while it is already open would keep the cached directory, so a failed open of
    // another port has to drop the connection first.
    ASSERT_EQ(Session().Open(2, "/dev/kt-no-such-device"), KT_ERR_PORT);  // invalidates ...
    ASSERT_EQ(Session().Open(1, Line().Path()), KT_OK);  // ... the directory of a fresh connection
    // The replies are queued in the order DeleteProg reads them: the first listing, the
    // acknowledgement, then the listing that decides the result. Slot 5 still being in that last
    // one means KT_ERR_SLOT_OCCUPIED, although the command was acknowledged.
    Line().Reply(Entry(5) + "0 END 0 0 0\r\nFREE=874\r\n");
    Line().Reply("\x11");
    Line().Reply(c.afterDelete);
    EXPECT_EQ(Session().DeleteProg(5), c.result) << c.afterDelete;
    EXPECT_EQ(Line().Sent(), "LIST\r\nPROG 5 0\r\nLIST\r\n");
  }
}

TEST_F(DirectoryTest, DeleteFailures) {
  ListDirectory(Entry(5), 500);
  EXPECT_EQ(Session().DeleteProg(6), KT_ERR_SLOT_EMPTY);
  EXPECT_EQ(Line().Sent(), "");

  Line().Reply("N");
  EXPECT_EQ(Session().DeleteProg(5), KT_ERR_NO_ANSWER);
  EXPECT_EQ(Line().Sent(), "PROG 5 0\r\n");

  // Acknowledged, but the fresh listing does not come.
  Line().Reply("\x11");
  // No LIST comes before this command, so the refused delete above left the cached directory
  // valid. Only an acknowledged delete asks for a fresh listing.
  EXPECT_EQ(Session().DeleteProg(5), KT_ERR_NO_ANSWER);
  EXPECT_EQ(Line().Sent(), "PROG 5 0\r\nLIST\r\n");
}

}  // namespace
}  // namespace kt_test
