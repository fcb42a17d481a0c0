// Checks of option values as the parser meets them: a wrong value is a usage error (exit code
// 2) before anything is sent, and its message names the field, what was given and the range,
// in the user's language. The parser puts the field's name in front.
#ifndef CLI_OPTION_CHECKS_H
#define CLI_OPTION_CHECKS_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "language.h"

namespace CLI {
class Validator;
}

namespace cli {

// The carrier frequencies the generator takes, in tenths of a MHz.
inline constexpr int kLowestFrequencyTenths = 875;
inline constexpr int kHighestFrequencyTenths = 1080;

// Whole numbers from `low` to `high`.
CLI::Validator WholeNumberCheck(Language language, int low, int high);
// Decimal numbers from `low` to `high`, such as seconds.
CLI::Validator NumberCheck(Language language, double low, double high);
// A frequency in MHz with at most one decimal, 87.5 to 108.0.
CLI::Validator FrequencyCheck(Language language);
// A slot number from 1 to 63, or "off" when `off_allowed`.
CLI::Validator SlotCheck(Language language, bool off_allowed);
// One of `values`, written exactly so.
CLI::Validator OneOfCheck(Language language, std::vector<std::string> values);
// A program name the generator can store: characters of Windows-1252 only.
CLI::Validator StorableNameCheck(Language language);

// The value of a decimal number written with digits, an optional sign and at most one point
// (no exponent, no spaces); nothing for anything else.
std::optional<double> ParseDecimal(std::string_view text);
// The tenths of a number with at most one decimal other than trailing zeros (98.5, 98.50, 98);
// nothing for more decimals (98.55), for more than six digits before the point or for anything
// that is not such a number.
std::optional<long long> ParseTenths(std::string_view text);

}  // namespace cli

#endif  // CLI_OPTION_CHECKS_H
