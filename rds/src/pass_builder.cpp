#include <algorithm>
#include <cstddef>

#include "application_groups.h"
#include "rds/alternative_frequency.h"
#include "rds/group_encoders.h"
#include "rds/sequence_description.h"

namespace rds {
namespace {

std::uint16_t Word(std::uint8_t high, std::uint8_t low) {
  return static_cast<std::uint16_t>(high << 8 | low);
}

std::uint8_t Code(std::string_view codes, std::size_t i) {
  // Reading past the end gives a blank, which pads short names and texts without changing the
  // description.
  return i < codes.size() ? static_cast<std::uint8_t>(codes[i]) : std::uint8_t{' '};
}

TextQuad Quad(std::string_view codes, std::size_t first) {
  return {Code(codes, first), Code(codes, first + 1), Code(codes, first + 2),
          Code(codes, first + 3)};
}

std::vector<Group> BasicTuningGroups(const SequenceDescription& d, const GroupHeader& header) {
  const BasicTuningFlags flags{d.ta, d.music, d.di};
  const std::vector<std::array<std::uint8_t, 2>> af = AfMethodABlocks(d.af);
  // Whole PS cycles, enough of them to carry every block of the AF list once.
  const std::size_t cycles =
      (af.size() + 3) / 4 * static_cast<std::size_t>(d.schedule.ps < 1 ? 1 : d.schedule.ps);
  std::vector<Group> groups;
  // The name and the AF list run at their own pace: 5 AF blocks with a PS schedule of 1 need 2
  // cycles, or 8 groups, in which the AF blocks go 0 to 4 and then 0 to 2.
  for (std::size_t i = 0; i < cycles * 4; ++i) {
    const auto segment = static_cast<unsigned>(i % 4);
    // The character index wraps after 8: group 5 is segment 1 and takes characters 2 and 3.
    groups.push_back(Encode0A(header, flags, segment, af[i % af.size()],
                              {Code(d.ps, 2U * i % 8), Code(d.ps, 2U * i % 8 + 1)}));
  }
  return groups;
}

void AddOtherNetwork(const OtherNetworkDescription& on, const GroupHeader& header,
                     std::vector<Group>& out) {
  for (unsigned v = 0; v <= kEonPsLast; ++v) {
    out.push_back(Encode14A(
        header, on.tp, v,
        Word(Code(on.ps, std::size_t{2} * v), Code(on.ps, std::size_t{2} * v + 1)), on.pi));
  }
  if (!on.af.empty()) {
    for (const auto& block : AfMethodABlocks(on.af)) {
      out.push_back(Encode14A(header, on.tp, kEonAf, Word(block[0], block[1]), on.pi));
    }
  }
  // Mapped frequencies: the n-th other frequency for one tuned frequency in variant 5 + n.
  std::vector<std::uint8_t> tuned;
  for (const auto& pair : on.mapped) {
    const auto seen = static_cast<unsigned>(std::count(tuned.begin(), tuned.end(), pair[0]));
    tuned.push_back(pair[0]);
    out.push_back(Encode14A(header, on.tp, kEonMappedFirst + seen, Word(pair[0], pair[1]), on.pi));
  }
  if (on.linkage) {
    out.push_back(Encode14A(header, on.tp, kEonLinkage, LinkageWord(*on.linkage), on.pi));
  }
  out.push_back(Encode14A(header, on.tp, kEonPtyTa, EonPtyTaWord(on.pty, on.ta), on.pi));
  if (on.pin) {
    out.push_back(Encode14A(header, on.tp, kEonPin, ProgrammeItemWord(*on.pin), on.pi));
  }
  if (on.ta_switch) {
    for (int n = 0; n < kEonSwitchGroups; ++n) {
      out.push_back(Encode14B(header, on.tp, on.ta, on.pi));
    }
  }
}

// Everything but the 0A groups, in the order of one pass.
std::vector<Group> OtherGroups(const SequenceDescription& d, const GroupHeader& header) {
  std::vector<Group> out;
  if (d.rt) {
    const std::vector<std::string> segments = RadiotextSegments(*d.rt, 64, 4, d.rt_filler);
    for (int n = 0; n < d.schedule.rt; ++n) {
      for (std::size_t s = 0; s < segments.size(); ++s) {
        out.push_back(Encode2A(header, d.rt_ab, static_cast<unsigned>(s), Quad(segments[s], 0)));
      }
    }
  }
  AddRtPlusGroups(d, header, out);
  if (d.ptyn) {
    for (int n = 0; n < d.schedule.ptyn; ++n) {
      for (unsigned s = 0; s < 2; ++s) {
        out.push_back(Encode10A(header, false, s, Quad(*d.ptyn, std::size_t{4} * s)));
      }
    }
  }
  if (d.ecc || d.pin) {
    // Without an ECC the programme item number goes with language code 0, "unknown".
    const std::uint16_t item = d.pin ? ProgrammeItemWord(*d.pin) : 0;
    for (int n = 0; n < d.schedule.ecc; ++n) {
      out.push_back(d.ecc ? Encode1A(header, kSlowLabelEcc, *d.ecc, item)
                          : Encode1A(header, kSlowLabelLanguage, 0, item));
    }
  }
  for (int n = 0; n < d.schedule.eon; ++n) {
    for (const OtherNetworkDescription& on : d.eon) {
      AddOtherNetwork(on, header, out);
    }
  }
  if (d.ct) {
    for (int n = 0; n < d.schedule.ct; ++n) {
      out.push_back(Encode4A(header, *d.ct));
    }
  }
  AddTextAndTrafficGroups(d, header, out);
  return out;
}

// `others` with rounds of 3A announcements spread among them: schedule.oda rounds at least,
// and as many more as keep one round in every kGroupsPerAnnouncement groups of the pass.
std::vector<Group> WithAnnouncements(const SequenceDescription& d, const GroupHeader& header,
                                     std::size_t basic, std::vector<Group> others) {
  const std::vector<Group> round = AnnouncementRound(d, header);
  if (round.empty()) {
    return others;
  }
  const std::size_t base = basic + others.size();
  const std::size_t room =
      kGroupsPerAnnouncement > round.size() ? kGroupsPerAnnouncement - round.size() : 1;
  const std::size_t rounds = std::max<std::size_t>(
      static_cast<std::size_t>(std::max(d.schedule.oda, 1)), (base + room - 1) / room);
  std::vector<Group> out;
  out.reserve(others.size() + rounds * round.size());
  // Round k goes before the others from k * M / rounds on.
  const std::size_t m = others.size();
  for (std::size_t k = 0; k < rounds; ++k) {
    out.insert(out.end(), round.begin(), round.end());
    for (std::size_t i = k * m / rounds; i < (k + 1) * m / rounds; ++i) {
      out.push_back(others[i]);
    }
  }
  return out;
}

}  // namespace

std::vector<Group> BuildPass(const SequenceDescription& d) {
  const GroupHeader header{d.pi, d.tp, d.pty};
  const std::vector<Group> basic = BasicTuningGroups(d, header);
  const std::vector<Group> others =
      WithAnnouncements(d, header, basic.size(), OtherGroups(d, header));
  // 0A group i is followed by the others from i * M / N up to (i + 1) * M / N.
  std::vector<Group> pass;
  pass.reserve(basic.size() + others.size());
  const std::size_t n = basic.size();
  const std::size_t m = others.size();
  for (std::size_t i = 0; i < n; ++i) {
    pass.push_back(basic[i]);
    for (std::size_t k = i * m / n; k < (i + 1) * m / n; ++k) {
      pass.push_back(others[k]);
    }
  }
  return pass;
}

}  // namespace rds
