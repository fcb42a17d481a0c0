// Encoders for the groups that a test sequence is made of (IEC 62106 / EN 50067, clause 3.1.5).
// Each returns the four information words; PackGroup adds the check words.
#ifndef RDS_GROUP_ENCODERS_H
#define RDS_GROUP_ENCODERS_H

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rds/clock_time.h"
#include "rds/group.h"

namespace rds {

// What block 1 and block 2 carry in every group: PI, traffic programme flag, programme type.
struct GroupHeader {
  std::uint16_t pi = 0;
  bool tp = false;
  std::uint8_t pty = 0;  // 0 to 31
};

// Block 2: group type (4 bits), version B0, TP, PTY (5 bits) and five bits of the group's own
// (clause 3.1).
std::uint16_t Block2(const GroupHeader& header, unsigned type, bool version_b, unsigned low5);

// Decoder identification bits, d0 to d3 (clause 3.2.1.5): 0A/0B segment 0 carries d3, segment
// 1 d2, segment 2 d1, segment 3 d0.
enum DecoderIdentification : unsigned {
  kDiStereo = 1U << 0,          // d0
  kDiArtificialHead = 1U << 1,  // d1
  kDiCompressed = 1U << 2,      // d2
  kDiDynamicPty = 1U << 3,      // d3
};

// The flags of type 0 groups besides the PS segment.
struct BasicTuningFlags {
  bool ta = false;
  bool music = true;  // M/S: true for music, false for speech
  unsigned di = 0;    // DecoderIdentification bits
};

// Two programme service name characters (RDS codes) of a segment.
using PsPair = std::array<std::uint8_t, 2>;
using AfPair = std::array<std::uint8_t, 2>;
using TextQuad = std::array<std::uint8_t, 4>;

// 0A: PS segment 0 to 3 with one block of the AF list.
Group Encode0A(const GroupHeader& header, const BasicTuningFlags& flags, unsigned segment,
               const AfPair& af, const PsPair& ps);
// 0B: PS segment 0 to 3; block 3 repeats the PI.
Group Encode0B(const GroupHeader& header, const BasicTuningFlags& flags, unsigned segment,
               const PsPair& ps);

// 1A variants used here (clause 3.1.5, group type 1): 0 carries the extended country code, 3
// the language code.
inline constexpr unsigned kSlowLabelEcc = 0;
inline constexpr unsigned kSlowLabelLanguage = 3;
// 1A with a slow labelling variant 0 to 7 and its 12 bits; block 4 is the programme item
// number (0: none).
Group Encode1A(const GroupHeader& header, unsigned variant, unsigned data,
               std::uint16_t item_number = 0);

// 2A: radiotext segment 0 to 15 of four characters; 2B: segment 0 to 15 of two.
Group Encode2A(const GroupHeader& header, bool ab, unsigned segment, const TextQuad& text);
Group Encode2B(const GroupHeader& header, bool ab, unsigned segment, const PsPair& text);

// 4A: the clock time; the caller keeps its fields in range.
Group Encode4A(const GroupHeader& header, const ClockTime& clock);

// 10A: programme type name segment 0 or 1 of four characters.
Group Encode10A(const GroupHeader& header, bool ab, unsigned segment, const TextQuad& text);

// 14A variants (clause 3.1.5, group type 14): 0 to 3 PS(ON) segments, 4 AF(ON) by method A,
// 13 PTY(ON) and TA(ON).
inline constexpr unsigned kEonPsLast = 3;
inline constexpr unsigned kEonAf = 4;
inline constexpr unsigned kEonPtyTa = 13;
Group Encode14A(const GroupHeader& header, bool tp_on, unsigned variant, std::uint16_t info,
                std::uint16_t pi_on);
// 14B: the other network's TP and TA, sent when its traffic announcement starts, so that a
// receiver switches over; block 3 repeats the tuned network's PI.
Group Encode14B(const GroupHeader& header, bool tp_on, bool ta_on, std::uint16_t pi_on);
// 14B groups sent in a pass for a network whose announcement switches receivers over.
inline constexpr int kEonSwitchGroups = 4;
// Block 3 of variant 13.
std::uint16_t EonPtyTaWord(std::uint8_t pty_on, bool ta_on);
// Variants 5 to 8: a frequency of the tuned network and the 1st to 4th frequency of the other
// network mapped to it; 12 linkage information; 14 the other programme's item number.
inline constexpr unsigned kEonMappedFirst = 5;
inline constexpr unsigned kEonMappedLast = 8;
inline constexpr unsigned kEonLinkage = 12;
inline constexpr unsigned kEonPin = 14;

// The programme item number (clause 3.1.5, group type 1, block 4): day of the month 1 to 31,
// hour 0 to 23 and minute 0 to 59 of the item's announced start; 0 for none.
struct ProgrammeItem {
  unsigned day = 0;
  unsigned hour = 0;
  unsigned minute = 0;

  friend bool operator==(const ProgrammeItem&, const ProgrammeItem&) = default;
};
std::uint16_t ProgrammeItemWord(const ProgrammeItem& item);
ProgrammeItem ProgrammeItemOf(std::uint16_t word);

// Linkage information (variant 12 of 14A): linkage actuator, extended generic indicator,
// international linkage set indicator and the 12-bit linkage set number.
struct Linkage {
  bool la = false;
  bool eg = false;
  bool ils = false;
  unsigned lsn = 0;

  friend bool operator==(const Linkage&, const Linkage&) = default;
};
std::uint16_t LinkageWord(const Linkage& linkage);
Linkage LinkageOf(std::uint16_t word);

// Splits radiotext codes into segments of `segment_size` characters for a text of
// `capacity` characters (64 for 2A, 32 for 2B). A shorter text is ended by a carriage return;
// the rest of its last segment is `filler`. Only the segments up to the end go on air.
std::vector<std::string> RadiotextSegments(std::string_view codes, std::size_t capacity,
                                           std::size_t segment_size, char filler = ' ');

}  // namespace rds

#endif  // RDS_GROUP_ENCODERS_H
