// The tests' own reading of 1A, 3A, 8A, 14A, 15A and the RT+ and eRT groups, from the group
// layouts alone.
#include <cstddef>

#include "independent_decoder.h"

namespace rds_test {
namespace {

constexpr unsigned kRtPlusAid = 0x4BD7;
constexpr unsigned kErtAid = 0x6552;
// ALERT-C label sizes in bits, labels 0 to 15.
constexpr std::array<unsigned, 16> kLabelBits{3, 3, 5, 5, 5, 8, 8, 8, 8, 11, 16, 16, 16, 16, 0, 0};

// Reads the highest bit first and moves pos past what it read: "101" gives 5. The caller must make
// sure that count bits are left, since the index is not checked here.
unsigned Bits(const std::string& bits, std::size_t& pos, unsigned count) {
  unsigned value = 0;
  for (unsigned i = 0; i < count; ++i) {
    value = value * 2 + (bits[pos++] == '1' ? 1U : 0U);
  }
  return value;
}

void FinishTmc(Decoded& d, Decoded::TmcMessage m, const std::string& bits) {
  std::size_t pos = 0;
  // Once no 1 is left the rest is taken as padding, which would otherwise read as label 0 with
  // value 0 and overwrite the duration.
  while (pos + 4 <= bits.size() && bits.find('1', pos) != std::string::npos) {
    const unsigned label = Bits(bits, pos, 4);
    // Tests the size before reading, so that a value cut off by the end of the bits is dropped. As
    // an example, 0000 011 is label 0 with its three-bit value 3, a duration.
    if (label == 15 || pos + kLabelBits[label] > bits.size()) {
      break;
    }
    const unsigned value = Bits(bits, pos, kLabelBits[label]);
    if (label == 0) {
      m.duration = value;
    } else if (label == 1 && value == 5) {
      m.diversion = 1;
    } else {
      m.labels.push_back({label, value});
    }
  }
  d.tmc.push_back(m);
}

void DecodeTmc(Decoded& d, unsigned low5, unsigned b3, unsigned b4) {
  if ((low5 & 0x10U) != 0) {
    return;  // tuning information
  }
  const unsigned ci = low5 & 7U;
  if ((low5 & 8U) != 0) {
    // In a single-group message the low three bits of block 2 are the duration, not a continuity
    // index, and the top bit of block 3 is the diversion.
    d.tmc.push_back({b3 & 0x7FFU, b4, (b3 >> 11) & 7U, (b3 >> 14) & 1U, ci, b3 >> 15, {}, 1});
    return;
  }
  if ((b3 >> 15) != 0) {
    // A new first group replaces an unfinished message with the same index. Duration and diversion
    // stay 0 until FinishTmc finds them among the labels.
    d.tmc_partial[ci] = {{b3 & 0x7FFU, b4, (b3 >> 11) & 7U, (b3 >> 14) & 1U, 0, 0, {}, 1}, ""};
    return;
  }
  // Without its first group a later one has no event or location to belong to, so it is dropped.
  auto found = d.tmc_partial.find(ci);
  if (found == d.tmc_partial.end()) {
    return;
  }
  auto& [message, bits] = found->second;
  ++message.groups;
  // Each later group adds 28 bits, 12 from block 3 and 16 from block 4; labels may run across the
  // border between groups, so nothing is read until the last.
  for (int b = 11; b >= 0; --b) {
    bits += ((b3 >> b) & 1U) != 0 ? '1' : '0';
  }
  for (int b = 15; b >= 0; --b) {
    bits += ((b4 >> b) & 1U) != 0 ? '1' : '0';
  }
  // Zero in these two bits marks the last group. The message is passed on before the erase, which
  // ends the references into the map entry.
  if (((b3 >> 12) & 3U) == 0) {
    FinishTmc(d, message, bits);
    d.tmc_partial.erase(found);
  }
}

// Looks up the group type in the form 3A sends it, so 11A is 22. The result is 0 until a 3A group
// has named the type, and RT+ or eRT groups before that are ignored.
unsigned AidOf(const Decoded& d, unsigned type, bool version_b) {
  const unsigned code = type * 2 + (version_b ? 1U : 0U);
  for (const auto& [aid, entry] : d.oda) {
    if (entry[0] == code) {
      return aid;
    }
  }
  return 0;
}

}  // namespace

void DecodeMoreGroups(Decoded& d, unsigned type, bool version_b, unsigned low5, unsigned b3,
                      unsigned b4) {
  if (type == 14 && version_b) {
    d.eon[b4].switches.push_back((low5 >> 3) & 3U);
    return;
  }
  if (version_b) {
    return;
  }
  if (type == 1) {
    if (b4 != 0) {
      d.pin.insert(b4);
    }
  } else if (type == 3) {
    d.oda[b4] = {low5, b3};
    d.oda_messages[b4].insert(b3);
  } else if (type == 8) {
    DecodeTmc(d, low5, b3, b4);
  } else if (type == 14) {
    Decoded::OtherNetwork& on = d.eon[b4];
    const unsigned variant = low5 & 0xFU;
    if (variant < 4) {
      on.ps[std::size_t{2} * variant] = static_cast<char>(b3 >> 8);
      on.ps[std::size_t{2} * variant + 1] = static_cast<char>(b3 & 0xFFU);
    } else if (variant >= 5 && variant <= 8) {
      on.mapped.push_back({variant, b3 >> 8, b3 & 0xFFU});
    } else if (variant == 12) {
      on.linkage.insert(b3);
    } else if (variant == 13) {
      on.pty_ta.insert(b3);
    } else if (variant == 14) {
      on.pin.insert(b3);
    }
  } else if (type == 15) {
    const std::size_t at = std::size_t{4} * (low5 & 7U);
    const std::array<unsigned, 4> bytes{b3 >> 8, b3 & 0xFFU, b4 >> 8, b4 & 0xFFU};
    for (std::size_t i = 0; i < 4; ++i) {
      d.long_ps[at + i] = static_cast<int>(bytes[i]);
    }
  } else if (AidOf(d, type, false) == kRtPlusAid) {
    // The two tags lie across block borders: the first type takes three bits from block 2 and
    // three from block 3. Lengths are sent as one less than the number of characters, hence the +
    // 1.
    d.rt_plus.push_back({(low5 >> 4) & 1U, (low5 >> 3) & 1U, ((low5 & 7U) << 3) | (b3 >> 13),
                         (b3 >> 7) & 0x3FU, ((b3 >> 1) & 0x3FU) + 1, ((b3 & 1U) << 5) | (b4 >> 11),
                         (b4 >> 5) & 0x3FU, (b4 & 0x1FU) + 1});
  } else if (AidOf(d, type, false) == kErtAid) {
    const std::size_t at = std::size_t{4} * (low5 & 0x1FU);
    const std::array<unsigned, 4> bytes{b3 >> 8, b3 & 0xFFU, b4 >> 8, b4 & 0xFFU};
    for (std::size_t i = 0; i < 4; ++i) {
      d.ert[at + i] = static_cast<int>(bytes[i]);
    }
  }
}

}  // namespace rds_test
