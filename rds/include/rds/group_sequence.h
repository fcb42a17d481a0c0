// A group sequence is a headerless run of complete RDS groups, each already carrying its check
// words, in the order in which they go on air.
#ifndef RDS_GROUP_SEQUENCE_H
#define RDS_GROUP_SEQUENCE_H

#include <cstddef>

namespace rds {

// One group: four 26-bit blocks (16-bit information word and 10-bit check word each), 104 bits.
inline constexpr std::size_t kGroupBytes = 13;

}  // namespace rds

#endif  // RDS_GROUP_SEQUENCE_H
