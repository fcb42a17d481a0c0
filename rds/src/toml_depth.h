// How deeply a TOML text nests its keys, tables and arrays, found without parsing it. The
// parser builds (and later destroys) one level of tables per part of a dotted key or table
// header by recursion, so a text with tens of thousands of parts would overflow the stack;
// such a text is refused before it reaches the parser.
#ifndef RDS_SRC_TOML_DEPTH_H
#define RDS_SRC_TOML_DEPTH_H

#include <cstddef>
#include <optional>
#include <string_view>

namespace rds {

// The deepest nesting a description may have: far beyond what one needs ("eon[2].ps" is
// three levels), far below what the parser's recursion can take.
inline constexpr std::size_t kMaxTomlDepth = 32;

// The number of the first line (counted from 1) on which a key, table header, array or inline
// table lies more than `limit` levels deep: the parts of the table header above it, the
// arrays and inline tables around it and the parts of its own dotted key added up. Nothing
// when every line stays within `limit`. The text need not be valid TOML: whatever the parser
// would take is measured as it would nest it.
std::optional<std::size_t> FirstOverDeepLine(std::string_view text,
                                             std::size_t limit = kMaxTomlDepth);

}  // namespace rds

#endif  // RDS_SRC_TOML_DEPTH_H
