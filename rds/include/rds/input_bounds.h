// How much the tool reads of one input, in one place. A group file (and its hex text) may be as
// long as one upload takes and is read piece by piece; a description or a saved status is read
// whole and parsed in memory, and no real one comes near its bound.
#ifndef RDS_INPUT_BOUNDS_H
#define RDS_INPUT_BOUNDS_H

#include <cstdint>

#include "rds/group_sequence.h"
#include "rds/sequence_length.h"

namespace rds {

// Group files (upload, seq show, seq convert) and hex text (seq convert): 2 147 483 637 bytes.
inline constexpr std::uint64_t kMaxSequenceInputBytes =
    static_cast<std::uint64_t>(kMaxUploadGroups) * kGroupBytes;

// Descriptions (seq build) and saved status files (state apply): 1 MiB.
inline constexpr std::uint64_t kMaxTextInputBytes = std::uint64_t{1} << 20U;

}  // namespace rds

#endif  // RDS_INPUT_BOUNDS_H
