// Reading the description keys of the open data applications, long PS, the programme item
// number and the other networks' mapped frequencies and linkage (description_file.cpp reads
// the rest).
#ifndef RDS_SRC_DESCRIPTION_APPLICATIONS_H
#define RDS_SRC_DESCRIPTION_APPLICATIONS_H

#include <toml++/toml.h>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "rds/sequence_description.h"

namespace rds::description {

// The top-level keys read here, and those of an [[eon]] table, for the lists of known keys.
inline constexpr std::string_view kApplicationKeys = "pin, long_ps, oda, rtplus, ert, tmc";
inline constexpr std::string_view kOtherNetworkExtraKeys = "mapped, linkage, pin, ta_switch";

// Reads the top-level key `name` if it is one of kApplicationKeys; false if it is not.
bool ReadApplicationKey(std::string_view name, const toml::node& node, SequenceDescription& d);

// Reads the key `name` of an [[eon]] table (its path `key`) if it is one of
// kOtherNetworkExtraKeys; false if it is not.
bool ReadOtherNetworkExtra(std::string_view name, const toml::node& node, const std::string& key,
                           OtherNetworkDescription& on);

// The [tmc] table (description_tmc.cpp).
TmcDescription ReadTmc(const toml::node& node, const std::string& key);

// A text of valid UTF-8 without control characters, at most `limit` bytes.
std::string ReadUtf8Text(const toml::node& node, const std::string& key, std::size_t limit);

// One of `names`, given as a string; the position of the name in the list.
std::size_t ReadName(const toml::node& node, const std::string& key,
                     std::initializer_list<std::string_view> names);

// The checks across keys, once the whole description is read: RT+ tags need the radiotext and
// lie within it; no group type carries two applications.
void CheckApplications(const SequenceDescription& d);

}  // namespace rds::description

#endif  // RDS_SRC_DESCRIPTION_APPLICATIONS_H
