// The parts of `seq show --json`'s summary for the programme item number, the open data
// applications (RT+, eRT, TMC), long PS and the other networks' mapped frequencies, linkage
// and PIN.
#ifndef CLI_SEQ_APPLICATION_JSON_H
#define CLI_SEQ_APPLICATION_JSON_H

#include <nlohmann/json.hpp>

#include "rds/station_summary.h"

namespace cli {

// Adds the keys "pin", "oda", "rtplus", "ert", "long_ps" and "tmc" to `summary_json`, and
// "mapped", "linkage", "pin" and "switched" to each entry of its "eon" list, which must list the
// other networks in the order of `summary.other_networks`.
void AddApplicationsJson(nlohmann::json& summary_json, const rds::StationSummary& summary);

}  // namespace cli

#endif  // CLI_SEQ_APPLICATION_JSON_H
