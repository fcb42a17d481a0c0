// The generator's status as JSON and as readable text, and back from JSON.
#ifndef CLI_STATE_JSON_H
#define CLI_STATE_JSON_H

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>

#include "language.h"
#include "rds_kt47200m.h"

namespace cli {

// {"prog", "freq_a", "freq_b", "carrier", and the nine switches}; null for unknown values,
// frequencies rounded to 0.1 MHz, carrier "A" or "B", switches true or false.
nlohmann::ordered_json StateToJson(const sKT_state& state);

// `mhz` to one decimal as the library writes it on the line (std::to_chars' rounding of the
// exact value: 98.55 goes out as 98.5).
double OneDecimal(double mhz);

// A record with every field unknown (-1; -1.0 for frequencies).
sKT_state UnsetState();

// A value of StateToJson as the readable status shows it: "unknown" for null, "on" or "off",
// the text of a string, the number.
std::string ValueText(const nlohmann::ordered_json& value, Language language);

// One "name value" line per field, the names as in the JSON, values in `language`.
void PrintState(std::ostream& out, const sKT_state& state, Language language);

struct StateFromJsonResult {
  bool ok = false;
  std::string error;  // what is wrong, when not ok
  // Missing and null fields are unknown (-1; -1.0 for frequencies), which leaves them
  // alone when the record is applied.
  sKT_state state{};
};

// Reads the shape StateToJson writes. Unknown keys are refused (a misspelt name would
// otherwise be dropped silently), as are values of the wrong type and values the generator
// cannot take (frequencies outside 87.5 to 108.0 MHz, slots above 63). The error, in
// `language`, names the field as ShownInput shows input.
StateFromJsonResult StateFromJson(const nlohmann::json& json, Language language);

// The same from the text of a status file, which must be one JSON object and nothing else:
// no bytes after it (not even behind a NUL byte) and no field twice.
StateFromJsonResult StateFromText(std::string_view text, Language language);

}  // namespace cli

#endif  // CLI_STATE_JSON_H
