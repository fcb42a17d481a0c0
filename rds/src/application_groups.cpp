/*
 * Turns a sequence description into encoded groups for its applications: a round of 3A
 * announcements, RT+ groups, and the 15A, eRT and 8A groups. The description is only read, and
 * parts it lacks add nothing. AnnouncementRound returns a single round without repeating it,
 * whereas the two Add functions append to `out` and repeat by the schedule's counts themselves, so
 * a count of 0 adds no groups.
 */
#include "application_groups.h"

#include <cstddef>
#include <string>
#include <utility>

#include "rds/long_texts.h"
#include "rds/open_data.h"
#include "rds/rt_plus.h"
#include "rds/tmc.h"

namespace rds {
namespace {

// The ALERT-C continuity index of a multi-group message: 1 to 6, each message its own in turn
// (0 and 7 are reserved).
constexpr unsigned kContinuityIndices = 6;
// Every TMC message goes on air twice in a row, so that a receiver can confirm it.
constexpr int kTmcRepetitions = 2;

// Missing bytes become spaces, so a short segment still fills its group: "AB" gives A, B and
// spaces. Bytes beyond the quad's size are ignored.
TextQuad Quad(std::string_view bytes) {
  TextQuad quad{};
  for (std::size_t i = 0; i < quad.size(); ++i) {
    quad[i] = static_cast<std::uint8_t>(i < bytes.size() ? bytes[i] : ' ');
  }
  return quad;
}

}  // namespace

std::vector<Group> AnnouncementRound(const SequenceDescription& d, const GroupHeader& header) {
  std::vector<Group> round;
  for (const OdaAnnouncement& a : d.oda) {
    round.push_back(Encode3A(header, a));
  }
  if (d.rt_plus) {
    round.push_back(Encode3A(header, {d.rt_plus->group_code, 0, kAidRtPlus}));
  }
  if (d.ert) {
    const auto message =
        static_cast<std::uint16_t>(kErtUtf8 | (d.ert->right_to_left ? kErtRightToLeft : 0U));
    round.push_back(Encode3A(header, {d.ert->group_code, message, kAidErt}));
  }
  if (d.tmc) {
    const unsigned code = GroupCode(8, false);
    round.push_back(Encode3A(header, {code, TmcSystemMessage(d.tmc->system, 0), kAidTmc}));
    round.push_back(Encode3A(header, {code, TmcSystemMessage(d.tmc->system, 1), kAidTmc}));
  }
  return round;
}

void AddRtPlusGroups(const SequenceDescription& d, const GroupHeader& header,
                     std::vector<Group>& out) {
  if (!d.rt_plus) {
    return;
  }
  const RtPlusDescription& r = *d.rt_plus;
  std::vector<Group> groups;
  // The second half of the condition lets an empty tag list through once, so that the toggle and
  // running bits still go out, with two default tags. Three tags make two groups, the second with
  // one default tag.
  for (std::size_t i = 0; i < r.tags.size() || (i == 0 && r.tags.empty()); i += 2) {
    RtPlusGroup g{r.toggle, r.running, {}};
    if (i < r.tags.size()) {
      g.tags[0] = r.tags[i];
    }
    if (i + 1 < r.tags.size()) {
      g.tags[1] = r.tags[i + 1];
    }
    // Only the first tag's length reaches 64; the reader made sure one of the two fits.
    if (g.tags[1].length > kRtPlusMaxLength2) {
      std::swap(g.tags[0], g.tags[1]);
    }
    groups.push_back(EncodeRtPlus(header, r.group_code, g));
  }
  for (int n = 0; n < d.schedule.rtplus; ++n) {
    out.insert(out.end(), groups.begin(), groups.end());
  }
}

void AddTextAndTrafficGroups(const SequenceDescription& d, const GroupHeader& header,
                             std::vector<Group>& out) {
  if (d.long_ps) {
    const std::vector<std::string> segments = RadiotextSegments(*d.long_ps, kLongPsBytes, 4);
    for (int n = 0; n < d.schedule.long_ps; ++n) {
      for (std::size_t s = 0; s < segments.size(); ++s) {
        out.push_back(Encode15A(header, static_cast<unsigned>(s), Quad(segments[s])));
      }
    }
  }
  if (d.ert) {
    const std::vector<std::string> segments = RadiotextSegments(d.ert->text, kErtBytes, 4);
    for (int n = 0; n < d.schedule.ert; ++n) {
      for (std::size_t s = 0; s < segments.size(); ++s) {
        out.push_back(
            EncodeErt(header, d.ert->group_code, static_cast<unsigned>(s), Quad(segments[s])));
      }
    }
  }
  if (d.tmc) {
    std::vector<Group> messages;
    unsigned multi = 0;
    for (const TmcMessage& m : d.tmc->messages) {
      // Only messages with content take a number: the first of them gets 1, the sixth 6 and the
      // seventh 1 again. Numbering happens before the schedule's repeats, so a message keeps its
      // index through all of them.
      const unsigned continuity = m.content.empty() ? 0 : multi++ % kContinuityIndices + 1;
      const std::vector<Group> groups = EncodeTmcMessage(header, m, continuity);
      // The message is repeated as a whole: groups A and B go out as A B A B, not A A B B.
      for (int r = 0; r < kTmcRepetitions; ++r) {
        messages.insert(messages.end(), groups.begin(), groups.end());
      }
    }
    for (int n = 0; n < d.schedule.tmc; ++n) {
      out.insert(out.end(), messages.begin(), messages.end());
    }
  }
}

}  // namespace rds
