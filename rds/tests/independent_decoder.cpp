/*
 * Turns packed groups into one Decoded record that the tests compare with what they asked for.
 * Each group is split into blocks and its check words are tested; 0A, 2A and 4A are read here, and
 * the other types go to DecodeMoreGroups, which adds to the same record. Order matters: later
 * groups overwrite text at the same position, and a 3A group must precede the groups it announces.
 */
#include "independent_decoder.h"

#include <cstddef>
#include <cstdint>

#include "block_code.h"

namespace rds_test {

Decoded DecodeGroups(const unsigned char* data, int groups) {
  Decoded d;
  for (int g = 0; g < groups; ++g) {
    const std::array<Block, 4> blocks = SplitGroup(data + static_cast<std::size_t>(g) * 13);
    const unsigned b2 = blocks[1].info;
    const unsigned b3 = blocks[2].info;
    const unsigned b4 = blocks[3].info;
    const unsigned type = b2 >> 12;
    const bool version_b = ((b2 >> 11) & 1U) != 0;
    const unsigned low5 = b2 & 0x1FU;
    // The third block has another offset in version B, so the version bit is read before the check
    // words are tested.
    const std::array<std::uint16_t, 4> offsets{kOffsetA, kOffsetB,
                                               version_b ? kOffsetCPrime : kOffsetC, kOffsetD};
    for (std::size_t i = 0; i < 4; ++i) {
      if (blocks[i].check != CheckWord(blocks[i].info, offsets[i])) {
        // A mismatch is only counted and the group is decoded all the same, so tests have to look
        // at check_errors themselves.
        ++d.check_errors;
      }
    }
    d.pi.insert(blocks[0].info);
    d.tp.insert((b2 >> 10) & 1U);
    d.pty.insert((b2 >> 5) & 0x1FU);
    std::string name = std::to_string(type) + (version_b ? "B" : "A");
    if (type == 0 && !version_b) {
      const std::size_t segment = low5 & 3U;
      name += " " + std::to_string(segment);
      d.ta.insert(low5 >> 4);
      d.ms.insert((low5 >> 3) & 1U);
      d.di_by_segment[segment] = static_cast<int>((low5 >> 2) & 1U);
      d.af.push_back(b3 >> 8);
      d.af.push_back(b3 & 0xFFU);
      d.ps[2 * segment] = static_cast<char>(b4 >> 8);
      d.ps[2 * segment + 1] = static_cast<char>(b4 & 0xFFU);
    } else if (type == 2 && !version_b) {
      const std::size_t segment = low5 & 0xFU;
      name += " " + std::to_string(segment);
      d.ab.insert(low5 >> 4);
      const std::array<unsigned, 4> chars{b3 >> 8, b3 & 0xFFU, b4 >> 8, b4 & 0xFFU};
      for (std::size_t i = 0; i < 4; ++i) {
        d.radiotext[4 * segment + i] = static_cast<int>(chars[i]);
      }
    } else if (type == 4 && !version_b) {
      // Two bits come from block 2 and 15 from block 3: low5 = 1 and b3 = 0x92B0 give 32768 +
      // 18776 = 51544.
      const unsigned mjd = ((low5 & 3U) << 15) | (b3 >> 1);
      const unsigned hour = ((b3 & 1U) << 4) | (b4 >> 12);
      d.clock.push_back({mjd, hour, (b4 >> 6) & 0x3FU, (b4 >> 5) & 1U, b4 & 0x1FU});
    } else {
      DecodeMoreGroups(d, type, version_b, low5, b3, b4);
    }
    d.order.push_back(name);
  }
  return d;
}

std::string Radiotext(const Decoded& d) {
  return Bytes(d.radiotext);
}

std::string Bytes(const std::vector<int>& bytes) {
  std::string text;
  for (const int c : bytes) {
    // Only -1, a position never sent, ends the text; a zero byte that was sent is kept.
    if (c < 0) {
      break;
    }
    text.push_back(static_cast<char>(c));
  }
  return text;
}

}  // namespace rds_test
