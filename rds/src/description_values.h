// Reading the values of a description: integers, codes, texts and frequencies, each checked
// against its range, with the first fault thrown as a DescriptionError that names the key.
// Shared by the readers of description_file.cpp and description_applications.cpp.
#ifndef RDS_SRC_DESCRIPTION_VALUES_H
#define RDS_SRC_DESCRIPTION_VALUES_H

#include <toml++/toml.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rds/description_file.h"

namespace rds::description {

using Argument = FaultArgument;

// Thrown by the readers to carry the first fault out of the nested readers; caught by
// ParseDescription.
struct ValueFault {
  std::string key;
  DescriptionFault id;
  std::vector<Argument> arguments;
};

[[noreturn]] void Fail(const std::string& key, DescriptionFault id,
                       std::vector<Argument> arguments = {});
Argument Quoted(std::string_view text);

// The value as the user wrote it, for messages.
Argument ValueText(const toml::node& node);

std::int64_t ReadInteger(const toml::node& node, const std::string& key, std::int64_t low,
                         std::int64_t high);
bool ReadBool(const toml::node& node, const std::string& key);

// A code given as hexadecimal digits in a string ("D3C2", also "0xD3C2") or as an integer.
std::int64_t ReadCode(const toml::node& node, const std::string& key, int digits,
                      const char* example);

// RDS codes of a text of at most `limit` characters.
std::string ReadText(const toml::node& node, const std::string& key, std::size_t limit);

// A string; any other value is a fault.
const std::string& ReadString(const toml::node& node, const std::string& key);

// The AF code of one frequency in MHz, 87.6 to 107.9 on the 100 kHz raster.
std::uint8_t ReadFrequency(const toml::node& item, const std::string& key);

// A list of at most 25 different frequencies in MHz as AF codes.
std::vector<std::uint8_t> ReadAf(const toml::node& node, const std::string& key);

const toml::table& AsTable(const toml::node& node, const std::string& key);

// "eon[1].ps": a key inside a table.
std::string KeyPath(const std::string& prefix, std::string_view key);

}  // namespace rds::description

#endif  // RDS_SRC_DESCRIPTION_VALUES_H
