/*
 * Maps RT+ content types to names and back, and packs two tags, each a type with a start and a
 * length in the radiotext, into one group. A content type is the index of its name in the table,
 * so entries must not be moved or removed. EncodeRtPlus and DecodeRtPlus mirror each other, and a
 * change to the bit layout has to be made in both.
 */
#include "rds/rt_plus.h"

#include <algorithm>

namespace rds {
namespace {

// The content types of the RT+ class list; private and reserved classes have no name.
constexpr std::array<std::string_view, kRtPlusMaxType + 1> kTypeNames = {
    "DUMMY_CLASS",
    "ITEM.TITLE",
    "ITEM.ALBUM",
    "ITEM.TRACKNUMBER",
    "ITEM.ARTIST",
    "ITEM.COMPOSITION",
    "ITEM.MOVEMENT",
    "ITEM.CONDUCTOR",
    "ITEM.COMPOSER",
    "ITEM.BAND",
    "ITEM.COMMENT",
    "ITEM.GENRE",
    "INFO.NEWS",
    "INFO.NEWS.LOCAL",
    "INFO.STOCKMARKET",
    "INFO.SPORT",
    "INFO.LOTTERY",
    "INFO.HOROSCOPE",
    "INFO.DAILY_DIVERSION",
    "INFO.HEALTH",
    "INFO.EVENT",
    "INFO.SZENE",
    "INFO.CINEMA",
    "INFO.STUPIDITY_MACHINE",
    "INFO.DATE_TIME",
    "INFO.WEATHER",
    "INFO.TRAFFIC",
    "INFO.ALARM",
    "INFO.ADVERTISEMENT",
    "INFO.URL",
    "INFO.OTHER",
    "STATIONNAME.SHORT",
    "STATIONNAME.LONG",
    "PROGRAMME.NOW",
    "PROGRAMME.NEXT",
    "PROGRAMME.PART",
    "PROGRAMME.HOST",
    "PROGRAMME.EDITORIAL_STAFF",
    "PROGRAMME.FREQUENCY",
    "PROGRAMME.HOMEPAGE",
    "PROGRAMME.SUBCHANNEL",
    "PHONE.HOTLINE",
    "PHONE.STUDIO",
    "PHONE.OTHER",
    "SMS.STUDIO",
    "SMS.OTHER",
    "EMAIL.HOTLINE",
    "EMAIL.STUDIO",
    "EMAIL.OTHER",
    "MMS.OTHER",
    "CHAT",
    "CHAT.CENTRE",
    "VOTE.QUESTION",
    "VOTE.CENTRE",
    "",
    "",
    "",
    "",
    "",
    "PLACE",
    "APPOINTMENT",
    "IDENTIFIER",
    "PURCHASE",
    "GET_DATA",
};

}  // namespace

std::string_view RtPlusTypeName(unsigned type) {
  return type <= kRtPlusMaxType ? kTypeNames[type] : std::string_view();
}

std::optional<unsigned> RtPlusTypeFromName(std::string_view name) {
  // Classes without a name are empty strings in the table, so an empty name would otherwise match
  // the first of them.
  if (name.empty()) {
    return std::nullopt;
  }
  const auto* found = std::find(kTypeNames.begin(), kTypeNames.end(), name);
  if (found == kTypeNames.end()) {
    return std::nullopt;
  }
  return static_cast<unsigned>(found - kTypeNames.begin());
}

Group EncodeRtPlus(const GroupHeader& header, unsigned group_code, const RtPlusGroup& rt_plus) {
  const RtPlusTag& first = rt_plus.tags[0];
  const RtPlusTag& second = rt_plus.tags[1];
  // Block 2: toggle, running, content type 1 bits 5-3. Block 3: content type 1 bits 2-0,
  // start 1 (6 bits), length 1 less one (6 bits), content type 2 bit 5. Block 4: content type 2
  // bits 4-0, start 2 (6 bits), length 2 less one (5 bits).
  const unsigned low5 =
      (rt_plus.toggle ? 1U : 0U) << 4 | (rt_plus.running ? 1U : 0U) << 3 | (first.type >> 3 & 7U);
  // Lengths are stored less one, which lets six bits reach 64 and five bits reach 32. Length 0 is
  // stored like length 1, as subtracting from an unsigned 0 would wrap. The masks keep an
  // oversized value out of the neighbouring fields.
  const auto length1 = (first.length == 0 ? 0U : first.length - 1) & 0x3FU;
  const auto length2 = (second.length == 0 ? 0U : second.length - 1) & 0x1FU;
  // With type 4, start 10, length 6 and a second type below 32 this is 0x8000 | 0x500 | 0xA =
  // 0x850A.
  const auto block3 =
      static_cast<std::uint16_t>((first.type & 7U) << 13 | (first.start & 0x3FU) << 7 |
                                 length1 << 1 | (second.type >> 5 & 1U));
  const auto block4 = static_cast<std::uint16_t>((second.type & 0x1FU) << 11 |
                                                 (second.start & 0x3FU) << 5 | length2);
  return {{header.pi, Block2(header, group_code >> 1, false, low5), block3, block4}};
}

RtPlusGroup DecodeRtPlus(const Group& group) {
  const unsigned b2 = group.blocks[1];
  const unsigned b3 = group.blocks[2];
  const unsigned b4 = group.blocks[3];
  RtPlusGroup r;
  r.toggle = (b2 >> 4 & 1U) != 0;
  r.running = (b2 >> 3 & 1U) != 0;
  // Reverses the example: 0x850A gives type 4 when the low bits of block 2 are 0, then start 10
  // and length 5 + 1 = 6.
  r.tags[0] = {(b2 & 7U) << 3 | b3 >> 13, b3 >> 7 & 0x3FU, (b3 >> 1 & 0x3FU) + 1};
  r.tags[1] = {(b3 & 1U) << 5 | b4 >> 11, b4 >> 5 & 0x3FU, (b4 & 0x1FU) + 1};
  return r;
}

}  // namespace rds
