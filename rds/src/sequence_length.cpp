#include "rds/sequence_length.h"

namespace rds {
namespace {

constexpr std::uint64_t kBaud = 9600;
constexpr std::uint64_t kLineBitsPerByte = 20;  // two characters of 10 bits (start, 8, stop)

}  // namespace

SequenceLength CheckSequenceLength(std::uint64_t length) {
  SequenceLength result;
  if (length % kGroupBytes != 0) {
    result.verdict = LengthVerdict::kNotWholeGroups;
    return result;
  }
  const std::uint64_t groups = length / kGroupBytes;
  if (groups > static_cast<std::uint64_t>(kMaxUploadGroups)) {
    result.verdict = LengthVerdict::kTooLarge;
    return result;
  }
  // length fits an int here, so length * 20 cannot overflow 64 bits and the seconds, below
  // 2^23, fit an int with room for the one added when they are shown.
  result.verdict = LengthVerdict::kOk;
  result.groups = static_cast<int>(groups);
  result.seconds = static_cast<int>(length * kLineBitsPerByte / kBaud);
  return result;
}

}  // namespace rds
