// What a test sequence should carry, in RDS terms, and how one pass of it is laid out.
#ifndef RDS_SEQUENCE_DESCRIPTION_H
#define RDS_SEQUENCE_DESCRIPTION_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rds/clock_time.h"
#include "rds/group.h"
#include "rds/group_encoders.h"
#include "rds/open_data.h"
#include "rds/rt_plus.h"
#include "rds/tmc.h"

namespace rds {

struct OtherNetworkDescription {
  std::uint16_t pi = 0;
  std::string ps = std::string(8, ' ');  // 8 RDS codes
  std::vector<std::uint8_t> af;          // AF codes, at most 25
  bool tp = false;
  bool ta = false;
  std::uint8_t pty = 0;
  // Frequencies of the tuned network (AF codes) and the other network's frequencies mapped to
  // each, in the order given: the first to fourth for one tuned frequency go in variants 5 to 8.
  std::vector<std::array<std::uint8_t, 2>> mapped;
  std::optional<Linkage> linkage;
  std::optional<ProgrammeItem> pin;
  bool ta_switch = false;  // 14B groups with TP and TA as above, kEonSwitchGroups a pass
};

// RadioText Plus tags on the radiotext, two to a group.
struct RtPlusDescription {
  unsigned group_code = GroupCode(11, false);
  bool running = true;
  bool toggle = false;
  std::vector<RtPlusTag> tags;
};

// Enhanced RadioText: UTF-8 bytes, at most 128.
struct ErtDescription {
  unsigned group_code = GroupCode(12, false);
  std::string text;
  bool right_to_left = false;
};

struct TmcDescription {
  TmcSystem system;
  std::vector<TmcMessage> messages;
};

// How many times each kind of group goes into one pass. ps counts whole PS cycles (four 0A
// groups, more when the AF list needs more blocks) and is at least 1; the others count their
// whole set of groups and may be 0 to leave that kind out.
struct Schedule {
  int ps = 1;
  int rt = 1;
  int ptyn = 1;
  int ecc = 1;
  int eon = 1;
  int ct = 1;
  int oda = 1;  // rounds of 3A announcements, at least 1 (more when the pass is long)
  int rtplus = 1;
  int ert = 1;
  int long_ps = 1;
  int tmc = 1;
};

struct SequenceDescription {
  std::uint16_t pi = 0;
  std::uint8_t pty = 0;
  bool tp = false;
  bool ta = false;
  bool music = true;
  unsigned di = 0;                       // DecoderIdentification bits
  std::string ps = std::string(8, ' ');  // 8 RDS codes
  std::optional<std::string> rt;         // RDS codes, at most 64
  std::vector<std::uint8_t> af;          // AF codes, at most 25
  std::optional<ClockTime> ct;
  std::optional<std::string> ptyn;  // 8 RDS codes
  std::optional<std::uint8_t> ecc;
  std::vector<OtherNetworkDescription> eon;
  std::optional<ProgrammeItem> pin;  // in 1A
  std::vector<OdaAnnouncement> oda;  // applications announced as given, beside the ones below
  std::optional<RtPlusDescription> rt_plus;
  std::optional<ErtDescription> ert;
  std::optional<std::string> long_ps;  // UTF-8 bytes, at most 32
  std::optional<TmcDescription> tmc;
  Schedule schedule;
  // The radiotext's A/B flag, and what fills its last segment after the carriage return.
  bool rt_ab = false;
  char rt_filler = ' ';
};

// An application announced in 3A is announced at least this often: one round of every
// announcement for each started ten seconds of the pass, at 11.4 groups a second.
inline constexpr std::size_t kGroupsPerAnnouncement = 114;

// One pass of the sequence. The 0A groups (PS segments 0 to 3 with the AF list by method A) are
// spread evenly over the pass, each followed by its share of the other groups, which come in
// this order: radiotext (2A), RT+ tags, PTYN (10A), ECC and programme item number (1A), other
// networks (14A), clock (4A), long PS (15A), eRT, TMC messages (8A, each sent twice in a row).
// The 3A announcements of the open data applications are spread among these in rounds. A
// receiver thus has the whole PS and the whole AF list after one pass.
std::vector<Group> BuildPass(const SequenceDescription& description);

}  // namespace rds

#endif  // RDS_SEQUENCE_DESCRIPTION_H
