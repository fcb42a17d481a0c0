// What `seq show` prints of the open data applications, long PS, TMC, the programme item
// number and the other networks' mapped frequencies and linkage (beside group_text.h).
#ifndef RDS_APPLICATION_TEXT_H
#define RDS_APPLICATION_TEXT_H

#include <string>

#include "rds/group_decoder.h"
#include "rds/group_encoders.h"
#include "rds/station_summary.h"
#include "rds/tmc.h"

namespace rds {

// What a group of kind kOdaAnnouncement, kTmc, kLongPs, kRtPlus or kEnhancedRadiotext carries,
// e.g. `ODA AID=4BD7 (RadioText Plus) group=11A message=0000`; "" for the other kinds.
std::string ApplicationCarries(const DecodedGroup& group);

// "12th 15:30": the day of the month and the time of a programme item.
std::string ProgrammeItemText(const ProgrammeItem& item);

// "event 101 at location 12345, extent 2, negative, duration 1, diversion, labels 9=1477".
std::string TmcMessageText(const TmcMessage& message);

// The text an RT+ tag marks in the radiotext received so far, in UTF-8.
std::string RtPlusTagText(const StationSummary& summary, const RtPlusTag& tag);

// The eRT received so far, in UTF-8 up to its carriage return: its bytes as they are, or, when
// its 3A group's message bits say UCS-2 (bit 0 clear), two bytes a character, high byte first.
// Characters that did not arrive read as blanks.
std::string ErtText(const StationSummary& summary);

// The summary lines of the programme item number, the applications, long PS, eRT and TMC,
// each only when something of it arrived.
std::string ApplicationSummaryText(const StationSummary& summary);

// What an other network's line adds: mapped frequencies, linkage, PIN; "" when none came.
std::string OtherNetworkExtraText(const OtherNetwork& on);

}  // namespace rds

#endif  // RDS_APPLICATION_TEXT_H
