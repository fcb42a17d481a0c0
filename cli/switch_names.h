// The generator's nine signal switches by the names the tool and its JSON use.
#ifndef CLI_SWITCH_NAMES_H
#define CLI_SWITCH_NAMES_H

#include <array>
#include <string_view>

#include "rds_kt47200m.h"

namespace cli {

struct SwitchName {
  std::string_view name;    // command-line and JSON name
  enmKT_switches selector;  // what KT_SetSwitch takes
  int sKT_state::*field;    // where the status holds it
};

inline constexpr std::array<SwitchName, 9> kSwitchNames = {{
    {"sk", KT_SK, &sKT_state::sk},
    {"bk", KT_BK, &sKT_state::bk},
    {"dk", KT_DK, &sKT_state::dk},
    {"pilot", KT_PILOT, &sKT_state::pilot},
    {"stereo", KT_STEREO, &sKT_state::stereo},
    {"st1l", KT_ST1L, &sKT_state::st1l},
    {"st1r", KT_ST1R, &sKT_state::st1r},
    {"st2l", KT_ST2L, &sKT_state::st2l},
    {"st2r", KT_ST2R, &sKT_state::st2r},
}};

}  // namespace cli

#endif  // CLI_SWITCH_NAMES_H
