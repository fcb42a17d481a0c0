// Group sequences as hex text: one group a line, the four information words as four
// hexadecimal digits each, separated by blanks; "----" stands for a block that was not received
// or failed its check word. Anything after the fourth word is ignored, as are empty lines and
// lines starting with '#'.
#ifndef RDS_HEX_TEXT_H
#define RDS_HEX_TEXT_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "rds/group.h"

namespace rds {

inline constexpr std::string_view kMissingBlock = "----";

// "E705": the low 16 bits of `word` as four hexadecimal digits, as hex text writes a block.
std::string HexWord(unsigned word);

// "1234 0548 E705 444C": the information words, with "----" for every block that failed its
// check word. No line end.
std::string HexLine(const ReceivedGroup& group);

// What is wrong with a line; callers word it in their language.
enum class HexFault {
  kNone,
  kTooFewWords,   // detail: the number of words found
  kMissingBlock,  // detail: the block written as ----, 1 to 4
  kBadWord,       // detail: the word
};

struct HexTextError {
  std::size_t line = 0;  // counted from 1
  // kMissingBlock: the line is whole but for a block written as ----.
  HexFault fault = HexFault::kNone;
  std::string detail;  // see HexFault
  // kBadWord: the word's whole length, more than detail's when the line was cut short
  // (kHexLineBytes) inside it.
  std::size_t word_bytes = 0;
};

struct HexText {
  std::vector<Group> groups;
  std::vector<std::size_t> skipped_lines;  // lines with a missing block, when skipping them
  bool ok = true;
  HexTextError error;  // the first fault, when not ok
};

// Only the first kHexLineBytes bytes of a line are read; the rest of a longer line is ignored,
// as is anything after a line's fourth word.
inline constexpr std::size_t kHexLineBytes = 4096;

// Reads hex text piece by piece, as it comes from a file: a line may be split anywhere between
// two pieces. A line with a missing block is an error unless `skip_incomplete`, when it is
// left out and its number noted.
class HexTextParser {
 public:
  explicit HexTextParser(bool skip_incomplete) : skip_incomplete_(skip_incomplete) {}

  // Takes the next piece of the text, appends the groups of its whole lines to `groups` and
  // the numbers of the lines left out to `skipped`. False once a fault is found (error()).
  bool Feed(std::string_view piece, std::vector<Group>& groups, std::vector<std::size_t>& skipped);
  // Ends the text: reads a last line without a line end.
  bool Finish(std::vector<Group>& groups, std::vector<std::size_t>& skipped);

  [[nodiscard]] const HexTextError& Error() const { return error_; }

 private:
  bool Line(std::vector<Group>& groups, std::vector<std::size_t>& skipped);

  bool skip_incomplete_;
  std::string line_;  // the line read so far, at most kHexLineBytes
  // Of a line longer than that: the bytes of its last kept word that were left out, and
  // whether that word has ended.
  std::size_t word_cut_ = 0;
  bool word_ended_ = false;
  std::size_t line_number_ = 0;
  bool failed_ = false;
  HexTextError error_;
};

// Reads a whole hex text with a HexTextParser.
HexText ParseHexText(std::string_view text, bool skip_incomplete);

}  // namespace rds

#endif  // RDS_HEX_TEXT_H
