// Whether a file length can be uploaded as a group sequence, and how long the upload takes.
#ifndef RDS_SEQUENCE_LENGTH_H
#define RDS_SEQUENCE_LENGTH_H

#include <climits>
#include <cstdint>

#include "rds/group_sequence.h"

namespace rds {

enum class LengthVerdict {
  kOk,              // whole groups, and few enough to announce to the generator
  kNotWholeGroups,  // the length is not a multiple of 13
  kTooLarge,        // more groups than one upload takes (kMaxUploadGroups)
};

// The most groups one upload takes: the library refuses an upload whose length in bytes
// (groups x 13) does not fit an int.
inline constexpr int kMaxUploadGroups = INT_MAX / static_cast<int>(kGroupBytes);

// Above this many seconds the user is asked before an upload starts.
inline constexpr int kAskAboveSeconds = 3;

struct SequenceLength {
  LengthVerdict verdict = LengthVerdict::kNotWholeGroups;
  int groups = 0;   // length / 13; 0 unless the verdict is kOk
  int seconds = 0;  // upload time estimate, remainder dropped; 0 unless the verdict is kOk

  // Whether to ask before uploading, and the number of seconds that question names.
  [[nodiscard]] bool AskFirst() const { return seconds > kAskAboveSeconds; }
  [[nodiscard]] int SecondsShown() const { return seconds + 1; }
};

// Checks a sequence length in bytes and estimates its upload time: every byte goes over the
// 9600-baud line as two hexadecimal characters of ten bits each.
SequenceLength CheckSequenceLength(std::uint64_t length);

}  // namespace rds

#endif  // RDS_SEQUENCE_LENGTH_H
