// The generator's nine signal switches by the names the tool and its JSON use.
#ifndef CLI_SWITCH_NAMES_H
#define CLI_SWITCH_NAMES_H

#include <array>
#include <string_view>

#include "kt_common/switch_names.h"
#include "rds_kt47200m.h"

namespace cli {

// The name of a selector's switch in lower case, from the names all parts share.
constexpr std::string_view SwitchKey(enmKT_switches selector) {
  return kt::common::kSwitchKeys[selector - KT_SK];
}

struct SwitchName {
  std::string_view name;    // command-line and JSON name
  enmKT_switches selector;  // what KT_SetSwitch takes
  int sKT_state::*field;    // where the status holds it
};

inline constexpr std::array<SwitchName, kt::common::kSwitchCount> kSwitchNames = {{
    {SwitchKey(KT_SK), KT_SK, &sKT_state::sk},
    {SwitchKey(KT_BK), KT_BK, &sKT_state::bk},
    {SwitchKey(KT_DK), KT_DK, &sKT_state::dk},
    {SwitchKey(KT_PILOT), KT_PILOT, &sKT_state::pilot},
    {SwitchKey(KT_STEREO), KT_STEREO, &sKT_state::stereo},
    {SwitchKey(KT_ST1L), KT_ST1L, &sKT_state::st1l},
    {SwitchKey(KT_ST1R), KT_ST1R, &sKT_state::st1r},
    {SwitchKey(KT_ST2L), KT_ST2L, &sKT_state::st2l},
    {SwitchKey(KT_ST2R), KT_ST2R, &sKT_state::st2r},
}};

}  // namespace cli

#endif  // CLI_SWITCH_NAMES_H
