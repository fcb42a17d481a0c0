/*
 * Writes decoded application data as text for people, at two levels. ApplicationCarries describes
 * a single group as it came, with its numbers and codes, while ApplicationSummaryText and
 * OtherNetworkExtraText describe what has been gathered in a StationSummary or an OtherNetwork.
 * Both levels share the small formatters for hex codes and bits. The functions keep no state and
 * leave their input unchanged.
 */
#include "rds/application_text.h"

#include <string_view>

#include "kt_text/utf8.h"
#include "rds/charset.h"
#include "rds/group_text.h"
#include "rds/long_texts.h"
#include "rds/open_data.h"
#include "rds/rt_plus.h"

namespace rds {
namespace {

// Four upper-case digits, highest first, with leading zeros: 0xE0 gives 00E0. Bits above the
// lowest sixteen are dropped, so wider values must be split first, as TmcCarries does.
std::string Hex4(unsigned value) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  return {kDigits[value >> 12 & 0xFU], kDigits[value >> 8 & 0xFU], kDigits[value >> 4 & 0xFU],
          kDigits[value & 0xFU]};
}

std::string Bit(bool value) {
  return value ? "1" : "0";
}

std::string Bytes(const DecodedGroup& g) {
  return "\"" +
         ShownUtf8(std::string_view(reinterpret_cast<const char*>(g.chars.data()), g.char_count)) +
         "\"";
}

std::string TypeName(unsigned type) {
  const std::string_view name = RtPlusTypeName(type);
  return name.empty() ? "type " + std::to_string(type) : std::string(name);
}

// The order of the tests matters, because low3 has a different meaning in each form: the low bits
// of the tuning variant, the duration of a single group or the continuity index. Tuning is tested
// first since it uses `single` as bit 3 of the variant: `single` set with low3 = 1 is variant 9.
std::string TmcCarries(const TmcGroup& t) {
  if (t.tuning) {
    return "TMC tuning variant=" + std::to_string((t.single ? 8U : 0U) | t.low3) + " blocks " +
           Hex4(t.block3) + " " + Hex4(t.block4);
  }
  const std::string event =
      " event=" + std::to_string(t.event) + " location=" + std::to_string(t.location) +
      " extent=" + std::to_string(t.extent) + " direction=" + (t.negative ? "-" : "+");
  if (t.single) {
    return "TMC single" + event + " duration=" + std::to_string(t.low3) +
           " diversion=" + Bit(t.diversion);
  }
  if (t.first) {
    return "TMC first CI=" + std::to_string(t.low3) + event;
  }
  // Shows 28 bits as seven digits by cutting the first digit of the upper half: 0x1234567 gives
  // "0123" without its 0, then "4567".
  std::string free = Hex4(t.free >> 16).substr(1) + Hex4(t.free & 0xFFFFU);
  return "TMC continuation CI=" + std::to_string(t.low3) + " second=" + Bit(t.second) +
         " GSI=" + std::to_string(t.remaining) + " data=" + free;
}

std::string RtPlusCarries(const RtPlusGroup& r) {
  std::string text = "RT+ toggle=" + Bit(r.toggle) + " running=" + Bit(r.running);
  for (const RtPlusTag& tag : r.tags) {
    text += " " + TypeName(tag.type) + "@" + std::to_string(tag.start) + "+" +
            std::to_string(tag.length);
  }
  return text;
}

std::string Flag(bool value) {
  return value ? "on" : "off";
}

}  // namespace

// A group kind not listed here gives an empty string, which tells the caller that there is no
// application text to show.
std::string ApplicationCarries(const DecodedGroup& g) {
  switch (g.kind) {
    case GroupKind::kOdaAnnouncement: {
      const std::string_view name = ApplicationName(g.oda.aid);
      return "ODA AID=" + Hex4(g.oda.aid) + (name.empty() ? "" : " (" + std::string(name) + ")") +
             " group=" + GroupCodeName(g.oda.group_code) + " message=" + Hex4(g.oda.message);
    }
    case GroupKind::kTmc:
      return TmcCarries(g.tmc);
    case GroupKind::kLongPs:
      return "LPS[" + std::to_string(g.segment) + "] " + Bytes(g);
    case GroupKind::kRtPlus:
      return RtPlusCarries(g.rt_plus);
    case GroupKind::kEnhancedRadiotext:
      return "eRT[" + std::to_string(g.segment) + "] " + Bytes(g);
    default:
      return "";
  }
}

std::string ProgrammeItemText(const ProgrammeItem& item) {
  // Only the minute is padded to two digits: hour 7, minute 5 reads 7:05.
  const std::string minute = (item.minute < 10 ? "0" : "") + std::to_string(item.minute);
  return "day " + std::to_string(item.day) + " " + std::to_string(item.hour) + ":" + minute;
}

std::string TmcMessageText(const TmcMessage& m) {
  std::string text = "event " + std::to_string(m.event) + " at location " +
                     std::to_string(m.location) + ", extent " + std::to_string(m.extent) + ", " +
                     (m.negative ? "negative" : "positive") + ", duration " +
                     std::to_string(m.duration);
  if (m.diversion) {
    text += ", diversion";
  }
  if (!m.content.empty()) {
    text += ", labels";
    for (const TmcLabel& l : m.content) {
      text += " " + std::to_string(l.label) + "=" + std::to_string(l.value);
    }
  }
  return text;
}

// Cuts the tag out of the received codes and decodes only that piece. Tag positions count codes,
// and one code can become several bytes once decoded, so decoding first would shift them.
std::string RtPlusTagText(const StationSummary& s, const RtPlusTag& tag) {
  const std::string codes = RadiotextCodes(s);
  // substr throws when the start lies past the end. A tag that merely runs over the end is
  // shortened to what is there.
  if (tag.start >= codes.size()) {
    return "";
  }
  return DecodeText(std::string_view(codes).substr(tag.start, tag.length));
}

// Without an announcement for eRT the bytes are taken as UTF-8, the same as when its flag is set.
// Otherwise each two bytes are one 16-bit character, high byte first: 0x00 0x41 is U+0041.
std::string ErtText(const StationSummary& s) {
  const auto found = s.applications.find(kAidErt);
  if (found == s.applications.end() || (found->second.message & kErtUtf8) != 0) {
    return ShownUtf8(BytesUpToReturn(s.ert));
  }
  std::string utf8;
  // The length of `utf8` after the last character received. Gaps add a space but do not move it,
  // so the final resize keeps gaps inside the text and drops those at its end.
  std::size_t last = 0;
  for (std::size_t i = 0; i + 1 < kErtBytes; i += 2) {
    // One byte of a pair is not enough to know the character, so the whole pair counts as missing.
    if (!s.ert.received[i] || !s.ert.received[i + 1]) {
      utf8.push_back(' ');
      continue;
    }
    const auto c = static_cast<char32_t>(s.ert.codes[i] << 8 | s.ert.codes[i + 1]);
    if (c == kLongTextReturn) {
      break;
    }
    // A surrogate is no character of its own: it stays visible as its bytes.
    if (c >= 0xD800 && c < 0xE000) {
      utf8.append({static_cast<char>(s.ert.codes[i]), static_cast<char>(s.ert.codes[i + 1])});
    } else {
      kt_text::AppendUtf8(utf8, c);
    }
    last = utf8.size();
  }
  utf8.resize(last);
  return ShownUtf8(utf8);
}

std::string ApplicationSummaryText(const StationSummary& s) {
  std::string out;
  if (s.pin) {
    out += "  PIN:    " + ProgrammeItemText(*s.pin) + "\n";
  }
  for (const auto& [aid, a] : s.applications) {
    const std::string_view name = ApplicationName(aid);
    out += "  ODA:    " + Hex4(aid) + (name.empty() ? "" : " " + std::string(name)) + " in " +
           GroupCodeName(a.group_code) + ", message " + Hex4(a.message) + "\n";
  }
  // The running bit decides whether RT+ is shown at all; the toggle falls back to 0 if it is not
  // known.
  if (s.rt_plus_running) {
    out += "  RT+:    item " + std::string(*s.rt_plus_running ? "running" : "not running") +
           ", toggle " + Bit(s.rt_plus_toggle.value_or(false));
    for (const RtPlusTag& tag : s.rt_plus_tags) {
      out += ", " + TypeName(tag.type) + " \"" + RtPlusTagText(s, tag) + "\"";
    }
    out += "\n";
  }
  if (s.long_ps.Any()) {
    out += "  LPS:    \"" + ShownUtf8(BytesUpToReturn(s.long_ps)) + "\"\n";
  }
  if (s.ert.Any()) {
    out += "  eRT:    \"" + ErtText(s) + "\"\n";
  }
  if (s.tmc_system) {
    const TmcSystem& t = *s.tmc_system;
    // The mask keeps the index within 0 to 3, whatever the gap field holds.
    out += "  TMC:    LTN " + std::to_string(t.ltn) + ", SID " + std::to_string(t.sid) + ", AFI " +
           Flag(t.afi) + ", " + (t.enhanced ? "enhanced" : "basic") + " mode, gap " +
           std::to_string(kTmcGapGroups[t.gap & 3U]) + " groups\n";
  }
  for (const TmcMessage& m : s.tmc.Messages()) {
    out += "  TMC:    " + TmcMessageText(m) + "\n";
  }
  return out;
}

// Each part starts with a comma, so that the result can be appended to a line about the network;
// with nothing extra known it is empty.
std::string OtherNetworkExtraText(const OtherNetwork& on) {
  std::string out;
  if (!on.mapped.empty()) {
    out += ", mapped";
    for (const auto& pair : on.mapped) {
      out += " " + AfCodeText(pair[0]) + ">" + AfCodeText(pair[1]);
    }
  }
  if (on.linkage) {
    out += ", linkage LSN " + std::to_string(on.linkage->lsn) + " LA " + Bit(on.linkage->la) +
           " EG " + Bit(on.linkage->eg) + " ILS " + Bit(on.linkage->ils);
  }
  if (on.pin) {
    out += ", PIN " + ProgrammeItemText(*on.pin);
  }
  if (on.switched) {
    out += ", switched by 14B";
  }
  return out;
}

}  // namespace rds
