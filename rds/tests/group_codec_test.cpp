// Group encoders against words worked out by hand from the group layouts, and the decoder
// against the encoders.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "rds/group.h"
#include "rds/group_decoder.h"
#include "rds/group_encoders.h"

namespace {

using rds::Group;

// These fields fill the same bits of block 2 in each group built with this header: TP is 0x0400
// and PTY 10 shifted left by 5 is 0x0140. An expected block 2 is therefore 0x0540 plus the type,
// the version and the group's own low five bits.
const rds::GroupHeader kDemoHeader{0x1234, true, 10};

// The encoder runs while the table is built, so a case holds a finished group; the name tells the
// cases apart in a failure message.
struct WordCase {
  const char* name;
  Group encoded;
  std::array<std::uint16_t, 4> expected;
};

// Case "4A" worked out: the top two bits of MJD 51544 are 01 and end block 2 as 0x4541; the low 15
// bits, 18776, are doubled to 0x92B0. Hour 12 puts its top bit, 0, at the end of block 3 and the
// other four at the start of block 4: 0xC000 + (34 << 6) + 2 = 0xC882. A negative offset sets bit
// 5 beside its magnitude, so -5 ends in 0x25.
std::vector<WordCase> WordCases() {
  // PTY 31 sets all five PTY bits with TP off, so a PTY written one place too far left or right
  // would change a neighbouring field.
  const rds::GroupHeader d3c2{0xD3C2, false, 31};
  rds::BasicTuningFlags music{false, true, rds::kDiStereo};
  rds::BasicTuningFlags speech_ta{true, false, rds::kDiDynamicPty | rds::kDiStereo};
  return {
      // 0A segment 0: TP, PTY 10, M/S music, d3 = 0; AF 231 5; "ZU".
      {"0A",
       rds::Encode0A(kDemoHeader, music, 0, {231, 5}, {'Z', 'U'}),
       {0x1234, 0x0548, 0xE705, 0x5A55}},
      // 0A segment 3 carries d0.
      {"0A d0",
       rds::Encode0A(kDemoHeader, music, 3, {172, 204}, {'a', 'r'}),
       {0x1234, 0x054F, 0xACCC, 0x6172}},
      // 0B segment 0 with TA, speech and d3 (dynamic PTY).
      {"0B", rds::Encode0B(d3c2, speech_ta, 0, {'A', 'B'}), {0xD3C2, 0x0BF4, 0xD3C2, 0x4142}},
      {"1A ECC", rds::Encode1A(d3c2, rds::kSlowLabelEcc, 0xE0), {0xD3C2, 0x13E0, 0x00E0, 0}},
      {"1A language",
       rds::Encode1A(d3c2, rds::kSlowLabelLanguage, 0x08),
       {0xD3C2, 0x13E0, 0x3008, 0}},
      {"2A",
       rds::Encode2A(kDemoHeader, false, 0, {'T', 'h', 'e', ' '}),
       {0x1234, 0x2540, 0x5468, 0x6520}},
      {"2A B flag",
       rds::Encode2A(kDemoHeader, true, 15, {'.', 'c', 'o', 'm'}),
       {0x1234, 0x255F, 0x2E63, 0x6F6D}},
      {"2B", rds::Encode2B(d3c2, true, 3, {'h', 'i'}), {0xD3C2, 0x2BF3, 0xD3C2, 0x6869}},
      {"4A", rds::Encode4A(kDemoHeader, {51544, 12, 34, 2}), {0x1234, 0x4541, 0x92B0, 0xC882}},
      // 23:59 UTC, offset -5 half hours, MJD 131071 (all 17 bits set).
      {"4A west",
       rds::Encode4A(kDemoHeader, {131071, 23, 59, -5}),
       {0x1234, 0x4543, 0xFFFF, 0x7EE5}},
      {"10A",
       rds::Encode10A(d3c2, false, 1, {'R', 'O', 'C', 'K'}),
       {0xD3C2, 0xA3E1, 0x524F, 0x434B}},
      {"14A PS", rds::Encode14A(d3c2, true, 2, 0x4142, 0xD301), {0xD3C2, 0xE3F2, 0x4142, 0xD301}},
      {"14A PTY TA",
       rds::Encode14A(d3c2, false, rds::kEonPtyTa, rds::EonPtyTaWord(1, true), 0xD301),
       {0xD3C2, 0xE3ED, 0x0801, 0xD301}},
  };
}

TEST(GroupEncoders, GiveTheWordsOfTheGroupLayouts) {
  for (const WordCase& c : WordCases()) {
    EXPECT_EQ(c.encoded.blocks, c.expected) << c.name;
  }
}

// Goes through the 13 packed bytes rather than straight to the decoder, so that packing and
// unpacking are tested too. The bytes need a name here because UnpackGroup reads them through a
// pointer.
rds::DecodedGroup RoundTrip(const Group& group) {
  const rds::GroupBytes bytes = rds::PackGroup(group);
  return rds::DecodeGroup(rds::UnpackGroup(bytes.data()));
}

TEST(GroupDecoder, ReadsBackBasicTuning) {
  const rds::BasicTuningFlags flags{true, false, rds::kDiArtificialHead};
  // All four segments are needed: each carries one of the four DI bits and its own pair of PS
  // characters, at positions 0, 2, 4 and 6.
  for (unsigned segment = 0; segment < 4; ++segment) {
    const rds::DecodedGroup d =
        RoundTrip(rds::Encode0A(kDemoHeader, flags, segment, {226, 5}, {'a', 'b'}));
    EXPECT_EQ(d.kind, rds::GroupKind::kBasicTuning);
    EXPECT_EQ(d.type, 0U);
    EXPECT_FALSE(d.version_b);
    EXPECT_EQ(d.pi, 0x1234);
    EXPECT_TRUE(d.tp);
    EXPECT_EQ(d.pty, 10);
    EXPECT_TRUE(d.ta);
    EXPECT_FALSE(d.music);
    EXPECT_EQ(d.segment, segment);
    EXPECT_EQ(d.di_bit, segment == 2) << segment;  // d1 travels in segment 2
    EXPECT_EQ(d.af, (std::array<std::uint8_t, 2>{226, 5}));
    EXPECT_EQ(d.TextPosition(), 2 * segment);
    EXPECT_EQ(d.char_count, 2U);
    EXPECT_EQ(d.chars[0], 'a');
    EXPECT_EQ(d.chars[1], 'b');
  }
}

TEST(GroupDecoder, ReadsBackTextsClockAndOtherNetworks) {
  const rds::DecodedGroup rt = RoundTrip(rds::Encode2A(kDemoHeader, true, 7, {'w', 'x', 'y', 'z'}));
  EXPECT_EQ(rt.kind, rds::GroupKind::kRadiotext);
  EXPECT_TRUE(rt.ab);
  // Segment 7 of a 2A group starts at 7 * 4 = 28; a 2B group carries two characters, so its
  // segment 15 below starts at 30.
  EXPECT_EQ(rt.TextPosition(), 28U);
  EXPECT_EQ(rt.chars, (std::array<std::uint8_t, 4>{'w', 'x', 'y', 'z'}));

  const rds::DecodedGroup rt_b = RoundTrip(rds::Encode2B(kDemoHeader, false, 15, {'!', '?'}));
  EXPECT_TRUE(rt_b.version_b);
  EXPECT_EQ(rt_b.TextPosition(), 30U);
  EXPECT_EQ(rt_b.char_count, 2U);
  EXPECT_EQ(rt_b.chars[0], '!');

  // Midnight with an offset of -31 half hours: the magnitude fills its five bits, and the sign has
  // to survive on its own.
  const rds::ClockTime clock{60676, 0, 0, -31};
  const rds::DecodedGroup ct = RoundTrip(rds::Encode4A(kDemoHeader, clock));
  EXPECT_EQ(ct.kind, rds::GroupKind::kClock);
  EXPECT_TRUE(ct.clock_valid);
  EXPECT_EQ(ct.clock, clock);

  const rds::DecodedGroup ptyn =
      RoundTrip(rds::Encode10A(kDemoHeader, false, 1, {'J', 'A', 'Z', 'Z'}));
  EXPECT_EQ(ptyn.kind, rds::GroupKind::kPtyName);
  EXPECT_EQ(ptyn.TextPosition(), 4U);

  const rds::DecodedGroup eon = RoundTrip(
      rds::Encode14A(kDemoHeader, true, rds::kEonPtyTa, rds::EonPtyTaWord(29, true), 0xD301));
  EXPECT_EQ(eon.kind, rds::GroupKind::kOtherNetwork);
  EXPECT_TRUE(eon.tp_on);
  EXPECT_EQ(eon.variant, rds::kEonPtyTa);
  // The PTY is in the top five bits of the word and TA in the lowest: 29 << 11 | 1 is 0xE801.
  EXPECT_EQ(eon.eon_info >> 11, 29U);
  EXPECT_EQ(eon.pi_on, 0xD301);

  const rds::DecodedGroup ecc = RoundTrip(rds::Encode1A(kDemoHeader, rds::kSlowLabelEcc, 0xE1));
  EXPECT_EQ(ecc.kind, rds::GroupKind::kSlowLabelling);
  EXPECT_EQ(ecc.variant, rds::kSlowLabelEcc);
  EXPECT_EQ(ecc.slow_data, 0xE1U);
}

TEST(GroupDecoder, ClockOutOfRangeIsFlagged) {
  // Written as raw words to get an hour past 23: the last bit of 0x92B1 counts 16 and the first
  // digit of 0x8882 adds 8. The decoder still reports the kind and the hour, and only the flag
  // marks the time as unusable.
  const rds::DecodedGroup d = rds::DecodeGroup(
      rds::UnpackGroup(rds::PackGroup(Group{{0x1234, 0x4541, 0x92B1, 0x8882}}).data()));  // hour 24
  EXPECT_EQ(d.kind, rds::GroupKind::kClock);
  EXPECT_EQ(d.clock.hour, 24);
  EXPECT_FALSE(d.clock_valid);
}

TEST(GroupDecoder, OtherGroupsGiveTypeVersionAndRawBlocks) {
  struct OtherCase {
    std::uint16_t block2;
    unsigned type;
    bool version_b;
  };
  // Block 2 holds the type in its top four bits and version B in bit 11, so 0xA800 is 10B. 1B, 4B
  // and 10B are listed because only their A versions have a kind of their own.
  for (const OtherCase& c :
       {OtherCase{0x3800, 3, true}, OtherCase{0x5400, 5, false}, OtherCase{0xB000, 11, false},
        OtherCase{0xF800, 15, true}, OtherCase{0x1800, 1, true}, OtherCase{0x4800, 4, true},
        OtherCase{0xA800, 10, true}}) {
    const Group group{{0xC201, c.block2, 0xBEEF, 0xCAFE}};
    const rds::DecodedGroup d = RoundTrip(group);
    EXPECT_EQ(d.kind, rds::GroupKind::kOther) << std::hex << c.block2;
    EXPECT_EQ(d.type, c.type);
    EXPECT_EQ(d.version_b, c.version_b);
    EXPECT_EQ(d.received.group, group);
  }
}

TEST(RadiotextSegments, EndShortTextsWithCarriageReturnAndSendOnlyWhatIsNeeded) {
  using Segments = std::vector<std::string>;
  // The carriage return counts as a character: "Hello" becomes six, which take two segments of
  // four, and blanks fill the rest.
  EXPECT_EQ(rds::RadiotextSegments("Hello", 64, 4), (Segments{"Hell", "o\r  "}));
  EXPECT_EQ(rds::RadiotextSegments("abc", 64, 4), (Segments{"abc\r"}));
  // A text that ends exactly on a segment boundary needs one more segment just for the carriage
  // return, unless it fills the whole length as below.
  EXPECT_EQ(rds::RadiotextSegments("abcd", 64, 4, '\0'),
            (Segments{"abcd", std::string("\r\0\0\0", 4)}));
  EXPECT_EQ(rds::RadiotextSegments("", 64, 4), (Segments{"\r   "}));
  // At 64 characters there is no room for a carriage return and none is added, which leaves 64 / 4
  // = 16 segments.
  const std::string full(64, 'x');
  const Segments segments = rds::RadiotextSegments(full, 64, 4);
  EXPECT_EQ(segments.size(), 16U);
  EXPECT_EQ(segments.back(), "xxxx");
  EXPECT_EQ(rds::RadiotextSegments(std::string(32, 'y'), 32, 2).size(), 16U);
  EXPECT_EQ(rds::RadiotextSegments("y", 32, 2), (Segments{"y\r"}));
}

}  // namespace
