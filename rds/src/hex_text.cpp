#include "rds/hex_text.h"

#include <array>
#include <optional>
#include <utility>

namespace rds {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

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

enum class LineResult { kGroup, kIgnored, kIncomplete, kFault };

// Fills `error` except its line.
LineResult ParseLine(std::string_view line, Group& group, HexTextError& error) {
  std::size_t pos = 0;
  std::string_view first = NextWord(line, pos);
  if (first.empty() || first.front() == '#') {
    return LineResult::kIgnored;
  }
  bool incomplete = false;
  std::string_view word = first;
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
      return LineResult::kFault;
    }
    group.blocks[i] = *value;
  }
  return incomplete ? LineResult::kIncomplete : LineResult::kGroup;
}

}  // namespace

std::string HexLine(const ReceivedGroup& group) {
  std::string line;
  line.reserve(19);
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      line.push_back(' ');
    }
    if (!group.BlockOk(i)) {
      line += kMissingBlock;
      continue;
    }
    const unsigned word = group.group.blocks[static_cast<std::size_t>(i)];
    for (int shift = 12; shift >= 0; shift -= 4) {
      line.push_back(kDigits[word >> shift & 0xFU]);
    }
  }
  return line;
}

HexText ParseHexText(std::string_view text, bool skip_incomplete) {
  HexText result;
  std::size_t line_number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      end = text.size();
    }
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++line_number;
    Group group;
    HexTextError error;
    switch (ParseLine(line, group, error)) {
      case LineResult::kGroup:
        result.groups.push_back(group);
        break;
      case LineResult::kIgnored:
        break;
      case LineResult::kIncomplete:
        if (skip_incomplete) {
          result.skipped_lines.push_back(line_number);
          break;
        }
        result.ok = false;
        error.line = line_number;
        result.error = std::move(error);
        result.groups.clear();
        return result;
      case LineResult::kFault:
        result.ok = false;
        error.line = line_number;
        result.error = std::move(error);
        result.groups.clear();
        return result;
    }
  }
  return result;
}

}  // namespace rds
