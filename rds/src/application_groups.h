// The groups of the open data applications, long PS and TMC for one pass (pass_builder.cpp).
#ifndef RDS_SRC_APPLICATION_GROUPS_H
#define RDS_SRC_APPLICATION_GROUPS_H

#include <vector>

#include "rds/group.h"
#include "rds/group_encoders.h"
#include "rds/sequence_description.h"

namespace rds {

// One round of 3A groups: the [[oda]] entries as given, then RT+, eRT and the two variants of
// the TMC system information.
std::vector<Group> AnnouncementRound(const SequenceDescription& d, const GroupHeader& header);

// RT+ groups, two tags each, schedule.rtplus times.
void AddRtPlusGroups(const SequenceDescription& d, const GroupHeader& header,
                     std::vector<Group>& out);
// 15A, eRT and 8A groups, each as often as the schedule says.
void AddTextAndTrafficGroups(const SequenceDescription& d, const GroupHeader& header,
                             std::vector<Group>& out);

}  // namespace rds

#endif  // RDS_SRC_APPLICATION_GROUPS_H
