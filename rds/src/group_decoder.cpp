/*
 * Splits the four blocks of a received group into the fields of a DecodedGroup. The one-argument
 * DecodeGroup reads the header in block 2, then picks the layout by group type and version. Types
 * whose meaning depends on an announced application are left to DecodeApplicationGroup, which must
 * run afterwards because it looks at the kind, type and version already set. The two-argument
 * DecodeGroup does both steps in that order.
 */
#include "rds/group_decoder.h"

namespace rds {
namespace {

// Characters come high byte first. With a count of 4 both words are used; otherwise just `second`
// is, and the last two places are set to 0.
void TakeChars(DecodedGroup& d, std::uint16_t first, std::uint16_t second, unsigned count) {
  d.char_count = count;
  if (count == 4) {
    d.chars = {static_cast<std::uint8_t>(first >> 8), static_cast<std::uint8_t>(first),
               static_cast<std::uint8_t>(second >> 8), static_cast<std::uint8_t>(second)};
  } else {
    d.chars = {static_cast<std::uint8_t>(second >> 8), static_cast<std::uint8_t>(second), 0, 0};
  }
}

void DecodeBasicTuning(DecodedGroup& d, unsigned low5, const Group& g) {
  d.kind = GroupKind::kBasicTuning;
  d.ta = (low5 >> 4 & 1U) != 0;
  d.music = (low5 >> 3 & 1U) != 0;
  d.di_bit = (low5 >> 2 & 1U) != 0;
  d.segment = low5 & 3U;
  // Only version A carries the two frequency codes in block 3; for version B `af` is left
  // untouched.
  if (!d.version_b) {
    d.af = {static_cast<std::uint8_t>(g.blocks[2] >> 8), static_cast<std::uint8_t>(g.blocks[2])};
  }
  TakeChars(d, 0, g.blocks[3], 2);
}

void DecodeClock(DecodedGroup& d, unsigned low5, const Group& g) {
  d.kind = GroupKind::kClock;
  const unsigned b3 = g.blocks[2];
  const unsigned b4 = g.blocks[3];
  // The day number has 17 bits: two at the end of block 2 and fifteen at the top of block 3.
  d.clock.mjd = static_cast<int>((low5 & 3U) << 15 | b3 >> 1);
  // The hour is split across the blocks: 18 is binary 10010, so block 3 ends in 1 and block 4
  // starts with 2.
  d.clock.hour = static_cast<int>((b3 & 1U) << 4 | b4 >> 12);
  d.clock.minute = static_cast<int>(b4 >> 6 & 0x3FU);
  const auto half_hours = static_cast<int>(b4 & 0x1FU);
  // The offset is a sign bit and a magnitude, not two's complement: sign 1 with 7 gives -7, three
  // and a half hours behind.
  d.clock.offset_half_hours = (b4 >> 5 & 1U) != 0 ? -half_hours : half_hours;
  // Five bits can hold an hour up to 31 and six a minute up to 63, so the ranges need checking.
  // The fields are filled in even when the result is false; callers must test clock_valid.
  d.clock_valid = d.clock.hour < 24 && d.clock.minute < 60 && half_hours <= kMaxOffsetHalfHours;
}

}  // namespace

// Block 2 holds, from the top, type (4 bits), version, TP, PTY (5 bits) and five bits that depend
// on the type. For example 0x2554 is type 2A with TP set, PTY 10 and low5 20, which for radiotext
// means A/B flag 1 and segment 4.
DecodedGroup DecodeGroup(const ReceivedGroup& received) {
  DecodedGroup d;
  d.received = received;
  const Group& g = received.group;
  const unsigned b2 = g.blocks[1];
  const unsigned low5 = b2 & 0x1FU;
  d.pi = g.blocks[0];
  d.type = b2 >> 12;
  d.version_b = (b2 >> 11 & 1U) != 0;
  d.tp = (b2 >> 10 & 1U) != 0;
  d.pty = static_cast<std::uint8_t>(b2 >> 5 & 0x1FU);
  switch (d.type) {
    case 0:
      DecodeBasicTuning(d, low5, g);
      break;
    case 1:
      if (!d.version_b) {
        d.kind = GroupKind::kSlowLabelling;
        // The mask drops the top bit of block 3, which is not part of the variant.
        d.variant = g.blocks[2] >> 12 & 7U;
        d.slow_data = g.blocks[2] & 0xFFFU;
        d.item_number = g.blocks[3];
      }
      break;
    case 2:
      d.kind = GroupKind::kRadiotext;
      d.ab = (low5 >> 4 & 1U) != 0;
      d.segment = low5 & 0xFU;
      TakeChars(d, g.blocks[2], g.blocks[3], d.version_b ? 2 : 4);
      break;
    case 3:
      if (!d.version_b) {
        d.kind = GroupKind::kOdaAnnouncement;
        d.oda = {low5, g.blocks[2], g.blocks[3]};
      }
      break;
    case 4:
      if (!d.version_b) {
        DecodeClock(d, low5, g);
      }
      break;
    case 8:
      // Type 8A is TMC's (clause 3.1.5, group type 8A).
      if (!d.version_b) {
        d.kind = GroupKind::kTmc;
        d.tmc = DecodeTmcGroup(g);
      }
      break;
    case 10:
      if (!d.version_b) {
        d.kind = GroupKind::kPtyName;
        d.ab = (low5 >> 4 & 1U) != 0;
        d.segment = low5 & 1U;
        TakeChars(d, g.blocks[2], g.blocks[3], 4);
      }
      break;
    case 14:
      // 14B: TP(ON), TA(ON) (in `ta`), block 3 the tuned PI, block 4 PI(ON).
      d.kind = GroupKind::kOtherNetwork;
      d.tp_on = (low5 >> 4 & 1U) != 0;
      // In version A this bit belongs to the variant number, so `ta` is set from it just for
      // version B.
      d.ta = d.version_b && (low5 >> 3 & 1U) != 0;
      d.variant = d.version_b ? 0 : low5 & 0xFU;
      d.eon_info = g.blocks[2];
      d.pi_on = g.blocks[3];
      break;
    case 15:
      if (!d.version_b) {
        d.kind = GroupKind::kLongPs;
        d.segment = low5 & 7U;
        TakeChars(d, g.blocks[2], g.blocks[3], 4);
      }
      break;
    default:
      break;
  }
  return d;
}

// Changes only version A groups still marked kOther, so a kind set by DecodeGroup is not
// overwritten. If the directory gives no application for the type, `aid` is empty, equals neither
// constant, and the group stays as it was.
void DecodeApplicationGroup(DecodedGroup& d, const OdaDirectory& applications) {
  if (d.kind != GroupKind::kOther || d.version_b) {
    return;
  }
  const std::optional<std::uint16_t> aid = applications.AidFor(d.type, d.version_b);
  const Group& g = d.received.group;
  if (aid == kAidRtPlus) {
    d.kind = GroupKind::kRtPlus;
    d.rt_plus = DecodeRtPlus(g);
  } else if (aid == kAidErt) {
    d.kind = GroupKind::kEnhancedRadiotext;
    d.segment = g.blocks[1] & 0x1FU;
    TakeChars(d, g.blocks[2], g.blocks[3], 4);
  }
}

DecodedGroup DecodeGroup(const ReceivedGroup& received, const OdaDirectory& applications) {
  DecodedGroup d = DecodeGroup(received);
  DecodeApplicationGroup(d, applications);
  return d;
}

}  // namespace rds
