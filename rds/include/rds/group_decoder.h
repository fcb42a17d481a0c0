// Reads what a received group carries (IEC 62106 / EN 50067, clause 3.1.5). Types 0, 1, 2, 3A,
// 4A, 8A (TMC), 10A, 14A and 15A (long PS) are decoded field by field, and the groups of RT+ and
// eRT once a 3A group has named their type; any other group gives its type and raw blocks.
#ifndef RDS_GROUP_DECODER_H
#define RDS_GROUP_DECODER_H

#include <array>
#include <cstdint>

#include "rds/clock_time.h"
#include "rds/group.h"
#include "rds/open_data.h"
#include "rds/rt_plus.h"
#include "rds/tmc.h"

namespace rds {

enum class GroupKind {
  kBasicTuning,        // 0A, 0B
  kSlowLabelling,      // 1A
  kRadiotext,          // 2A, 2B
  kClock,              // 4A
  kPtyName,            // 10A
  kOtherNetwork,       // 14A
  kOdaAnnouncement,    // 3A
  kTmc,                // 8A
  kLongPs,             // 15A
  kRtPlus,             // the group type that a 3A group gave to AID 4BD7
  kEnhancedRadiotext,  // the group type that a 3A group gave to AID 6552
  kOther,              // everything else: only the raw blocks
};

struct DecodedGroup {
  ReceivedGroup received;
  GroupKind kind = GroupKind::kOther;
  unsigned type = 0;
  bool version_b = false;
  std::uint16_t pi = 0;
  bool tp = false;
  std::uint8_t pty = 0;

  // kBasicTuning, kRadiotext, kPtyName: the segment address and its characters (RDS codes);
  // kLongPs, kEnhancedRadiotext: the segment address and its four UTF-8 bytes.
  unsigned segment = 0;
  std::array<std::uint8_t, 4> chars{};
  unsigned char_count = 0;
  // kBasicTuning: TA, M/S (true for music), the segment's DI bit, the AF pair (0A only).
  bool ta = false;
  bool music = false;
  bool di_bit = false;
  std::array<std::uint8_t, 2> af{};
  // kRadiotext, kPtyName: the text A/B flag.
  bool ab = false;
  // kSlowLabelling: variant and its 12 bits, programme item number.
  unsigned variant = 0;
  unsigned slow_data = 0;
  std::uint16_t item_number = 0;
  // kClock: the time, and whether hour, minute and offset are in range.
  ClockTime clock;
  bool clock_valid = false;
  // kOtherNetwork: TP(ON), the variant (in `variant`), block 3, PI(ON); of 14B TA(ON) in `ta`.
  bool tp_on = false;
  std::uint16_t eon_info = 0;
  std::uint16_t pi_on = 0;
  // kOdaAnnouncement, kRtPlus, kTmc: what they carry.
  OdaAnnouncement oda;
  RtPlusGroup rt_plus;
  TmcGroup tmc;

  // The character index of chars[0] in its text: the PS, the radiotext or the PTYN.
  [[nodiscard]] unsigned TextPosition() const { return segment * char_count; }
};

// Decodes the information words whatever the check words say; `received.failed_blocks` tells
// which blocks can be trusted.
DecodedGroup DecodeGroup(const ReceivedGroup& received);
// The same, with the groups of the applications that `applications` knows decoded as theirs.
DecodedGroup DecodeGroup(const ReceivedGroup& received, const OdaDirectory& applications);
// Decodes a group of kind kOther again as the application's that `applications` names for its
// type, if any.
void DecodeApplicationGroup(DecodedGroup& d, const OdaDirectory& applications);

}  // namespace rds

#endif  // RDS_GROUP_DECODER_H
