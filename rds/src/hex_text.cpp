/*
 * Reads and writes groups as lines of four hexadecimal words. HexTextParser accepts text in pieces
 * of whatever size: Feed collects bytes in line_ up to a newline, Line has ParseLine judge the
 * collected line, and Finish, called after the last piece, takes a final line that has no newline.
 * The first fault sets failed_, after which no more input is parsed. ParseHexText runs the same
 * parser over a whole text, and HexLine writes the form it reads.
 */
#include "rds/hex_text.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace rds {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

// The carriage return counts as a blank, so lines ending in CR LF parse like the others. The
// newline is absent because Feed splits the text there.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

std::optional<std::uint16_t> ParseWord(std::string_view word) {
  // Exactly four digits are required, so the value fits 16 bits without a range check. "1A2F"
  // grows as 0x1, 0x1A, 0x1A2, 0x1A2F.
  if (word.size() != 4) {
    return std::nullopt;
  }
  unsigned value = 0;
  for (const char c : word) {
    const int digit = HexValue(c);
    if (digit < 0) {
      return std::nullopt;
    }
    value = value << 4 | static_cast<unsigned>(digit);
  }
  return static_cast<std::uint16_t>(value);
}

// Splits off the next blank-separated word; empty at the end of the line.
std::string_view NextWord(std::string_view line, std::size_t& pos) {
  while (pos < line.size() && IsBlank(line[pos])) {
    ++pos;
  }
  const std::size_t start = pos;
  while (pos < line.size() && !IsBlank(line[pos])) {
    ++pos;
  }
  return line.substr(start, pos - start);
}

// kIncomplete is a well-formed line with a block marked missing; Line decides whether that is
// skipped or ends the parse.
enum class LineResult { kGroup, kIgnored, kIncomplete, kFault };

// Fills `error` except its line; `at_end` tells whether a bad word ends the line.
LineResult ParseLine(std::string_view line, Group& group, HexTextError& error, bool& at_end) {
  std::size_t pos = 0;
  std::string_view first = NextWord(line, pos);
  if (first.empty() || first.front() == '#') {
    return LineResult::kIgnored;
  }
  bool incomplete = false;
  std::string_view word = first;
  // Four words are read; what follows the fourth on the line is not looked at.
  for (std::size_t i = 0; i < 4; ++i) {
    if (i > 0) {
      word = NextWord(line, pos);
    }
    if (word.empty()) {
      error.fault = HexFault::kTooFewWords;
      error.detail = std::to_string(i);
      return LineResult::kFault;
    }
    if (word == kMissingBlock) {
      incomplete = true;
      // Only the first missing block is noted. The loop goes on, because a bad word or a short
      // line further along overrides it and makes the line a fault.
      if (error.fault == HexFault::kNone) {
        error.fault = HexFault::kMissingBlock;
        error.detail = std::to_string(i + 1);
      }
      continue;
    }
    const std::optional<std::uint16_t> value = ParseWord(word);
    if (!value) {
      error.fault = HexFault::kBadWord;
      error.detail = std::string(word);
      error.word_bytes = word.size();
      // A word that touches the end of the kept line may have been cut by Feed, so Line has to add
      // the bytes dropped from it.
      at_end = pos == line.size();
      return LineResult::kFault;
    }
    group.blocks[i] = *value;
  }
  return incomplete ? LineResult::kIncomplete : LineResult::kGroup;
}

}  // namespace

std::string HexWord(unsigned word) {
  // Bits above the lowest 16 are dropped.
  return {kDigits[word >> 12 & 0xFU], kDigits[word >> 8 & 0xFU], kDigits[word >> 4 & 0xFU],
          kDigits[word & 0xFU]};
}

std::string HexLine(const ReceivedGroup& group) {
  std::string line;
  // Four words of four digits and three blanks make 19 characters.
  line.reserve(19);
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      line.push_back(' ');
    }
    if (!group.BlockOk(i)) {
      line += kMissingBlock;
      continue;
    }
    line += HexWord(group.group.blocks[static_cast<std::size_t>(i)]);
  }
  return line;
}

bool HexTextParser::Line(std::vector<Group>& groups, std::vector<std::size_t>& skipped) {
  ++line_number_;
  Group group;
  HexTextError error;
  bool at_end = false;
  const LineResult result = ParseLine(line_, group, error, at_end);
  if (error.fault == HexFault::kBadWord && at_end) {
    error.word_bytes += word_cut_;
  }
  // Reset before the result is acted on, so each way out leaves the parser ready for the next
  // line. `error` holds copies and does not depend on line_.
  line_.clear();
  word_cut_ = 0;
  word_ended_ = false;
  switch (result) {
    case LineResult::kGroup:
      groups.push_back(group);
      return true;
    case LineResult::kIgnored:
      return true;
    case LineResult::kIncomplete:
      if (skip_incomplete_) {
        skipped.push_back(line_number_);
        return true;
      }
      break;
    case LineResult::kFault:
      break;
  }
  failed_ = true;
  error.line = line_number_;
  error_ = std::move(error);
  return false;
}

bool HexTextParser::Feed(std::string_view piece, std::vector<Group>& groups,
                         std::vector<std::size_t>& skipped) {
  while (!failed_ && !piece.empty()) {
    const std::size_t end = piece.find('\n');
    std::string_view part = piece.substr(0, end);
    // A line keeps at most kHexLineBytes bytes, which bounds memory however long the input line
    // is. line_ never exceeds that limit, so the subtraction cannot wrap.
    const std::size_t kept = std::min(part.size(), kHexLineBytes - line_.size());
    line_.append(part.substr(0, kept));
    part.remove_prefix(kept);
    // Counts the dropped bytes that continue the last kept word, up to its first blank, possibly
    // over several pieces. If 10 bytes of a 25-byte word were kept, word_cut_ becomes 15 and the
    // error reports 25.
    if (!part.empty() && !word_ended_ && !line_.empty() && !IsBlank(line_.back())) {
      std::size_t in_word = 0;
      while (in_word < part.size() && !IsBlank(part[in_word])) {
        ++in_word;
      }
      word_cut_ += in_word;
      word_ended_ = in_word < part.size();
    }
    if (end == std::string_view::npos) {
      break;
    }
    piece.remove_prefix(end + 1);
    Line(groups, skipped);
  }
  return !failed_;
}

bool HexTextParser::Finish(std::vector<Group>& groups, std::vector<std::size_t>& skipped) {
  // An empty line_ means the text ended with a newline, so there is no further line to count.
  if (!failed_ && !line_.empty()) {
    Line(groups, skipped);
  }
  return !failed_;
}

HexText ParseHexText(std::string_view text, bool skip_incomplete) {
  HexText result;
  HexTextParser parser(skip_incomplete);
  if (!parser.Feed(text, result.groups, result.skipped_lines) ||
      !parser.Finish(result.groups, result.skipped_lines)) {
    result.ok = false;
    result.error = parser.Error();
    // A failed parse returns no groups, not even those read before the fault.
    result.groups.clear();
  }
  return result;
}

}  // namespace rds
