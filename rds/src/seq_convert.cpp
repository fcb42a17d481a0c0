#include <optional>
#include <ostream>
#include <string>

#include "kt_text/utf8.h"
#include "rds/group.h"
#include "rds/hex_text.h"
#include "rds/seq_commands.h"
#include "seq_files.h"

namespace rds {
namespace {

// Hex text is UTF-8 text (comments and what follows a line's fourth word may be any text)
// without control characters but tabs and line ends; a group file of whole groups almost
// never is.
bool LooksLikeHexText(const std::string& data) {
  if (data.size() % kGroupBytes != 0) {
    return true;
  }
  std::size_t pos = 0;
  while (pos < data.size()) {
    const std::optional<char32_t> c = kt_text::NextCodePoint(data, pos);
    if (!c || (*c < 0x20 && *c != '\n' && *c != '\r' && *c != '\t') || (*c >= 0x7F && *c < 0xA0)) {
      return false;
    }
  }
  return true;
}

std::string HexFaultText(const HexTextError& error, SeqLanguage language) {
  switch (error.fault) {
    case HexFault::kTooFewWords:
      return SeqSay(language, SeqMsg::kTooFewWords, {error.detail});
    case HexFault::kMissingBlock:
      return SeqSay(language, SeqMsg::kBlockMissing, {error.detail});
    case HexFault::kBadWord:
      return SeqSay(language, SeqMsg::kBadWord, {error.detail});
    case HexFault::kNone:
      break;
  }
  return {};
}

int ToHex(const SeqConvertOptions& options, const std::string& data, std::ostream& out,
          std::ostream& err) {
  if (!IsWholeGroups(options.input, data, err, options.language)) {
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
          err << SeqSay(options.language, SeqMsg::kBlockAsDashes,
                        {options.input, std::to_string(i), std::to_string(b + 1)})
              << "\n";
        }
      }
    }
    text += HexLine(group);
    text += '\n';
  }
  if (!WriteOutput(options.output, text, err, options.language)) {
    return kExitFile;
  }
  out << SeqSay(options.language, SeqMsg::kHexWritten, {options.output, std::to_string(groups)})
      << "\n";
  return failed == 0 ? kExitOk : kExitCheckErrors;
}

int ToBinary(const SeqConvertOptions& options, const std::string& data, std::ostream& out,
             std::ostream& err) {
  const HexText hex = ParseHexText(data, options.skip_incomplete);
  if (!hex.ok) {
    err << options.input << ":" << hex.error.line << ": "
        << HexFaultText(hex.error, options.language) << "\n";
    if (hex.error.fault == HexFault::kMissingBlock) {
      err << SeqSay(options.language, SeqMsg::kSkipHint) << "\n";
    }
    return kExitFile;
  }
  if (!hex.skipped_lines.empty()) {
    std::string lines;
    for (const std::size_t line : hex.skipped_lines) {
      lines += " " + std::to_string(line);
    }
    err << SeqSay(options.language, SeqMsg::kLinesLeftOut, {options.input, lines}) << "\n";
  }
  return WriteGroups(options.output, hex.groups, out, err, options.language) ? kExitOk : kExitFile;
}

}  // namespace

int SeqConvert(const SeqConvertOptions& options, std::ostream& out, std::ostream& err) {
  std::string data;
  if (!ReadInput(options.input, data, err, options.language)) {
    return kExitFile;
  }
  const ConvertTarget target =
      options.to.value_or(LooksLikeHexText(data) ? ConvertTarget::kBinary : ConvertTarget::kHex);
  return target == ConvertTarget::kHex ? ToHex(options, data, out, err)
                                       : ToBinary(options, data, out, err);
}

}  // namespace rds
