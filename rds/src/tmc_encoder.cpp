// ALERT-C coding of TMC system information and user messages (EN ISO 14819-1).
#include "rds/tmc.h"

namespace rds {
namespace {

// The labels that go on air: duration and diversion first when there is content, then the
// content.
std::vector<TmcLabel> CodedLabels(const TmcMessage& m) {
  std::vector<TmcLabel> labels;
  if (m.content.empty()) {
    return labels;
  }
  if (m.duration != 0) {
    labels.push_back({kTmcDurationLabel, m.duration});
  }
  const TmcLabel diversion{kTmcControlLabel, kTmcSetDiversion};
  if (m.diversion) {
    labels.push_back(diversion);
  }
  for (const TmcLabel& l : m.content) {
    if (!(m.diversion && l == diversion)) {
      labels.push_back(l);
    }
  }
  return labels;
}

}  // namespace

std::uint16_t TmcSystemMessage(const TmcSystem& s, unsigned variant) {
  if (variant == 0) {
    // Variant 00, two spare bits, LTN (6), AFI, M, I, N, R, U.
    return static_cast<std::uint16_t>((s.ltn & 0x3FU) << 6 | (s.afi ? 1U : 0U) << 5 |
                                      (s.enhanced ? 1U : 0U) << 4 | (s.scope & 0xFU));
  }
  // Variant 01, gap (2), SID (6), then Ta, Tw, Td (2 bits each) in enhanced mode.
  const unsigned timing = s.enhanced ? ((s.ta & 3U) << 4 | (s.tw & 3U) << 2 | (s.td & 3U)) : 0U;
  return static_cast<std::uint16_t>(1U << 14 | (s.gap & 3U) << 12 | (s.sid & 0x3FU) << 6 | timing);
}

void TakeTmcSystemMessage(TmcSystem& s, std::uint16_t message) {
  const unsigned variant = message >> 14;
  if (variant == 0) {
    s.ltn = message >> 6 & 0x3FU;
    s.afi = (message >> 5 & 1U) != 0;
    s.enhanced = (message >> 4 & 1U) != 0;
    s.scope = message & 0xFU;
  } else if (variant == 1) {
    s.gap = message >> 12 & 3U;
    s.sid = message >> 6 & 0x3FU;
    s.ta = message >> 4 & 3U;
    s.tw = message >> 2 & 3U;
    s.td = message & 3U;
  }
}

unsigned TmcContentBits(const TmcMessage& message) {
  unsigned bits = 0;
  for (const TmcLabel& l : CodedLabels(message)) {
    bits += 4 + kTmcLabelBits[l.label & 0xFU];
  }
  return bits;
}

std::vector<Group> EncodeTmcMessage(const GroupHeader& header, const TmcMessage& m,
                                    unsigned continuity) {
  const auto location = static_cast<std::uint16_t>(m.location);
  const unsigned event_bits =
      (m.negative ? 1U : 0U) << 14 | (m.extent & 7U) << 11 | (m.event & 0x7FFU);
  if (m.content.empty()) {
    // Block 2: T = 0, F = 1, duration. Block 3: diversion, direction, extent, event.
    const auto block3 = static_cast<std::uint16_t>((m.diversion ? 1U : 0U) << 15 | event_bits);
    return {{{header.pi, Block2(header, 8, false, 1U << 3 | (m.duration & 7U)), block3, location}}};
  }
  // The first group: T = 0, F = 0, continuity index; block 3 starts with the first-group bit.
  const unsigned low5 = continuity & 7U;
  std::vector<Group> groups{{{header.pi, Block2(header, 8, false, low5),
                              static_cast<std::uint16_t>(1U << 15 | event_bits), location}}};
  std::vector<bool> bits;
  for (const TmcLabel& l : CodedLabels(m)) {
    const unsigned width = kTmcLabelBits[l.label & 0xFU];
    for (int b = 3; b >= 0; --b) {
      bits.push_back((l.label >> static_cast<unsigned>(b) & 1U) != 0);
    }
    for (unsigned b = width; b-- > 0;) {
      bits.push_back((l.value >> b & 1U) != 0);
    }
  }
  const std::size_t continuations =
      (bits.size() + kTmcBitsPerContinuation - 1) / kTmcBitsPerContinuation;
  bits.resize(continuations * kTmcBitsPerContinuation, false);
  for (std::size_t k = 0; k < continuations; ++k) {
    std::uint32_t free = 0;
    for (std::size_t b = 0; b < kTmcBitsPerContinuation; ++b) {
      free = free << 1 | (bits[k * kTmcBitsPerContinuation + b] ? 1U : 0U);
    }
    // Block 3: first-group bit 0, second-group bit, group sequence identifier (groups still
    // to follow), then 12 bits of content; block 4 the other 16.
    const auto remaining = static_cast<unsigned>(continuations - 1 - k);
    const auto block3 = static_cast<std::uint16_t>((k == 0 ? 1U : 0U) << 14 |
                                                   (remaining & 3U) << 12 | (free >> 16 & 0xFFFU));
    groups.push_back({{header.pi, Block2(header, 8, false, low5), block3,
                       static_cast<std::uint16_t>(free & 0xFFFFU)}});
  }
  return groups;
}

TmcGroup DecodeTmcGroup(const Group& group) {
  const unsigned b2 = group.blocks[1];
  const unsigned b3 = group.blocks[2];
  TmcGroup t;
  t.tuning = (b2 >> 4 & 1U) != 0;
  t.single = (b2 >> 3 & 1U) != 0;
  t.low3 = b2 & 7U;
  t.block3 = group.blocks[2];
  t.block4 = group.blocks[3];
  if (t.tuning) {
    return t;
  }
  t.location = group.blocks[3];
  if (t.single || (b3 >> 15 & 1U) != 0) {
    t.first = !t.single;
    t.diversion = t.single && (b3 >> 15 & 1U) != 0;
    t.negative = (b3 >> 14 & 1U) != 0;
    t.extent = b3 >> 11 & 7U;
    t.event = b3 & 0x7FFU;
    return t;
  }
  t.second = (b3 >> 14 & 1U) != 0;
  t.remaining = b3 >> 12 & 3U;
  t.free = (b3 & 0xFFFU) << 16 | group.blocks[3];
  return t;
}

}  // namespace rds
