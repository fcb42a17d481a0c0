// Programme type codes and their names as RDS uses them in Europe (IEC 62106 / EN 50067,
// annex F).
#ifndef RDS_PROGRAMME_TYPE_H
#define RDS_PROGRAMME_TYPE_H

#include <string_view>

namespace rds {

inline constexpr int kMaxPty = 31;

// The name of a programme type 0 to 31, "" for any other number.
std::string_view PtyName(int pty);

}  // namespace rds

#endif  // RDS_PROGRAMME_TYPE_H
