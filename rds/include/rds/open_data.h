// Open data applications (IEC 62106 / EN 50067, clause 3.1.5, group type 3A): a 3A group
// announces an application by its identification (AID), names the group type that carries the
// application's data and holds 16 message bits of the application's own.
#ifndef RDS_OPEN_DATA_H
#define RDS_OPEN_DATA_H

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rds/group.h"
#include "rds/group_encoders.h"

namespace rds {

// Applications that the descriptions know by name.
inline constexpr std::uint16_t kAidRtPlus = 0x4BD7;  // RadioText Plus
inline constexpr std::uint16_t kAidErt = 0x6552;     // enhanced RadioText
inline constexpr std::uint16_t kAidTmc = 0xCD46;     // traffic message channel, ALERT-C

// The application group type code of block 2: the group type in bits 4 to 1, the version in
// bit 0. 00000 says that the application sends no groups of its own, 11111 a temporary fault.
inline constexpr unsigned kOdaNoGroup = 0;
inline constexpr unsigned kOdaGroupFault = 31;

inline constexpr unsigned GroupCode(unsigned type, bool version_b) {
  return (type & 0xFU) << 1 | (version_b ? 1U : 0U);
}

// "11A" for code 22; "none" for 00000 and "fault" for 11111.
std::string GroupCodeName(unsigned code);

// The code of "11A", "8a", "none" or "fault"; nothing for anything else.
std::optional<unsigned> GroupCodeFromName(std::string_view name);

// Whether an application may send its data in groups of this code: the type A groups 5A, 6A,
// 7A, 8A, 9A, 11A, 12A, 13A and the type B groups 3B to 13B but for 10B, and "none".
bool GroupCodeCarriesOda(unsigned code);

struct OdaAnnouncement {
  unsigned group_code = kOdaNoGroup;
  std::uint16_t message = 0;
  std::uint16_t aid = 0;

  friend bool operator==(const OdaAnnouncement&, const OdaAnnouncement&) = default;
};

// 3A: block 2 ends with the application group type code, block 3 is the message, block 4 the
// AID.
Group Encode3A(const GroupHeader& header, const OdaAnnouncement& announcement);

// The name of an application, "" for one the descriptions do not know.
std::string_view ApplicationName(std::uint16_t aid);

// Which application each group type carries, as the 3A groups received so far say.
class OdaDirectory {
 public:
  void Learn(const OdaAnnouncement& announcement) {
    if (announcement.group_code != kOdaNoGroup && announcement.group_code != kOdaGroupFault) {
      aids_[announcement.group_code] = announcement.aid;
      known_[announcement.group_code] = true;
    }
  }
  // The AID of the application that groups of this type and version carry, if announced.
  [[nodiscard]] std::optional<std::uint16_t> AidFor(unsigned type, bool version_b) const {
    const unsigned code = GroupCode(type, version_b);
    return known_[code] ? std::optional<std::uint16_t>(aids_[code]) : std::nullopt;
  }

 private:
  std::array<std::uint16_t, 32> aids_{};
  std::array<bool, 32> known_{};
};

}  // namespace rds

#endif  // RDS_OPEN_DATA_H
