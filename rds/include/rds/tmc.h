// Traffic message channel, ALERT-C (EN ISO 14819-1), in 8A groups (IEC 62106 / EN 50067,
// clause 3.1.5, group type 8A), announced with AID CD46 in 3A groups whose message bits carry
// the system information.
#ifndef RDS_TMC_H
#define RDS_TMC_H

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "rds/group.h"
#include "rds/group_encoders.h"

namespace rds {

// What the 3A groups of TMC say, in two variants of their message bits: variant 0 the location
// table number, the AF indicator, the mode and the scope bits; variant 1 the gap parameter, the
// service identifier and, in enhanced mode, the timing parameters.
struct TmcSystem {
  unsigned ltn = 1;       // location table number, 6 bits
  bool afi = false;       // the service is on the same frequencies as the AF list says
  bool enhanced = false;  // mode M: 0 basic, 1 enhanced (time windows Ta, Tw, Td)
  unsigned scope = 0;     // bits of TmcScope
  unsigned gap = 0;       // code 0 to 3: 3, 5, 8 or 11 groups
  unsigned sid = 0;       // service identifier, 6 bits
  unsigned ta = 0;        // enhanced mode only, each 0 to 3
  unsigned tw = 0;
  unsigned td = 0;

  friend bool operator==(const TmcSystem&, const TmcSystem&) = default;
};

enum TmcScope : unsigned {
  kTmcUrban = 1U << 0,
  kTmcRegional = 1U << 1,
  kTmcNational = 1U << 2,
  kTmcInternational = 1U << 3,
};

// Groups the gap codes 0 to 3 stand for.
inline constexpr std::array<unsigned, 4> kTmcGapGroups{3, 5, 8, 11};

// The 3A message bits of variant 0 or 1.
std::uint16_t TmcSystemMessage(const TmcSystem& system, unsigned variant);
// Takes in the message bits of a 3A group of TMC, whichever variant it is.
void TakeTmcSystemMessage(TmcSystem& system, std::uint16_t message);

// A label of a multi-group message's optional content: 4 bits of label, then its value in as
// many bits as the label has (kTmcLabelBits). Label 0 is the duration, label 1 a control code
// (5 sets the diversion bit), 9 an additional event, 15 is reserved.
struct TmcLabel {
  unsigned label = 0;
  unsigned value = 0;

  friend bool operator==(const TmcLabel&, const TmcLabel&) = default;
};
inline constexpr std::array<unsigned, 16> kTmcLabelBits{3, 3,  5,  5,  5,  8,  8, 8,
                                                        8, 11, 16, 16, 16, 16, 0, 0};
inline constexpr unsigned kTmcDurationLabel = 0;
inline constexpr unsigned kTmcControlLabel = 1;
inline constexpr unsigned kTmcSetDiversion = 5;  // control code that sets the diversion bit
inline constexpr unsigned kTmcReservedLabel = 15;
// Four continuation groups of 28 bits each: a message has at most five groups.
inline constexpr unsigned kTmcMaxContinuations = 4;
inline constexpr unsigned kTmcBitsPerContinuation = 28;

// A user message. One without optional content fits a single group; one with content goes in
// a first group and one to four continuation groups, its duration and diversion then as labels.
struct TmcMessage {
  unsigned event = 1;      // 11 bits
  unsigned location = 0;   // 16 bits
  unsigned extent = 0;     // 0 to 7
  bool negative = false;   // direction of the queue's growth
  unsigned duration = 0;   // duration and persistence, 0 to 7
  bool diversion = false;  // diversion advised
  std::vector<TmcLabel> content;

  friend bool operator==(const TmcMessage&, const TmcMessage&) = default;
};

// Bits the optional content takes, labels included, when the message is coded: the content,
// with the duration and diversion as labels in front when there is content at all.
unsigned TmcContentBits(const TmcMessage& message);

// The 8A groups of one message. `continuity` (1 to 6) tells the groups of a multi-group message
// from those of another; it is ignored for a single group.
std::vector<Group> EncodeTmcMessage(const GroupHeader& header, const TmcMessage& message,
                                    unsigned continuity);

// What an 8A group says, field by field.
struct TmcGroup {
  bool tuning = false;     // T: tuning information (variant in `low3` and bit 3)
  bool single = false;     // F: a single-group message
  unsigned low3 = 0;       // duration (single) or continuity index (multi-group)
  bool first = false;      // multi-group: the first group
  bool second = false;     // multi-group continuation: the second group
  unsigned remaining = 0;  // multi-group continuation: groups still to follow (GSI)
  std::uint32_t free = 0;  // multi-group continuation: 28 bits of content
  bool diversion = false;  // single group
  bool negative = false;   // single and first group
  unsigned extent = 0;
  unsigned event = 0;
  std::uint16_t location = 0;
  std::uint16_t block3 = 0;  // tuning information: blocks 3 and 4 as they came
  std::uint16_t block4 = 0;
};
TmcGroup DecodeTmcGroup(const Group& group);

// Gathers the messages of 8A groups: single groups as they come, multi-group messages once
// all their groups have arrived in order. A message repeated is kept once.
class TmcCollector {
 public:
  void Add(const TmcGroup& group);
  [[nodiscard]] const std::vector<TmcMessage>& Messages() const { return messages_; }

 private:
  struct Partial {
    TmcMessage message;
    std::vector<bool> bits;
    int expected = -1;  // GSI the next continuation must carry; -1 before the second group
  };
  void Keep(const TmcMessage& message);

  std::map<unsigned, Partial> partial_;  // by continuity index
  std::vector<TmcMessage> messages_;
};

}  // namespace rds

#endif  // RDS_TMC_H
