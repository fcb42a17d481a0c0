/*
 * Packs programme data into the four 16-bit blocks of an RDS group. The group encoders put the PI
 * in block 1, let Block2 build the common header with five bits specific to the type, and fill
 * blocks 3 and 4 themselves. Separate helpers pack and unpack the words that some groups carry,
 * and RadiotextSegments cuts a text into pieces for successive groups. The functions hold no
 * state, so the caller chooses segments, flags and sending order.
 */
#include "rds/group_encoders.h"

#include "rds/charset.h"

namespace rds {
namespace {

std::uint16_t Word(std::uint8_t high, std::uint8_t low) {
  return static_cast<std::uint16_t>(high << 8 | low);
}

unsigned BasicTuningLow5(const BasicTuningFlags& flags, unsigned segment) {
  // The segment's DI bit: segment 0 carries d3, down to segment 3 with d0.
  const unsigned di_bit = (flags.di >> (3 - (segment & 3U))) & 1U;
  return (flags.ta ? 1U : 0U) << 4 | (flags.music ? 1U : 0U) << 3 | di_bit << 2 | (segment & 3U);
}

}  // namespace

// Each field is masked to its width, so a value too large loses its upper bits instead of spilling
// into its neighbour. Type 0B with TP, PTY 3 and low5 9 gives 0x0C69.
std::uint16_t Block2(const GroupHeader& header, unsigned type, bool version_b, unsigned low5) {
  return static_cast<std::uint16_t>((type & 0xFU) << 12 | (version_b ? 1U : 0U) << 11 |
                                    (header.tp ? 1U : 0U) << 10 | (header.pty & 0x1FU) << 5 |
                                    (low5 & 0x1FU));
}

Group Encode0A(const GroupHeader& header, const BasicTuningFlags& flags, unsigned segment,
               const AfPair& af, const PsPair& ps) {
  return {{header.pi, Block2(header, 0, false, BasicTuningLow5(flags, segment)), Word(af[0], af[1]),
           Word(ps[0], ps[1])}};
}

// Without a frequency pair to send, block 3 repeats the PI.
Group Encode0B(const GroupHeader& header, const BasicTuningFlags& flags, unsigned segment,
               const PsPair& ps) {
  return {{header.pi, Block2(header, 0, true, BasicTuningLow5(flags, segment)), header.pi,
           Word(ps[0], ps[1])}};
}

Group Encode1A(const GroupHeader& header, unsigned variant, unsigned data,
               std::uint16_t item_number) {
  // Block 2's last five bits are the radio paging codes, 0 without paging. Block 3: linkage
  // actuator (0), variant (3 bits), 12 bits of the variant.
  const auto block3 = static_cast<std::uint16_t>((variant & 7U) << 12 | (data & 0xFFFU));
  return {{header.pi, Block2(header, 1, false, 0), block3, item_number}};
}

Group Encode2A(const GroupHeader& header, bool ab, unsigned segment, const TextQuad& text) {
  const unsigned low5 = (ab ? 1U : 0U) << 4 | (segment & 0xFU);
  return {
      {header.pi, Block2(header, 2, false, low5), Word(text[0], text[1]), Word(text[2], text[3])}};
}

// Block 3 repeats the PI, so a group carries two characters rather than four, and the 16 segments
// cover 32 characters instead of 64.
Group Encode2B(const GroupHeader& header, bool ab, unsigned segment, const PsPair& text) {
  const unsigned low5 = (ab ? 1U : 0U) << 4 | (segment & 0xFU);
  return {{header.pi, Block2(header, 2, true, low5), header.pi, Word(text[0], text[1])}};
}

// Values are masked but not checked, so the caller must pass a valid time. Day 60000 at 18:30 with
// offset -7 puts 1 at the end of block 2, 54465 in block 3 (27232 doubled, plus the top hour bit)
// and 0x27A7 in block 4.
Group Encode4A(const GroupHeader& header, const ClockTime& clock) {
  // MJD bits 16-15 end block 2, bits 14-0 and hour bit 4 fill block 3; block 4 holds hour bits
  // 3-0, the minute, the offset's sign (1 for west of Greenwich) and its half hours.
  const auto mjd = static_cast<unsigned>(clock.mjd);
  const auto hour = static_cast<unsigned>(clock.hour);
  const auto minute = static_cast<unsigned>(clock.minute);
  const unsigned sign = clock.offset_half_hours < 0 ? 1U : 0U;
  // The magnitude is sent apart from the sign, so a negative offset is negated before the cast to
  // unsigned.
  const auto half_hours = static_cast<unsigned>(
      clock.offset_half_hours < 0 ? -clock.offset_half_hours : clock.offset_half_hours);
  const auto block3 = static_cast<std::uint16_t>((mjd & 0x7FFFU) << 1 | (hour >> 4 & 1U));
  const auto block4 = static_cast<std::uint16_t>((hour & 0xFU) << 12 | (minute & 0x3FU) << 6 |
                                                 sign << 5 | (half_hours & 0x1FU));
  return {{header.pi, Block2(header, 4, false, mjd >> 15 & 3U), block3, block4}};
}

// One segment bit selects the first or second four characters of an eight-character name.
Group Encode10A(const GroupHeader& header, bool ab, unsigned segment, const TextQuad& text) {
  const unsigned low5 = (ab ? 1U : 0U) << 4 | (segment & 1U);
  return {
      {header.pi, Block2(header, 10, false, low5), Word(text[0], text[1]), Word(text[2], text[3])}};
}

Group Encode14A(const GroupHeader& header, bool tp_on, unsigned variant, std::uint16_t info,
                std::uint16_t pi_on) {
  const unsigned low5 = (tp_on ? 1U : 0U) << 4 | (variant & 0xFU);
  return {{header.pi, Block2(header, 14, false, low5), info, pi_on}};
}

// The TA flag sits at bit 3, inside what 14A uses for the variant, so the version bit must be set
// for it to be read correctly.
Group Encode14B(const GroupHeader& header, bool tp_on, bool ta_on, std::uint16_t pi_on) {
  const unsigned low5 = (tp_on ? 1U : 0U) << 4 | (ta_on ? 1U : 0U) << 3;
  return {{header.pi, Block2(header, 14, true, low5), header.pi, pi_on}};
}

// PTY fills the top five bits and TA the lowest, with zeros between: PTY 10 with TA on gives
// 20481.
std::uint16_t EonPtyTaWord(std::uint8_t pty_on, bool ta_on) {
  return static_cast<std::uint16_t>((pty_on & 0x1FU) << 11 | (ta_on ? 1U : 0U));
}

// Five bits of day, five of hour, six of minute: day 21 at 18:30 gives 43008 + 1152 + 30 = 44190.
std::uint16_t ProgrammeItemWord(const ProgrammeItem& item) {
  return static_cast<std::uint16_t>((item.day & 0x1FU) << 11 | (item.hour & 0x1FU) << 6 |
                                    (item.minute & 0x3FU));
}

// Undoes ProgrammeItemWord for fields that fit their widths. The result is not checked, so a word
// can yield an hour of 31 or a minute of 63.
ProgrammeItem ProgrammeItemOf(std::uint16_t word) {
  return {word >> 11 & 0x1FU, word >> 6 & 0x1FU, word & 0x3FU};
}

// Bit 12 is left at 0 between the three flags and the 12-bit number; LinkageOf ignores it when
// reading.
std::uint16_t LinkageWord(const Linkage& linkage) {
  return static_cast<std::uint16_t>((linkage.la ? 1U : 0U) << 15 | (linkage.eg ? 1U : 0U) << 14 |
                                    (linkage.ils ? 1U : 0U) << 13 | (linkage.lsn & 0xFFFU));
}

Linkage LinkageOf(std::uint16_t word) {
  return {(word >> 15 & 1U) != 0, (word >> 14 & 1U) != 0, (word >> 13 & 1U) != 0, word & 0xFFFU};
}

// Cuts at `capacity` and ends a shorter text with a carriage return. Nine codes with capacity 64
// and segment size 4 become ten with the return, then three segments with two fillers. An empty
// text still gives one segment, holding the return and fillers. `segment_size` must not be 0, as
// it is a divisor.
std::vector<std::string> RadiotextSegments(std::string_view codes, std::size_t capacity,
                                           std::size_t segment_size, char filler) {
  std::string text(codes.substr(0, capacity));
  // A text that fills the capacity gets no carriage return, as there is no room left for it.
  if (text.size() < capacity) {
    text.push_back(static_cast<char>(kCarriageReturn));
  }
  // Rounds up so that a partly filled last segment is kept. The padded text stays within
  // `capacity` if that is a multiple of `segment_size`.
  const std::size_t segments = (text.size() + segment_size - 1) / segment_size;
  text.resize(segments * segment_size, filler);
  std::vector<std::string> result;
  result.reserve(segments);
  for (std::size_t i = 0; i < segments; ++i) {
    result.push_back(text.substr(i * segment_size, segment_size));
  }
  return result;
}

}  // namespace rds
