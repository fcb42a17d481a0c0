/*
 * Folds decoded groups one at a time into a running picture of a station and reads the gathered
 * radiotext back out. Add gives a group its decoder could not place a second decoding, using the
 * applications learned from earlier 3A groups; Take then counts it and hands its fields on by
 * kind. Order therefore matters: an application's groups that arrive before their announcement are
 * counted but leave no content. A group received with errors only raises the totals.
 */
#include "rds/station_summary.h"

#include <algorithm>

#include "rds/charset.h"
#include "rds/group_encoders.h"

namespace rds {
namespace {

void AddOtherNetwork(StationSummary& s, const DecodedGroup& g) {
  // The first mention of a PI creates its entry; later groups fill in the same one.
  OtherNetwork& on = s.other_networks[g.pi_on];
  on.pi = g.pi_on;
  on.tp = g.tp_on;
  if (g.version_b) {
    on.ta = g.ta;
    on.switched = true;
    return;
  }
  const auto high = static_cast<std::uint8_t>(g.eon_info >> 8);
  const auto low = static_cast<std::uint8_t>(g.eon_info);
  if (g.variant <= kEonPsLast) {
    // Each variant carries two characters: variant 1 fills positions 2 and 3. The zeros only pad
    // the array, as the count of 2 shows.
    on.ps.Put(g.variant * 2, {high, low, 0, 0}, 2);
  } else if (g.variant == kEonAf) {
    on.af.Add(high, low);
  } else if (g.variant >= kEonMappedFirst && g.variant <= kEonMappedLast) {
    const std::array<std::uint8_t, 2> pair{high, low};
    if (std::find(on.mapped.begin(), on.mapped.end(), pair) == on.mapped.end()) {
      on.mapped.push_back(pair);
    }
  } else if (g.variant == kEonLinkage) {
    on.linkage = LinkageOf(g.eon_info);
  } else if (g.variant == kEonPtyTa) {
    // The PTY is the top five bits and the TA flag the lowest: 0x5001 gives PTY 10 with TA on.
    on.pty = static_cast<int>(g.eon_info >> 11);
    on.ta = (g.eon_info & 1U) != 0;
  } else if (g.variant == kEonPin) {
    on.pin = ProgrammeItemOf(g.eon_info);
  }
}

void AddRtPlus(StationSummary& s, const DecodedGroup& g) {
  // A flipped item toggle starts a new item: the tags of the old one no longer hold.
  if (s.rt_plus_toggle != g.rt_plus.toggle) {
    s.rt_plus_tags.clear();
  }
  s.rt_plus_toggle = g.rt_plus.toggle;
  s.rt_plus_running = g.rt_plus.running;
  for (const RtPlusTag& tag : g.rt_plus.tags) {
    // Tags are sent over and over, so one already listed is skipped, as is the dummy that fills an
    // unused slot.
    if (tag.type != kRtPlusDummy &&
        std::find(s.rt_plus_tags.begin(), s.rt_plus_tags.end(), tag) == s.rt_plus_tags.end()) {
      s.rt_plus_tags.push_back(tag);
    }
  }
}

void AddApplication(StationSummary& s, const DecodedGroup& g) {
  s.applications[g.oda.aid] = g.oda;
  // Add consults this table for later groups, which is how they come to be decoded as this
  // application's.
  s.application_groups.Learn(g.oda);
  if (g.oda.aid == kAidTmc) {
    // Each message carries one variant with part of the system data, so the object is made once
    // and later messages add to it.
    if (!s.tmc_system) {
      s.tmc_system = TmcSystem{};
    }
    TakeTmcSystemMessage(*s.tmc_system, g.oda.message);
  }
}

void AddRadiotext(StationSummary& s, const DecodedGroup& g) {
  // A new A/B flag or version announces a new text: a receiver clears its display
  // (clause 3.1.5, group type 2).
  if (s.radiotext_ab != g.ab || s.radiotext_version_b != g.version_b) {
    s.radiotext.Clear();
  }
  s.radiotext_ab = g.ab;
  s.radiotext_version_b = g.version_b;
  s.radiotext.Put(g.TextPosition(), g.chars, g.char_count);
}

}  // namespace

void StationSummary::Add(const DecodedGroup& decoded) {
  // A group that its decoder could not place may be an application's that a 3A group named.
  if (decoded.kind == GroupKind::kOther && decoded.received.Ok()) {
    DecodedGroup application = decoded;
    DecodeApplicationGroup(application, application_groups);
    Take(application);
    return;
  }
  Take(decoded);
}

void StationSummary::Take(const DecodedGroup& g) {
  ++groups;
  if (!g.received.Ok()) {
    ++groups_with_errors;
    return;
  }
  // Versions A and B of a type sit side by side: 11A is counted at 22 and 11B at 23.
  ++counts[g.type * 2 + (g.version_b ? 1U : 0U)];
  if (std::find(pis.begin(), pis.end(), g.pi) == pis.end()) {
    pis.push_back(g.pi);
  }
  tp = g.tp;
  pty = g.pty;
  switch (g.kind) {
    case GroupKind::kBasicTuning:
      ta = g.ta;
      music = g.music;
      // The decoder bits come highest first: segment 0 carries bit 3 and segment 3 carries bit 0.
      di[3 - g.segment] = g.di_bit;
      ps.Put(g.TextPosition(), g.chars, g.char_count);
      if (!g.version_b) {
        af.Add(g.af[0], g.af[1]);
      }
      break;
    case GroupKind::kSlowLabelling:
      if (g.variant == kSlowLabelEcc) {
        ecc = static_cast<int>(g.slow_data & 0xFFU);
      } else if (g.variant == kSlowLabelLanguage) {
        language = static_cast<int>(g.slow_data & 0xFFU);
      }
      // Zero means no item number was sent, so an earlier one stays.
      if (g.item_number != 0) {
        pin = ProgrammeItemOf(g.item_number);
      }
      break;
    case GroupKind::kRadiotext:
      AddRadiotext(*this, g);
      break;
    case GroupKind::kClock:
      if (g.clock_valid) {
        clock = g.clock;
      }
      break;
    case GroupKind::kPtyName:
      ptyn.Put(g.TextPosition(), g.chars, g.char_count);
      break;
    case GroupKind::kOtherNetwork:
      AddOtherNetwork(*this, g);
      break;
    case GroupKind::kOdaAnnouncement:
      AddApplication(*this, g);
      break;
    case GroupKind::kTmc:
      tmc.Add(g.tmc);
      break;
    case GroupKind::kLongPs:
      long_ps.Put(g.TextPosition(), g.chars, g.char_count);
      break;
    case GroupKind::kRtPlus:
      AddRtPlus(*this, g);
      break;
    case GroupKind::kEnhancedRadiotext:
      ert.Put(g.TextPosition(), g.chars, g.char_count);
      break;
    case GroupKind::kOther:
      break;
  }
}

namespace {

// The text ends at the first carriage return that was received, or else at full capacity: 16
// segments of four characters in version A, of two in version B.
std::size_t RadiotextEnd(const StationSummary& s) {
  const std::size_t capacity = s.radiotext_version_b ? 32 : 64;
  for (std::size_t i = 0; i < capacity; ++i) {
    if (s.radiotext.received[i] && s.radiotext.codes[i] == kCarriageReturn) {
      return i;
    }
  }
  return capacity;
}

}  // namespace

// Gaps inside the text become spaces and those after the last received character are cut: with
// only positions 0 and 2 received, the result is three characters long.
std::string RadiotextCodes(const StationSummary& s) {
  const std::size_t end = RadiotextEnd(s);
  std::string codes;
  std::size_t last = 0;
  for (std::size_t i = 0; i < end; ++i) {
    codes.push_back(s.radiotext.received[i] ? static_cast<char>(s.radiotext.codes[i]) : ' ');
    if (s.radiotext.received[i]) {
      last = i + 1;
    }
  }
  codes.resize(last);
  return codes;
}

// Until a carriage return arrives, every position up to capacity is required; with one at position
// 5, the five before it are enough.
bool RadiotextComplete(const StationSummary& s) {
  const std::size_t end = RadiotextEnd(s);
  for (std::size_t i = 0; i < end; ++i) {
    if (!s.radiotext.received[i]) {
      return false;
    }
  }
  return s.radiotext.Any();
}

}  // namespace rds
