// Reading a description from a TOML table already parsed, for readers that put tables
// together before they are read as a description (the phases of a scenario).
#ifndef RDS_SRC_DESCRIPTION_TABLE_H
#define RDS_SRC_DESCRIPTION_TABLE_H

#include <toml++/toml.h>

#include <string>
#include <string_view>

#include "rds/description_file.h"

namespace rds {

// Parses TOML text after checking how deeply it nests. False with `error` set to
// "<source_name>:<line>...: what is wrong" when it cannot be parsed.
bool ParseTomlText(std::string_view toml_text, std::string_view source_name, SeqLanguage language,
                   toml::table& root, std::string& error);

// Reads `root` as ParseDescription reads a whole file. The key named in an error gets
// `key_prefix` before it ("phase[2]." gives "phase[2].rt: ..."), after "<source_name>: ".
DescriptionResult ReadDescriptionTable(const toml::table& root, std::string_view source_name,
                                       std::string_view key_prefix, SeqLanguage language);

}  // namespace rds

#endif  // RDS_SRC_DESCRIPTION_TABLE_H
