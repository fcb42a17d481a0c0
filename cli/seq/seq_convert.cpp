#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "kt_text/utf8.h"
#include "rds/group.h"
#include "rds/hex_text.h"
#include "seq/seq_commands.h"
#include "seq/seq_files.h"

namespace cli {

// The groups, their decoding and hex text are the codec's; this file only reads, words and
// writes them.
using namespace rds;
namespace {

// Whether `data` may be hex text: UTF-8 text (comments and what follows a line's fourth word
// may be any text) without control characters but tabs and line ends. Returns how much of it
// was looked at: all but the start of a character that `more` may complete.
std::size_t ScanForText(std::string_view data, bool more, bool& hex) {
  std::size_t pos = 0;
  while (pos < data.size()) {
    const std::size_t start = pos;
    const std::optional<char32_t> c = kt_text::NextCodePoint(data, pos);
    // A sequence cut short by the end of the piece may go on in the next.
    if (!c && more && data.size() - start < 4) {
      return start;
    }
    if (!c || (*c < 0x20 && *c != '\n' && *c != '\r' && *c != '\t') || (*c >= 0x7F && *c < 0xA0)) {
      hex = false;
      return pos;
    }
  }
  return pos;
}

// Hex text is text, and a length that is not whole groups; a group file of whole groups almost
// never is text. A file is read whole, then from its start again; of standard input the first
// piece decides.
bool LooksLikeHexText(FileReader& reader, bool& hex, std::ostream& err) {
  hex = true;
  std::string error;
  if (!reader.Sized()) {
    std::string_view head;
    if (!reader.Peek(kOutputPiece, head, error)) {
      err << error << "\n";
      return false;
    }
    const bool more = head.size() == kOutputPiece;
    if (!more && head.size() % kGroupBytes != 0) {
      return true;
    }
    ScanForText(head, more, hex);
    return true;
  }
  if (reader.Length() % kGroupBytes != 0) {
    return true;
  }
  std::string buffer(kOutputPiece, '\0');
  std::size_t kept = 0;  // the start of a character cut by the last read
  for (;;) {
    std::size_t got = 0;
    if (!reader.Read(buffer.data() + kept, buffer.size() - kept, got, error)) {
      err << error << "\n";
      return false;
    }
    const std::string_view data(buffer.data(), kept + got);
    const std::size_t pos = ScanForText(data, got != 0, hex);
    if (!hex || got == 0) {
      break;
    }
    kept = data.size() - pos;
    std::copy(buffer.begin() + static_cast<std::ptrdiff_t>(pos),
              buffer.begin() + static_cast<std::ptrdiff_t>(data.size()), buffer.begin());
  }
  if (!reader.Rewind(error)) {
    err << error << "\n";
    return false;
  }
  return true;
}

std::string HexFaultText(const HexTextError& error, Language language) {
  switch (error.fault) {
    case HexFault::kTooFewWords:
      return Say(language, SeqMsg::kTooFewWords, {error.detail});
    case HexFault::kMissingBlock:
      return Say(language, SeqMsg::kBlockMissing, {error.detail});
    case HexFault::kBadWord:
      return Say(language, SeqMsg::kBadWord,
                 {ShownInput(language, error.detail, true, error.word_bytes)});
    case HexFault::kNone:
      break;
  }
  return {};
}

// Lists the first few check-word faults, then counts the rest.
class DashedBlocks {
 public:
  DashedBlocks(const SeqConvertOptions& options, std::ostream& err)
      : options_(options), err_(err) {}

  void Add(std::size_t group, int block) {
    if (listed_ < kListedFaults) {
      err_ << Say(options_.language, SeqMsg::kBlockAsDashes,
                  {options_.input, std::to_string(group), std::to_string(block + 1)})
           << "\n";
      ++listed_;
    } else {
      ++unlisted_;
    }
  }

  void End() const {
    if (unlisted_ > 0) {
      err_ << Say(options_.language, SeqMsg::kMoreBlocksWrong,
                  {options_.input, std::to_string(unlisted_)})
           << "\n";
    }
  }

 private:
  const SeqConvertOptions& options_;
  std::ostream& err_;
  std::size_t listed_ = 0;
  std::size_t unlisted_ = 0;
};

int ToHex(const SeqConvertOptions& options, FileReader& reader, std::ostream& out,
          std::ostream& err) {
  if (reader.Sized() && !IsWholeGroups(options.input, reader.Length(), err, options.language)) {
    return kExitFile;
  }
  FileReplacement file;
  std::string error;
  if (!file.Open(options.output, error, options.language)) {
    err << error << "\n";
    return kExitFile;
  }
  std::string text;
  std::size_t failed = 0;
  std::size_t groups = 0;
  bool written = true;
  DashedBlocks dashed(options, err);
  const bool read =
      ForEachGroupRun(options.input, reader, err, options.language,
                      [&](std::size_t first, const std::uint8_t* bytes, std::size_t n) {
                        for (std::size_t k = 0; k < n; ++k) {
                          const ReceivedGroup group = UnpackGroup(bytes + k * kGroupBytes);
                          if (!group.Ok()) {
                            ++failed;
                            for (int b = 0; b < 4; ++b) {
                              if (!group.BlockOk(b)) {
                                dashed.Add(first + k, b);
                              }
                            }
                          }
                          text += HexLine(group);
                          text += '\n';
                        }
                        groups = first + n;
                        if (written && text.size() >= kOutputPiece) {
                          written = file.Write(text, error);
                          text.clear();
                        }
                      });
  dashed.End();
  if (!read) {
    return kExitFile;
  }
  if (!written || !file.Write(text, error) || !file.Commit(error)) {
    err << error << "\n";
    return kExitFile;
  }
  // Standard output carries the text itself; a confirmation there would become part of it.
  if (!file.ToStandardOutput()) {
    out << Say(options.language, SeqMsg::kHexWritten, {options.output, std::to_string(groups)})
        << "\n";
  }
  return failed == 0 ? kExitOk : kExitCheckWords;
}

// The numbers of the lines left out, the first few of them listed.
std::string LinesLeftOut(const std::vector<std::size_t>& listed, std::size_t unlisted,
                         Language language) {
  std::string lines;
  for (const std::size_t line : listed) {
    lines += " " + std::to_string(line);
  }
  if (unlisted > 0) {
    lines += Say(language, SeqMsg::kMoreLinesLeftOut, {std::to_string(unlisted)});
  }
  return lines;
}

int ToBinary(const SeqConvertOptions& options, FileReader& reader, std::ostream& out,
             std::ostream& err) {
  FileReplacement file;
  std::string error;
  if (!file.Open(options.output, error, options.language)) {
    err << error << "\n";
    return kExitFile;
  }
  HexTextParser parser(options.skip_incomplete);
  std::string buffer(kOutputPiece, '\0');
  std::vector<Group> groups;
  std::vector<std::size_t> skipped;
  std::vector<std::size_t> listed;
  std::size_t unlisted = 0;
  std::size_t count = 0;
  for (;;) {
    std::size_t got = 0;
    if (!reader.Read(buffer.data(), buffer.size(), got, error)) {
      err << error << "\n";
      return kExitFile;
    }
    const bool parsed = got == 0 ? parser.Finish(groups, skipped)
                                 : parser.Feed({buffer.data(), got}, groups, skipped);
    if (!parsed) {
      const HexTextError& fault = parser.Error();
      err << options.input << ":" << fault.line << ": " << HexFaultText(fault, options.language)
          << "\n";
      if (fault.fault == HexFault::kMissingBlock) {
        err << Say(options.language, SeqMsg::kSkipHint) << "\n";
      }
      return kExitFile;
    }
    for (const std::size_t line : skipped) {
      if (listed.size() < kListedFaults) {
        listed.push_back(line);
      } else {
        ++unlisted;
      }
    }
    skipped.clear();
    count += groups.size();
    if (!WriteGroupBytes(file, groups, error)) {
      err << error << "\n";
      return kExitFile;
    }
    groups.clear();
    if (got == 0) {
      break;
    }
  }
  if (!file.Commit(error)) {
    err << error << "\n";
    return kExitFile;
  }
  if (!listed.empty()) {
    err << Say(options.language, SeqMsg::kLinesLeftOut,
               {options.input, LinesLeftOut(listed, unlisted, options.language)})
        << "\n";
  }
  ConfirmGroupsWritten(file, options.output, count, out, options.language);
  return kExitOk;
}

}  // namespace

int SeqConvert(const SeqConvertOptions& options, std::ostream& out, std::ostream& err) {
  FileReader reader;
  if (!OpenInput(options.input, reader, err, options.language)) {
    return kExitFile;
  }
  bool hex = options.to == ConvertTarget::kBinary;
  if (!options.to && !LooksLikeHexText(reader, hex, err)) {
    return kExitFile;
  }
  return hex ? ToBinary(options, reader, out, err) : ToHex(options, reader, out, err);
}

}  // namespace cli
