/*
 * Turns decoded groups and the collected station data into readable text. GroupLine lays out one
 * line per group in columns and leaves the content to GroupCarries, which chooses the wording by
 * group kind and passes other-network, slow-labelling and application groups on to helpers.
 * SummaryText is a separate path that reads a StationSummary and puts "-" where an item has no
 * value. Both paths share the small formatters here, and nothing is kept between calls.
 */
#include "rds/group_text.h"

#include <array>
#include <cstdio>

#include "rds/alternative_frequency.h"
#include "rds/application_text.h"
#include "rds/charset.h"
#include "rds/group_encoders.h"
#include "rds/programme_type.h"

namespace rds {
namespace {

// Upper-case hexadecimal digits, `digits` of them at least. Formatted by hand, as the other
// numbers of a group line: a file may hold millions of groups, and printf would take most of
// the time of showing them.
std::string Hex(unsigned value, int digits) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (int shift = 28; shift >= 0; shift -= 4) {
    // Leading zeros are skipped until a digit has been written, the minimum width is reached or a
    // non-zero digit comes up. Hex(0x2F, 4) gives "002F", while Hex(0x12345, 4) gives all five
    // digits, since `digits` is no upper limit.
    if (!text.empty() || shift < 4 * digits || (value >> static_cast<unsigned>(shift)) != 0) {
      text.push_back(kDigits[value >> static_cast<unsigned>(shift) & 0xFU]);
    }
  }
  return text;
}

// `text` padded with blanks to `width`, on the left when `right` (numbers), else on the right.
void AppendPadded(std::string& out, std::string_view text, std::size_t width, bool right) {
  // The comparison comes first because the unsigned difference would wrap for a text longer than
  // `width`. Such a text is written whole and moves the columns after it.
  const std::size_t pad = width > text.size() ? width - text.size() : 0;
  if (right) {
    out.append(pad, ' ');
  }
  out.append(text);
  if (!right) {
    out.append(pad, ' ');
  }
}

std::string Bit(bool value) {
  return value ? "1" : "0";
}

// Just the first char_count entries of `chars` are read; the raw codes go through DecodeText
// before they are shown.
std::string Chars(const DecodedGroup& g) {
  return "\"" +
         DecodeText(std::string_view(reinterpret_cast<const char*>(g.chars.data()), g.char_count)) +
         "\"";
}

std::string Quoted(const std::string& codes) {
  return "\"" + DecodeText(codes) + "\"";
}

std::string OtherNetworkCarries(const DecodedGroup& g) {
  std::string text = "EON PI=" + Hex(g.pi_on, 4) + " TP=" + Bit(g.tp_on) + " ";
  // A version B group brings only the TA flag, so neither variant nor eon_info is consulted for
  // it.
  if (g.version_b) {
    return text + "TA=" + Bit(g.ta);
  }
  const auto high = static_cast<std::uint8_t>(g.eon_info >> 8);
  const auto low = static_cast<std::uint8_t>(g.eon_info);
  if (g.variant <= kEonPsLast) {
    // The string is built with an explicit size, so a zero byte counts as a character and does not
    // end it.
    const char pair[2] = {static_cast<char>(high), static_cast<char>(low)};
    return text + "PS[" + std::to_string(g.variant) + "]=" + Quoted(std::string(pair, sizeof pair));
  }
  if (g.variant == kEonAf) {
    return text + "AF=" + AfCodeText(high) + "," + AfCodeText(low);
  }
  if (g.variant == kEonPtyTa) {
    // The type sits in the top five bits and TA in the lowest: 0x5001 shows PTY=10 TA=1.
    return text + "PTY=" + std::to_string(g.eon_info >> 11) + " TA=" + Bit((g.eon_info & 1U) != 0);
  }
  if (g.variant >= kEonMappedFirst && g.variant <= kEonMappedLast) {
    // Mapped pairs are numbered from 1, so variant kEonMappedFirst shows as mapped[1]. The high
    // byte is the tuned frequency and the low byte the other network's.
    return text + "mapped[" + std::to_string(g.variant - kEonMappedFirst + 1) +
           "]=" + AfCodeText(high) + ">" + AfCodeText(low);
  }
  if (g.variant == kEonLinkage) {
    const Linkage l = LinkageOf(g.eon_info);
    return text + "linkage LA=" + Bit(l.la) + " EG=" + Bit(l.eg) + " ILS=" + Bit(l.ils) +
           " LSN=" + std::to_string(l.lsn);
  }
  if (g.variant == kEonPin) {
    return text + "PIN=" + ProgrammeItemText(ProgrammeItemOf(g.eon_info));
  }
  // A variant with no wording above still shows its number and raw word, so nothing received is
  // hidden.
  return text + "variant=" + std::to_string(g.variant) + " info=" + Hex(g.eon_info, 4);
}

std::string SlowLabellingCarries(const DecodedGroup& g) {
  std::string text;
  if (g.variant == kSlowLabelEcc) {
    text = "ECC=" + Hex(g.slow_data & 0xFFU, 2);
  } else if (g.variant == kSlowLabelLanguage) {
    text = "language=" + Hex(g.slow_data & 0xFFU, 2);
  } else {
    text = "variant=" + std::to_string(g.variant) + " data=" + Hex(g.slow_data, 3);
  }
  // Item number 0 stands for "no programme item", so no PIN is written for it.
  if (g.item_number != 0) {
    text += " PIN=" + ProgrammeItemText(ProgrammeItemOf(g.item_number));
  }
  return text;
}

}  // namespace

std::string GroupTypeName(unsigned type, bool version_b) {
  return std::to_string(type) + (version_b ? "B" : "A");
}

// Names one code of an AF list. Real frequencies are tried first; the codes left over are markers
// with a meaning of their own, and a code that fits none is shown as its plain number.
std::string AfCodeText(std::uint8_t code) {
  if (const std::optional<int> tenths = AfTenthsFromCode(code)) {
    return AfText(*tenths);
  }
  if (code == kAfFiller) {
    return "filler";
  }
  if (code == kAfNoneExist) {
    return "no AF";
  }
  // A count code tells how many frequencies follow: kAfCountBase + 3 becomes "#3". The base itself
  // is excluded, as it would announce none.
  if (code > kAfCountBase && code <= kAfCountBase + kAfMaxCount) {
    return "#" + std::to_string(code - kAfCountBase);
  }
  if (code == kAfLowOrMedium) {
    return "LF/MF";
  }
  return std::to_string(code);
}

std::string GroupCarries(const DecodedGroup& g) {
  switch (g.kind) {
    case GroupKind::kBasicTuning: {
      // The decoder identification bits are sent highest first, so segment 0 carries d3 and
      // segment 3 carries d0.
      std::string text = "PS[" + std::to_string(g.segment) + "]=" + Chars(g) + " TA=" + Bit(g.ta) +
                         " MS=" + (g.music ? "music" : "speech") + " d" +
                         std::to_string(3 - g.segment) + "=" + Bit(g.di_bit);
      // In version B the third block holds no frequency pair, so `af` is shown for version A only.
      if (!g.version_b) {
        text += " AF=" + AfCodeText(g.af[0]) + "," + AfCodeText(g.af[1]);
      }
      return text;
    }
    case GroupKind::kSlowLabelling:
      return SlowLabellingCarries(g);
    case GroupKind::kRadiotext:
      return "RT[" + std::to_string(g.segment) + "] A/B=" + Bit(g.ab) + " " + Chars(g);
    case GroupKind::kClock:
      // The received numbers are printed as they are, without passing an invalid date or time to
      // the local time conversion.
      if (!g.clock_valid) {
        return "CT invalid: MJD " + std::to_string(g.clock.mjd) + ", " +
               std::to_string(g.clock.hour) + ":" + std::to_string(g.clock.minute) + " UTC";
      }
      return "CT " + LocalTimeText(g.clock) + " (" + UtcTimeText(g.clock) + ", MJD " +
             std::to_string(g.clock.mjd) + ")";
    case GroupKind::kPtyName:
      return "PTYN[" + std::to_string(g.segment) + "] A/B=" + Bit(g.ab) + " " + Chars(g);
    case GroupKind::kOtherNetwork:
      return OtherNetworkCarries(g);
    case GroupKind::kOdaAnnouncement:
    case GroupKind::kTmc:
    case GroupKind::kLongPs:
    case GroupKind::kRtPlus:
    case GroupKind::kEnhancedRadiotext:
      return ApplicationCarries(g);
    case GroupKind::kOther:
      break;
  }
  // Reached only through kOther: the last two blocks are shown raw. The index counts from 0, so
  // these are blocks 3 and 4.
  return "blocks " + Hex(g.received.group.blocks[2], 4) + " " + Hex(g.received.group.blocks[3], 4);
}

std::string GroupLine(std::size_t index, const DecodedGroup& g) {
  // "%6zu  %04X  %-3s  TP=%d  PTY=%-2d  "
  std::string line;
  line.reserve(128);
  AppendPadded(line, std::to_string(index), 6, true);
  line += "  ";
  line += Hex(g.pi, 4);
  line += "  ";
  AppendPadded(line, GroupTypeName(g.type, g.version_b), 3, false);
  line += g.tp ? "  TP=1  PTY=" : "  TP=0  PTY=";
  AppendPadded(line, std::to_string(g.pty), 2, false);
  line += "  ";
  line += GroupCarries(g);
  if (!g.received.Ok()) {
    line += "  CHECK WORD WRONG in block";
    // The separator changes after the first bad block, so errors in the second and fourth give "in
    // block 2, 4".
    const char* separator = " ";
    for (int b = 0; b < 4; ++b) {
      if (!g.received.BlockOk(b)) {
        line += separator + std::to_string(b + 1);
        separator = ", ";
      }
    }
  }
  return line;
}

namespace {

std::string AfListText(const AfListCollector& af) {
  if (!af.Started()) {
    return "-";
  }
  std::string text;
  for (const std::uint8_t code : af.Codes()) {
    text += AfCodeText(code) + " ";
  }
  text += "MHz";
  // The codes gathered so far are still listed, followed by how many are there: three out of seven
  // adds " (incomplete: 3 of 7)".
  if (!af.Complete()) {
    text += " (incomplete: " + std::to_string(af.Codes().size()) + " of " +
            std::to_string(af.Expected()) + ")";
  }
  return text;
}

// Calls `format` only when there is a value. An optional that holds false does hold a value, so
// Flag then shows "off" and not "-".
template <typename T, typename F>
std::string Or(const std::optional<T>& value, F&& format) {
  return value ? format(*value) : std::string("-");
}

std::string Flag(bool value) {
  return value ? "on" : "off";
}

std::string PtyText(int pty) {
  return std::to_string(pty) + " " + std::string(PtyName(pty));
}

}  // namespace

std::string SummaryText(const StationSummary& s) {
  std::string pis;
  for (const std::uint16_t pi : s.pis) {
    pis += (pis.empty() ? "" : " ") + Hex(pi, 4);
  }
  std::string di;
  // The order is that of the bits d0 to d3 and must match the index into s.di.
  constexpr std::array<const char*, 4> kDiNames{"stereo", "artificial_head", "compressed",
                                                "dynamic_pty"};
  for (std::size_t i = 0; i < 4; ++i) {
    // An unknown bit counts as unset, so "-" on the DI line means either that no bit is set or
    // that none has arrived.
    if (s.di[i].value_or(false)) {
      di += std::string(di.empty() ? "" : " ") + kDiNames[i];
    }
  }
  std::string out = "Summary\n";
  out += "  PI:     " + (pis.empty() ? std::string("-") : pis) + "\n";
  out += "  PS:     " + (s.ps.Any() ? Quoted(TextCodes(s.ps)) : "-") + "\n";
  out +=
      "  RT:     " +
      (s.radiotext.Any() ? Quoted(RadiotextCodes(s)) + (RadiotextComplete(s) ? "" : " (incomplete)")
                         : "-") +
      "\n";
  // A station that announces no alternative frequencies has no list to show.
  if (!s.af.Started() || s.af.Expected() > 0) {
    out += "  AF:     " + AfListText(s.af) + "\n";
  }
  out += "  Clock:  " +
         Or(s.clock,
            [](const ClockTime& c) { return LocalTimeText(c) + " (" + UtcTimeText(c) + ")"; }) +
         "\n";
  out += "  PTY:    " + Or(s.pty, PtyText) + "\n";
  out += "  TA, TP: " + Or(s.ta, Flag) + ", " + Or(s.tp, Flag) + "\n";
  out +=
      "  M/S:    " + Or(s.music, [](bool m) { return std::string(m ? "music" : "speech"); }) + "\n";
  out += "  DI:     " + (di.empty() ? std::string("-") : di) + "\n";
  out += "  PTYN:   " + (s.ptyn.Any() ? Quoted(TextCodes(s.ptyn)) : "-") + "\n";
  out += "  ECC:    " + Or(s.ecc, [](int e) { return Hex(static_cast<unsigned>(e), 2); }) + "\n";
  for (const auto& [pi, on] : s.other_networks) {
    // Nothing is put between the TP flag and OtherNetworkExtraText, so that text has to bring its
    // own separator.
    out += "  EON:    " + Hex(pi, 4) + " PS " + (on.ps.Any() ? Quoted(TextCodes(on.ps)) : "-") +
           ", AF " + AfListText(on.af) + ", PTY " + Or(on.pty, PtyText) + ", TA " +
           Or(on.ta, Flag) + ", TP " + Or(on.tp, Flag) + OtherNetworkExtraText(on) + "\n";
  }
  out += ApplicationSummaryText(s);
  out += "  Groups: " + std::to_string(s.groups) +
         ", with check-word errors: " + std::to_string(s.groups_with_errors) + "\n";
  return out;
}

}  // namespace rds
