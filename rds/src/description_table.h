// Reading a description from a TOML table already parsed, for readers that put tables
// together before they are read as a description (the phases of a scenario).
#ifndef RDS_SRC_DESCRIPTION_TABLE_H
#define RDS_SRC_DESCRIPTION_TABLE_H

#include <toml++/toml.h>

#include <string_view>

#include "rds/description_file.h"

namespace rds {

// Parses TOML text after checking how deeply it nests, as ParseDescription does. False with
// `error` set (kTooDeep or kSyntax) when it cannot be parsed.
bool ParseTomlText(std::string_view toml_text, std::string_view source_name, toml::table& root,
                   DescriptionError& error);

// Reads `root` as ParseDescription reads a whole file. The key of a fault gets `key_prefix`
// before it ("phase[2]." gives "phase[2].rt").
DescriptionResult ReadDescriptionTable(const toml::table& root, std::string_view key_prefix);

}  // namespace rds

#endif  // RDS_SRC_DESCRIPTION_TABLE_H
