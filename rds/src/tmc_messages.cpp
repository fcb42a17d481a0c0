// Gathering TMC user messages from 8A groups as a receiver does (EN ISO 14819-1).
#include <algorithm>

#include "rds/tmc.h"

namespace rds {
namespace {

// Reads the labels of a multi-group message's content into `m`. Unused bits at the end are
// 0: parsing stops where only zeros are left, at the reserved label or at a label cut short.
void ReadContent(const std::vector<bool>& bits, TmcMessage& m) {
  std::size_t pos = 0;
  const auto read = [&](unsigned width) {
    unsigned value = 0;
    for (unsigned i = 0; i < width; ++i) {
      value = value << 1 | (bits[pos++] ? 1U : 0U);
    }
    return value;
  };
  while (pos + 4 <= bits.size() && std::find(bits.begin() + static_cast<std::ptrdiff_t>(pos),
                                             bits.end(), true) != bits.end()) {
    const unsigned label = read(4);
    const unsigned width = kTmcLabelBits[label];
    if (label == kTmcReservedLabel || pos + width > bits.size()) {
      break;
    }
    const unsigned value = read(width);
    if (label == kTmcDurationLabel) {
      m.duration = value;
    } else if (label == kTmcControlLabel && value == kTmcSetDiversion) {
      m.diversion = true;
    } else {
      m.content.push_back({label, value});
    }
  }
}

}  // namespace

void TmcCollector::Keep(const TmcMessage& message) {
  if (std::find(messages_.begin(), messages_.end(), message) == messages_.end()) {
    messages_.push_back(message);
  }
}

void TmcCollector::Add(const TmcGroup& g) {
  if (g.tuning) {
    return;
  }
  if (g.single) {
    Keep({g.event, g.location, g.extent, g.negative, g.low3, g.diversion, {}});
    return;
  }
  if (g.first) {
    Partial& p = partial_[g.low3];
    p = Partial{};
    p.message = {g.event, g.location, g.extent, g.negative, 0, false, {}};
    return;
  }
  const auto found = partial_.find(g.low3);
  if (found == partial_.end()) {
    return;
  }
  Partial& p = found->second;
  // The second group opens the content; every later one must carry the next lower GSI.
  const bool in_order = g.second ? p.expected < 0 : p.expected == static_cast<int>(g.remaining);
  if (!in_order) {
    partial_.erase(found);
    return;
  }
  for (unsigned b = kTmcBitsPerContinuation; b-- > 0;) {
    p.bits.push_back((g.free >> b & 1U) != 0);
  }
  if (g.remaining == 0) {
    ReadContent(p.bits, p.message);
    Keep(p.message);
    partial_.erase(found);
    return;
  }
  p.expected = static_cast<int>(g.remaining) - 1;
}

}  // namespace rds
