// Where the renderer takes the RDS groups it sends: one group each 104 bits.
#ifndef MPX_GROUP_SOURCE_H
#define MPX_GROUP_SOURCE_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "rds/group.h"

namespace mpx {

class GroupSource {
 public:
  GroupSource() = default;
  virtual ~GroupSource() = default;
  GroupSource(const GroupSource&) = delete;
  GroupSource& operator=(const GroupSource&) = delete;
  GroupSource(GroupSource&&) = delete;
  GroupSource& operator=(GroupSource&&) = delete;

  // The 13 bytes of the group that goes on air next, check words included; nothing while
  // no program is on air (the subcarrier is silent for one group's time).
  virtual std::optional<rds::GroupBytes> NextGroup() = 0;
};

// A sequence of whole groups sent over and over; an empty one sends nothing.
class LoopedSequence final : public GroupSource {
 public:
  // `bytes` holds whole groups; a trailing part group is left out.
  explicit LoopedSequence(std::vector<std::uint8_t> bytes);
  std::optional<rds::GroupBytes> NextGroup() override;

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t next_ = 0;
};

}  // namespace mpx

#endif  // MPX_GROUP_SOURCE_H
