// The groups of the open data applications, long PS, TMC and the EON additions: their words
// against words worked out by hand from the group layouts, a full description read back by the
// tests' independent decoder, and how the pass spreads the 3A announcements.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "independent_decoder.h"
#include "rds/application_text.h"
#include "rds/description_file.h"
#include "rds/group.h"
#include "rds/group_decoder.h"
#include "rds/long_texts.h"
#include "rds/open_data.h"
#include "rds/rt_plus.h"
#include "rds/sequence_description.h"
#include "rds/station_summary.h"
#include "rds/tmc.h"

namespace {

using rds::Group;

const rds::GroupHeader kHeader{0xD3C2, false, 0};

TEST(ApplicationWords, MatchTheGroupLayouts) {
  struct Case {
    const char* name;
    Group encoded;
    std::array<std::uint16_t, 4> expected;
  };
  const rds::TmcMessage single{101, 12345, 2, true, 1, true, {}};
  const rds::TmcMessage multi{1477, 4000, 0, false, 2, true, {{9, 401}, {2, 5}}};
  const std::vector<Group> multi_groups = rds::EncodeTmcMessage(kHeader, multi, 1);
  ASSERT_EQ(multi_groups.size(), 3U);
  const Case cases[] = {
      // 3A: RT+ in 11A (code 10110), no message bits.
      {"3A",
       rds::Encode3A(kHeader, {rds::GroupCode(11, false), 0, rds::kAidRtPlus}),
       {0xD3C2, 0x3016, 0x0000, 0x4BD7}},
      // RT+: running; ITEM.TITLE from 9 for 17, ITEM.ARTIST from 0 for 6.
      {"RT+",
       rds::EncodeRtPlus(kHeader, rds::GroupCode(11, false),
                         {false, true, {{{1, 9, 17}, {4, 0, 6}}}}),
       {0xD3C2, 0xB008, 0x24A0, 0x2005}},
      // RT+ with the toggle, in 5A, a 64-character tag of type 63 and an unused second tag.
      {"RT+ long",
       rds::EncodeRtPlus(kHeader, rds::GroupCode(5, false),
                         {true, false, {{{63, 0, 64}, {0, 0, 1}}}}),
       {0xD3C2, 0x5017, 0xE07E, 0x0000}},
      {"eRT",
       rds::EncodeErt(kHeader, rds::GroupCode(12, false), 31, {0xC3, 0xBC, 'a', 0x0D}),
       {0xD3C2, 0xC01F, 0xC3BC, 0x610D}},
      {"15A", rds::Encode15A(kHeader, 7, {'R', 'a', 'd', 'i'}), {0xD3C2, 0xF007, 0x5261, 0x6469}},
      // Single group: F = 1, duration 1; diversion, negative, extent 2, event 101.
      {"8A single",
       rds::EncodeTmcMessage(kHeader, single, 0).at(0),
       {0xD3C2, 0x8009, 0xD065, 0x3039}},
      // First group: CI 1; first-group bit, event 1477.
      {"8A first", multi_groups[0], {0xD3C2, 0x8001, 0x85C5, 0x0FA0}},
      // Labels 0 (duration 2), 1 (control code 5), 9 (event 401), 2 (5): 38 bits in two groups.
      {"8A second", multi_groups[1], {0xD3C2, 0x8001, 0x5043, 0x64C8}},
      {"8A third", multi_groups[2], {0xD3C2, 0x8001, 0x0914, 0x0000}},
      {"14A mapped",
       rds::Encode14A(kHeader, false, rds::kEonMappedFirst + 1, 0x691A, 0xD301),
       {0xD3C2, 0xE006, 0x691A, 0xD301}},
      {"14A linkage",
       rds::Encode14A(kHeader, false, rds::kEonLinkage, rds::LinkageWord({true, false, true, 1234}),
                      0xD301),
       {0xD3C2, 0xE00C, 0xA4D2, 0xD301}},
      // 14B: TP(ON) and TA(ON); block 3 the tuned PI.
      {"14B", rds::Encode14B(kHeader, true, true, 0xD301), {0xD3C2, 0xE818, 0xD3C2, 0xD301}},
      {"1A PIN",
       rds::Encode1A(kHeader, rds::kSlowLabelEcc, 0xE0, rds::ProgrammeItemWord({12, 15, 30})),
       {0xD3C2, 0x1000, 0x00E0, 0x63DE}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.encoded.blocks, c.expected) << c.name;
  }
  // The TMC system information: LTN 12, AFI, enhanced, national and regional; gap 5, SID 33,
  // Ta 1, Tw 2, Td 3.
  const rds::TmcSystem system{12, true, true, rds::kTmcNational | rds::kTmcRegional, 1, 33,
                              1,  2,    3};
  EXPECT_EQ(rds::TmcSystemMessage(system, 0), 0x0336);
  EXPECT_EQ(rds::TmcSystemMessage(system, 1), 0x585B);
  rds::TmcSystem read;
  rds::TakeTmcSystemMessage(read, 0x0336);
  rds::TakeTmcSystemMessage(read, 0x585B);
  EXPECT_EQ(read, system);
}

TEST(ApplicationWords, GroupTypeNames) {
  EXPECT_EQ(rds::GroupCodeFromName("11A"), 22U);
  EXPECT_EQ(rds::GroupCodeFromName("3b"), 7U);
  EXPECT_EQ(rds::GroupCodeFromName("none"), rds::kOdaNoGroup);
  for (const char* bad : {"", "A", "16A", "011A", "11C", "1 A", "-1A"}) {
    EXPECT_FALSE(rds::GroupCodeFromName(bad).has_value()) << bad;
  }
  EXPECT_EQ(rds::GroupCodeName(22), "11A");
  EXPECT_EQ(rds::GroupCodeName(0), "none");
  EXPECT_TRUE(rds::GroupCodeCarriesOda(rds::GroupCode(13, false)));
  for (const unsigned taken : {1U, 2U, 3U, 4U, 10U, 14U, 15U}) {
    EXPECT_FALSE(rds::GroupCodeCarriesOda(rds::GroupCode(taken, false))) << taken;
  }
  EXPECT_FALSE(rds::GroupCodeCarriesOda(rds::GroupCode(10, true)));
  EXPECT_EQ(rds::RtPlusTypeFromName("ITEM.ARTIST"), 4U);
  EXPECT_EQ(rds::RtPlusTypeName(63), "GET_DATA");
  EXPECT_FALSE(rds::RtPlusTypeFromName("").has_value());
}

// Feeds groups to a TMC collector as a receiver gets them.
std::vector<rds::TmcMessage> Collect(const std::vector<Group>& groups) {
  rds::TmcCollector collector;
  for (const Group& g : groups) {
    collector.Add(rds::DecodeTmcGroup(g));
  }
  return collector.Messages();
}

TEST(TmcCollector, TakesMultiGroupMessagesOnlyWholeAndInOrder) {
  const rds::TmcMessage multi{1477, 4000, 3, true, 0, false, {{9, 401}, {11, 0xBEEF}, {13, 7}}};
  const std::vector<Group> groups = rds::EncodeTmcMessage(kHeader, multi, 4);
  ASSERT_EQ(groups.size(), 3U);
  EXPECT_EQ(Collect(groups), std::vector<rds::TmcMessage>{multi});
  EXPECT_EQ(Collect({groups[0], groups[2], groups[1]}), std::vector<rds::TmcMessage>{});
  EXPECT_EQ(Collect({groups[1], groups[2]}), std::vector<rds::TmcMessage>{});
  EXPECT_EQ(Collect({groups[0], groups[1]}), std::vector<rds::TmcMessage>{});
  // A repetition is kept once; another continuity index is another message.
  std::vector<Group> twice = groups;
  twice.insert(twice.end(), groups.begin(), groups.end());
  EXPECT_EQ(Collect(twice).size(), 1U);
}

TEST(StationSummary, ReadsAnApplicationsGroupsOnlyOnceItsAnnouncementCame) {
  const Group rt_plus =
      rds::EncodeRtPlus(kHeader, rds::GroupCode(11, false), {false, true, {{{1, 0, 2}, {}}}});
  const Group announcement =
      rds::Encode3A(kHeader, {rds::GroupCode(11, false), 0, rds::kAidRtPlus});
  rds::StationSummary s;
  for (const Group& g : {rt_plus, announcement, rt_plus}) {
    const rds::GroupBytes bytes = rds::PackGroup(g);
    s.Add(rds::DecodeGroup(rds::UnpackGroup(bytes.data())));
  }
  EXPECT_EQ(s.counts[22], 2);
  EXPECT_EQ(s.rt_plus_tags, (std::vector<rds::RtPlusTag>{{1, 0, 2}}));
  EXPECT_EQ(
      rds::DecodeGroup(rds::UnpackGroup(rds::PackGroup(rt_plus).data()), s.application_groups).kind,
      rds::GroupKind::kRtPlus);
}

TEST(StationSummary, ReadsErtAsUcs2WhenItsAnnouncementSaysSo) {
  // "čaj" and a carriage return in UCS-2: 010D 0061 006A 000D. U+010D ends in 0D hex, which
  // must not end the text.
  const unsigned code = rds::GroupCode(12, false);
  const std::vector<Group> groups{
      rds::Encode3A(kHeader, {code, 0, rds::kAidErt}),
      rds::EncodeErt(kHeader, code, 0, {0x01, 0x0D, 0x00, 0x61}),
      rds::EncodeErt(kHeader, code, 1, {0x00, 0x6A, 0x00, 0x0D}),
  };
  rds::StationSummary s;
  for (const Group& g : groups) {
    s.Add(rds::DecodeGroup(rds::UnpackGroup(rds::PackGroup(g).data())));
  }
  EXPECT_EQ(rds::ErtText(s), "čaj");
  // Announced as UTF-8, the same bytes are shown as they are, the control codes escaped.
  s.Add(rds::DecodeGroup(rds::UnpackGroup(
      rds::PackGroup(rds::Encode3A(kHeader, {code, rds::kErtUtf8, rds::kAidErt})).data())));
  EXPECT_EQ(rds::ErtText(s), "\\x01");
}

TEST(PassBuilder, AnnouncesEveryApplicationAtLeastEveryTenSeconds) {
  rds::SequenceDescription d;
  d.pi = 0x1234;
  d.rt = std::string(64, 'r');
  d.schedule.rt = 16;  // 16 x 16 radiotext groups: a pass of about 25 seconds
  d.rt_plus = rds::RtPlusDescription{};
  d.tmc = rds::TmcDescription{};
  const std::vector<Group> pass = rds::BuildPass(d);
  ASSERT_GT(pass.size(), 2 * rds::kGroupsPerAnnouncement);
  for (const std::uint16_t aid : {rds::kAidRtPlus, rds::kAidTmc}) {
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < pass.size(); ++i) {
      if (pass[i].Type() == 3 && pass[i].blocks[3] == aid) {
        at.push_back(i);
      }
    }
    ASSERT_FALSE(at.empty());
    // The pass repeats: the gap from the last announcement wraps round to the first.
    std::size_t widest = at.front() + pass.size() - at.back();
    for (std::size_t k = 1; k < at.size(); ++k) {
      widest = std::max(widest, at[k] - at[k - 1]);
    }
    EXPECT_LE(widest, rds::kGroupsPerAnnouncement) << std::hex << aid;
  }
}

// Pads `bytes` as a text of four-byte segments ends on air: a carriage return, then blanks.
std::string OnAir(std::string bytes) {
  bytes.push_back('\r');
  bytes.resize((bytes.size() + 3) / 4 * 4, ' ');
  return bytes;
}

TEST(IndependentDecoder, ReadsEveryApplicationOfABuiltDescription) {
  const std::string description = R"(pi = "D3C2"
rt = "Enigma - The Eyes of Truth"
long_ps = "Radio Süd Zweiundzwanzig"
pin = { day = 12, hour = 15, minute = 30 }
ecc = "E0"

[[oda]]
aid = "C3B0"
group = "5A"
message = "1234"

[rtplus]
toggle = true
tag = [{ type = "ITEM.TITLE", start = 9, length = 17 }, { type = "ITEM.ARTIST", length = 6 }]

[ert]
text = "Grüße aus Köln – schön!"

[tmc]
ltn = 12
sid = 33
afi = true
mode = "enhanced"
scope = ["national", "regional"]
gap = 5
ta = 1
tw = 2
td = 3

[[tmc.message]]
event = 101
location = 12345
extent = 2
direction = "negative"
duration = 1
diversion = true

[[tmc.message]]
event = 1477
location = 4000
content = [[9, 401], [2, 5]]
duration = 2
diversion = true

[[eon]]
pi = "D301"
ps = "OTHER"
mapped = [[98.0, 88.0], [98.0, 90.1], [101.3, 89.5]]
linkage = { lsn = 1234, la = true, ils = true }
pin = { day = 1, hour = 6, minute = 5 }
tp = true
ta = true
ta_switch = true
)";
  const rds::DescriptionResult parsed = rds::ParseDescription(description, "all.toml");
  ASSERT_TRUE(parsed.description.has_value()) << parsed.error.key;
  std::string bytes;
  for (const Group& g : rds::BuildPass(*parsed.description)) {
    const rds::GroupBytes packed = rds::PackGroup(g);
    bytes.append(reinterpret_cast<const char*>(packed.data()), packed.size());
  }
  const rds_test::Decoded d = rds_test::DecodeGroups(
      reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size() / 13));
  EXPECT_EQ(d.check_errors, 0);
  EXPECT_EQ(d.pin, std::set<unsigned>{12U << 11 | 15U << 6 | 30U});
  using Oda = std::map<unsigned, std::array<unsigned, 2>>;
  EXPECT_EQ(
      d.oda,
      (Oda{{0x4BD7, {22, 0}}, {0x6552, {24, 1}}, {0xC3B0, {10, 0x1234}}, {0xCD46, {16, 0x585B}}}));
  EXPECT_EQ(d.oda_messages.at(0xCD46), (std::set<unsigned>{0x0336, 0x585B}));
  EXPECT_EQ(d.rt_plus, (std::vector<std::array<unsigned, 8>>{{1, 1, 1, 9, 17, 4, 0, 6}}));
  EXPECT_EQ(rds_test::Bytes(d.ert), OnAir("Grüße aus Köln – schön!"));
  EXPECT_EQ(rds_test::Bytes(d.long_ps), OnAir("Radio Süd Zweiundzwanzig"));
  using Message = rds_test::Decoded::TmcMessage;
  const Message single{101, 12345, 2, 1, 1, 1, {}, 1};
  const Message multi{1477, 4000, 0, 0, 2, 1, {{9, 401}, {2, 5}}, 3};
  // Each message twice in a row.
  EXPECT_EQ(d.tmc, (std::vector<Message>{single, single, multi, multi}));
  ASSERT_EQ(d.eon.count(0xD301), 1U);
  const rds_test::Decoded::OtherNetwork& on = d.eon.at(0xD301);
  EXPECT_EQ(on.ps, "OTHER   ");
  // 98.0 MHz is code 105, 88.0 code 5, 90.1 code 26, 101.3 code 138, 89.5 code 20.
  EXPECT_EQ(on.mapped,
            (std::vector<std::array<unsigned, 3>>{{5, 105, 5}, {6, 105, 26}, {5, 138, 20}}));
  EXPECT_EQ(on.linkage, std::set<unsigned>{0xA4D2});
  EXPECT_EQ(on.pin, std::set<unsigned>{1U << 11 | 6U << 6 | 5U});
  EXPECT_EQ(on.switches, (std::vector<unsigned>{3, 3, 3, 3}));  // TP and TA, four times
}

}  // namespace
