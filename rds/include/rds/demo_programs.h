// The two built-in demonstration programs, ready to upload as they are.
#ifndef RDS_DEMO_PROGRAMS_H
#define RDS_DEMO_PROGRAMS_H

#include <cstddef>

#include "rds/group_sequence.h"

namespace rds {

struct DemoProgram {
  const char* name;           // program name for the slot, "Demo 1" or "Demo 2"
  const unsigned char* data;  // groups * kGroupBytes bytes, check words included
  int groups;

  [[nodiscard]] std::size_t Bytes() const { return static_cast<std::size_t>(groups) * kGroupBytes; }
};

// Demo number 1 gives "Demo 1"; any other number gives "Demo 2".
const DemoProgram& DemoProgramFor(int demo);

}  // namespace rds

#endif  // RDS_DEMO_PROGRAMS_H
