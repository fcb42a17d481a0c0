// The program slot directory as JSON and as a readable table.
#ifndef CLI_SLOT_TABLE_H
#define CLI_SLOT_TABLE_H

#include <nlohmann/json.hpp>
#include <ostream>
#include <vector>

#include "language.h"
#include "rds_kt47200m.h"

namespace cli {

// The entries of a directory table, up to the record whose slot is 0.
std::vector<sKT_ProgSlot> DirectoryEntries(const sKT_ProgSlot* table);

// An array of {"slot", "name", "groups", "bytes", "times", "next", "seconds", "endless"};
// names decoded from Windows-1252, seconds to the millisecond.
nlohmann::ordered_json SlotsToJson(const std::vector<sKT_ProgSlot>& slots);

// A header and one row per slot; "endless" for times 0, the time of one pass in brackets.
void PrintSlots(std::ostream& out, const std::vector<sKT_ProgSlot>& slots, Language language);

}  // namespace cli

#endif  // CLI_SLOT_TABLE_H
