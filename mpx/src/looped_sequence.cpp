/*
 * Cuts a byte sequence to whole groups once, then hands them out in turn through an offset that
 * wraps to the start.
 */
#include <algorithm>
#include <utility>

#include "mpx/group_source.h"

namespace mpx {

LoopedSequence::LoopedSequence(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {
  // 30 bytes become 26, two groups of 13.
  bytes_.resize(bytes_.size() - bytes_.size() % rds::kGroupBytes);
}

std::optional<rds::GroupBytes> LoopedSequence::NextGroup() {
  if (bytes_.empty()) {
    return std::nullopt;
  }
  rds::GroupBytes group{};
  const auto from = bytes_.begin() + static_cast<std::ptrdiff_t>(next_);
  std::copy(from, from + rds::kGroupBytes, group.begin());
  next_ = (next_ + rds::kGroupBytes) % bytes_.size();
  return group;
}

}  // namespace mpx
