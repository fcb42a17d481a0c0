// Reading a sequence description written in TOML:
//
//   pi = "D3C2"            # or an integer
//   pty = 10               # 0 to 31
//   tp = true
//   ta = false
//   ms = "music"           # or "speech"
//   di = ["stereo"]        # "stereo", "artificial_head", "compressed", "dynamic_pty"
//   ps = "TESTCAR"         # up to 8 characters
//   rt = "Radiotext"       # up to 64 characters
//   af = [88.0, 98.3]      # MHz, 87.6 to 107.9, up to 25
//   ct = "2000-01-01T13:34+01:00"
//   ptyn = "Rock"          # up to 8 characters
//   ecc = "E0"             # or an integer
//   [[eon]]                # any number of other networks: pi, ps, af, tp, ta, pty
//   [schedule]             # groups of each kind in a pass: ps, rt, ptyn, ecc, eon, ct
#ifndef RDS_DESCRIPTION_FILE_H
#define RDS_DESCRIPTION_FILE_H

#include <optional>
#include <string>
#include <string_view>

#include "rds/sequence_description.h"

namespace rds {

struct DescriptionResult {
  std::optional<SequenceDescription> description;
  // When there is no description: what is wrong, naming the key and the value or character,
  // e.g. `ps: character "~" (U+007E) is not in the RDS character set`.
  std::string error;
};

// Parses a description. `source_name` names the file in TOML syntax errors.
DescriptionResult ParseDescription(std::string_view toml_text, std::string_view source_name);

}  // namespace rds

#endif  // RDS_DESCRIPTION_FILE_H
