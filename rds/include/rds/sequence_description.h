// What a test sequence should carry, in RDS terms, and how one pass of it is laid out.
#ifndef RDS_SEQUENCE_DESCRIPTION_H
#define RDS_SEQUENCE_DESCRIPTION_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rds/clock_time.h"
#include "rds/group.h"

namespace rds {

struct OtherNetworkDescription {
  std::uint16_t pi = 0;
  std::string ps = std::string(8, ' ');  // 8 RDS codes
  std::vector<std::uint8_t> af;          // AF codes, at most 25
  bool tp = false;
  bool ta = false;
  std::uint8_t pty = 0;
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
  Schedule schedule;
  // The radiotext's A/B flag, and what fills its last segment after the carriage return.
  bool rt_ab = false;
  char rt_filler = ' ';
};

// One pass of the sequence. The 0A groups (PS segments 0 to 3 with the AF list by method A) are
// spread evenly over the pass, each followed by its share of the other groups, which come in
// this order: radiotext (2A), PTYN (10A), ECC (1A), other networks (14A), clock (4A). A receiver
// thus has the whole PS and the whole AF list after one pass.
std::vector<Group> BuildPass(const SequenceDescription& description);

}  // namespace rds

#endif  // RDS_SEQUENCE_DESCRIPTION_H
