/*
 * Converts open-data group codes to names such as "11A" and back, tells which groups may carry
 * open data, and builds the 3A announcement.
 */
#include "rds/open_data.h"

#include <cctype>

namespace rds {

std::string GroupCodeName(unsigned code) {
  if (code == kOdaNoGroup) {
    return "none";
  }
  if (code == kOdaGroupFault) {
    return "fault";
  }
  // The lowest bit is the version and the bits above it the type: 22 gives "11A", 23 gives "11B".
  return std::to_string(code >> 1 & 0xFU) + ((code & 1U) != 0 ? "B" : "A");
}

std::optional<unsigned> GroupCodeFromName(std::string_view name) {
  if (name == "none") {
    return kOdaNoGroup;
  }
  if (name == "fault") {
    return kOdaGroupFault;
  }
  if (name.size() < 2 || name.size() > 3) {
    return std::nullopt;
  }
  unsigned type = 0;
  for (const char c : name.substr(0, name.size() - 1)) {
    if (std::isdigit(static_cast<unsigned char>(c)) == 0) {
      return std::nullopt;
    }
    type = type * 10 + static_cast<unsigned>(c - '0');
  }
  const char version = name.back();
  // "05A" is refused although "0A" is accepted, so a type has a single spelling. At most two
  // digits get here, so `type` cannot overflow.
  if (type > 15 || (name.size() == 3 && name[0] == '0')) {
    return std::nullopt;
  }
  if (version == 'A' || version == 'a') {
    return GroupCode(type, false);
  }
  if (version == 'B' || version == 'b') {
    return GroupCode(type, true);
  }
  return std::nullopt;
}

bool GroupCodeCarriesOda(unsigned code) {
  if (code == kOdaNoGroup) {
    return true;
  }
  const unsigned type = code >> 1;
  // Version A leaves types 5 to 9 and 11 to 13 to open data; version B adds 3 and 4.
  if ((code & 1U) == 0) {
    return (type >= 5 && type <= 9) || (type >= 11 && type <= 13);
  }
  return type >= 3 && type <= 13 && type != 10;
}

Group Encode3A(const GroupHeader& header, const OdaAnnouncement& announcement) {
  return {{header.pi, Block2(header, 3, false, announcement.group_code), announcement.message,
           announcement.aid}};
}

std::string_view ApplicationName(std::uint16_t aid) {
  switch (aid) {
    case kAidRtPlus:
      return "RadioText Plus";
    case kAidErt:
      return "enhanced RadioText";
    case kAidTmc:
      return "TMC";
    default:
      return "";
  }
}

}  // namespace rds
