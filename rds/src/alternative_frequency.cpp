/*
 * Converts between frequencies in tenths of a MHz and one-byte codes, lays a list of codes out as
 * byte pairs, and rebuilds such a list from received pairs. The collector keeps state between
 * pairs: a count code starts a list and later pairs extend it.
 */
#include "rds/alternative_frequency.h"

#include <algorithm>
#include <cstddef>

namespace rds {
namespace {

constexpr int kTenthsBelowFirst = 875;  // code n is 87.5 MHz + n * 100 kHz

}  // namespace

std::optional<std::uint8_t> AfCodeFromTenths(int tenths_mhz) {
  const int code = tenths_mhz - kTenthsBelowFirst;
  if (code < kAfFirstFrequency || code > kAfLastFrequency) {
    return std::nullopt;
  }
  return static_cast<std::uint8_t>(code);
}

std::optional<int> AfTenthsFromCode(std::uint8_t code) {
  if (code < kAfFirstFrequency || code > kAfLastFrequency) {
    return std::nullopt;
  }
  return kTenthsBelowFirst + code;
}

std::string AfText(int tenths_mhz) {
  return std::to_string(tenths_mhz / 10) + "." + std::to_string(tenths_mhz % 10);
}

std::vector<std::array<std::uint8_t, 2>> AfMethodABlocks(const std::vector<std::uint8_t>& codes) {
  if (codes.empty()) {
    return {{kAfNoneExist, kAfFiller}};
  }
  std::vector<std::array<std::uint8_t, 2>> blocks;
  // The first pair holds the count and one code, the later ones two codes each: three codes give
  // two pairs, four give three with a filler last. The size must stay within kAfMaxCount.
  blocks.push_back({static_cast<std::uint8_t>(kAfCountBase + codes.size()), codes[0]});
  for (std::size_t i = 1; i < codes.size(); i += 2) {
    const std::uint8_t second = i + 1 < codes.size() ? codes[i + 1] : kAfFiller;
    blocks.push_back({codes[i], second});
  }
  return blocks;
}

void AfListCollector::AddCode(std::uint8_t code) {
  if (code >= kAfFirstFrequency && code <= kAfLastFrequency &&
      std::find(codes_.begin(), codes_.end(), code) == codes_.end()) {
    codes_.push_back(code);
  }
}

void AfListCollector::Add(std::uint8_t first, std::uint8_t second) {
  if (first >= kAfCountBase && first <= kAfCountBase + kAfMaxCount) {
    // A count code opens the list again: a receiver starts collecting afresh.
    const int count = first - kAfCountBase;
    // The same count again keeps the codes gathered so far.
    if (count != expected_) {
      codes_.clear();
    }
    expected_ = count;
    AddCode(second);
    return;
  }
  if (expected_ < 0) {
    return;
  }
  AddCode(first);
  AddCode(second);
}

}  // namespace rds
