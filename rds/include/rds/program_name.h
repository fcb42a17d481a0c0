// The program name under which a sequence file is stored in a slot.
#ifndef RDS_PROGRAM_NAME_H
#define RDS_PROGRAM_NAME_H

#include <cstddef>
#include <string>
#include <string_view>

namespace rds {

// A slot's name holds at most this many characters.
inline constexpr std::size_t kMaxProgramName = 8;

// The program name for the file at `path`, from the file name after the last '/':
// - with an extension (the last dot followed by at least one character): the characters before
//   that dot, at most 8 ("Verkehr.rds" gives "Verkehr", "a.b.rds" gives "a.b");
// - without a dot: every character but the last, at most 8 ("README" gives "READM");
// - ending in a dot: the empty name.
// Characters are bytes: pass the name in the single-byte code that goes to the generator.
std::string ProgramNameFromPath(std::string_view path);

}  // namespace rds

#endif  // RDS_PROGRAM_NAME_H
