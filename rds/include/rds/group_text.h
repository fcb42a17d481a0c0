// Group and summary texts for people: what `seq show` prints.
#ifndef RDS_GROUP_TEXT_H
#define RDS_GROUP_TEXT_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "rds/group_decoder.h"
#include "rds/station_summary.h"

namespace rds {

// "0A", "14B".
std::string GroupTypeName(unsigned type, bool version_b);

// One AF code as people read it: "88.0", "#7" (seven frequencies follow), "filler", "no AF",
// "LF/MF", or the number of a code that means nothing in the VHF list.
std::string AfCodeText(std::uint8_t code);

// What the group carries, e.g. `PS[0]="ZU" TA=0 MS=music d3=0 AF=#7,88.0`.
std::string GroupCarries(const DecodedGroup& group);

// One line a group: index (from 0), PI, type, TP, PTY, what it carries and, when check words
// fail, which blocks.
std::string GroupLine(std::size_t index, const DecodedGroup& group);

// The summary lines after the group lines.
std::string SummaryText(const StationSummary& summary);

}  // namespace rds

#endif  // RDS_GROUP_TEXT_H
