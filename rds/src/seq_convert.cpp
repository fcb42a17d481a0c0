#include <algorithm>
#include <ostream>
#include <string>

#include "rds/group.h"
#include "rds/hex_text.h"
#include "rds/seq_commands.h"
#include "seq_files.h"

namespace rds {
namespace {

// Hex text is printable ASCII with line ends; a group file of whole groups almost never is.
bool LooksLikeHexText(const std::string& data) {
  if (data.size() % kGroupBytes != 0) {
    return true;
  }
  return std::all_of(data.begin(), data.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 0x20 && byte < 0x7F) || byte == '\n' || byte == '\r' || byte == '\t';
  });
}

int ToHex(const SeqConvertOptions& options, const std::string& data, std::ostream& out,
          std::ostream& err) {
  if (!IsWholeGroups(options.input, data, err)) {
    return kExitFile;
  }
  std::string text;
  std::size_t failed = 0;
  const std::size_t groups = data.size() / kGroupBytes;
  for (std::size_t i = 0; i < groups; ++i) {
    const ReceivedGroup group =
        UnpackGroup(reinterpret_cast<const std::uint8_t*>(data.data()) + i * kGroupBytes);
    if (!group.Ok()) {
      ++failed;
      for (int b = 0; b < 4; ++b) {
        if (!group.BlockOk(b)) {
          err << options.input << ": group " << i << ", block " << b + 1
              << ": check word wrong, written as ----\n";
        }
      }
    }
    text += HexLine(group);
    text += '\n';
  }
  if (!WriteOutput(options.output, text, err)) {
    return kExitFile;
  }
  out << options.output << ": " << groups << " groups as hex text\n";
  return failed == 0 ? kExitOk : kExitCheckErrors;
}

int ToBinary(const SeqConvertOptions& options, const std::string& data, std::ostream& out,
             std::ostream& err) {
  const HexText hex = ParseHexText(data, options.skip_incomplete);
  if (!hex.ok) {
    err << options.input << ":" << hex.error.line << ": " << hex.error.message << "\n";
    if (hex.error.missing_block) {
      err << "(--skip-incomplete leaves such lines out)\n";
    }
    return kExitFile;
  }
  if (!hex.skipped_lines.empty()) {
    err << options.input << ": lines with missing blocks left out:";
    for (const std::size_t line : hex.skipped_lines) {
      err << " " << line;
    }
    err << "\n";
  }
  return WriteGroups(options.output, hex.groups, out, err) ? kExitOk : kExitFile;
}

}  // namespace

int SeqConvert(const SeqConvertOptions& options, std::ostream& out, std::ostream& err) {
  std::string data;
  if (!ReadInput(options.input, data, err)) {
    return kExitFile;
  }
  const ConvertTarget target =
      options.to.value_or(LooksLikeHexText(data) ? ConvertTarget::kBinary : ConvertTarget::kHex);
  return target == ConvertTarget::kHex ? ToHex(options, data, out, err)
                                       : ToBinary(options, data, out, err);
}

}  // namespace rds
