/*
 * Prints a file of groups either as readable lines with a closing summary or as one JSON document
 * holding both. SeqShow opens the input, and its callback unpacks, decodes and adds the groups of
 * each run to a single StationSummary, which is turned into text once after the last run. Decoding
 * reads that same summary, so groups must be decoded and added one at a time, in order. Group
 * objects are written by hand into a string that goes out in pieces; only the summary is built as
 * a json tree.
 */
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "rds/alternative_frequency.h"
#include "rds/charset.h"
#include "rds/group.h"
#include "rds/group_decoder.h"
#include "rds/group_text.h"
#include "rds/hex_text.h"
#include "rds/programme_type.h"
#include "rds/station_summary.h"
#include "seq/application_json.h"
#include "seq/seq_commands.h"
#include "seq/seq_files.h"

namespace cli {

// The groups, their decoding and hex text are the codec's; this file only reads, words and
// writes them.
using namespace rds;
namespace {

using nlohmann::json;

// One group as a JSON object on one line. Written directly: a file may hold millions of groups,
// and a document tree for them would cost far more than the decoding.
void AppendGroupJson(std::string& out, std::size_t index, const DecodedGroup& g) {
  out += "{\"index\": ";
  out += std::to_string(index);
  out += ", \"pi\": \"";
  out += HexWord(g.pi);
  out += "\", \"group\": \"";
  out += GroupTypeName(g.type, g.version_b);
  out += "\", \"tp\": ";
  out += g.tp ? "true" : "false";
  out += ", \"pty\": ";
  out += std::to_string(g.pty);
  out += ", \"carries\": ";
  // dump() adds the quotes and escapes the text. The other strings here go between hand-written
  // quotes as they are, so they must hold nothing that JSON would need escaped.
  out += json(GroupCarries(g)).dump();
  out += ", \"blocks\": [";
  // All four blocks are written, failed ones too; a reader has to consult failed_blocks before
  // relying on a word.
  for (std::size_t b = 0; b < 4; ++b) {
    out += b == 0 ? "\"" : ", \"";
    out += HexWord(g.received.group.blocks[b]);
    out += "\"";
  }
  out += "], \"failed_blocks\": [";
  const char* separator = "";
  for (int b = 0; b < 4; ++b) {
    // BlockOk counts blocks from 0, the output from 1: failures at 1 and 3 give [2, 4]. The
    // separator stays empty until the first entry, so no comma leads the list.
    if (!g.received.BlockOk(b)) {
      out += separator;
      out += std::to_string(b + 1);
      separator = ", ";
    }
  }
  out += "]}";
}

json AfJson(const AfListCollector& af) {
  json list = json::array();
  for (const std::uint8_t code : af.Codes()) {
    // Tenths become MHz, 876 giving 87.6; a code without a frequency is listed as 0.0.
    list.push_back(AfTenthsFromCode(code).value_or(0) / 10.0);
  }
  return list;
}

// An empty optional becomes null, so its key stays in the object. Both branches are json because
// the conditional needs one common type.
template <typename T>
json Maybe(const std::optional<T>& value) {
  return value ? json(*value) : json(nullptr);
}

json SummaryJson(const StationSummary& s) {
  json pis = json::array();
  for (const std::uint16_t pi : s.pis) {
    pis.push_back(HexWord(pi));
  }
  json di = json::array();
  constexpr std::array<const char*, 4> kDiNames{"stereo", "artificial_head", "compressed",
                                                "dynamic_pty"};
  for (std::size_t i = 0; i < 4; ++i) {
    // A flag not received and one received as false both leave the name out, so an empty list does
    // not tell them apart.
    if (s.di[i].value_or(false)) {
      di.push_back(kDiNames[i]);
    }
  }
  json eon = json::array();
  for (const auto& [pi, on] : s.other_networks) {
    eon.push_back({{"pi", HexWord(pi)},
                   {"ps", on.ps.Any() ? json(DecodeText(TextCodes(on.ps))) : json(nullptr)},
                   {"af", AfJson(on.af)},
                   {"tp", Maybe(on.tp)},
                   {"ta", Maybe(on.ta)},
                   {"pty", Maybe(on.pty)}});
  }
  json clock = nullptr;
  if (s.clock) {
    clock = {{"local", LocalTimeText(*s.clock)},
             {"utc", UtcTimeText(*s.clock)},
             {"mjd", s.clock->mjd},
             {"offset_half_hours", s.clock->offset_half_hours}};
  }
  // This json type sorts its keys, so the printed order is not the order here. "pi" is the first
  // entry of "pis", and "ecc" drops the first two characters of HexWord's text.
  return {
      {"groups", s.groups},
      {"groups_with_errors", s.groups_with_errors},
      {"pi", s.pis.empty() ? json(nullptr) : json(HexWord(s.pis.front()))},
      {"pis", pis},
      {"ps", s.ps.Any() ? json(DecodeText(TextCodes(s.ps))) : json(nullptr)},
      {"rt", s.radiotext.Any() ? json(DecodeText(RadiotextCodes(s))) : json(nullptr)},
      {"rt_complete", RadiotextComplete(s)},
      {"af", AfJson(s.af)},
      {"af_complete", s.af.Complete()},
      {"clock", clock},
      {"pty", Maybe(s.pty)},
      {"pty_name", s.pty ? json(std::string(PtyName(*s.pty))) : json(nullptr)},
      {"ta", Maybe(s.ta)},
      {"tp", Maybe(s.tp)},
      {"ms", s.music ? json(*s.music ? "music" : "speech") : json(nullptr)},
      {"di", di},
      {"ptyn", s.ptyn.Any() ? json(DecodeText(TextCodes(s.ptyn))) : json(nullptr)},
      {"ecc", s.ecc ? json(HexWord(static_cast<unsigned>(*s.ecc)).substr(2)) : json(nullptr)},
      {"eon", eon},
  };
}

}  // namespace

int SeqShow(const SeqShowOptions& options, std::ostream& out, std::ostream& err) {
  FileReader reader;
  // Where the length is known, it is checked before any output, so a file that ends inside a group
  // is refused with nothing printed.
  if (!OpenInput(options.file, reader, err, options.language) ||
      (reader.Sized() && !IsWholeGroups(options.file, reader.Length(), err, options.language))) {
    return kExitFile;
  }
  StationSummary summary;
  std::string text;
  if (options.json) {
    text = "{\n  \"file\": " + json(options.file).dump() + ",\n  \"groups\": [";
  }
  // The lines go out as they are made, a piece at a time: a file may hold millions of groups.
  const bool read =
      ForEachGroupRun(options.file, reader, err, options.language,
                      [&](std::size_t first, const std::uint8_t* bytes, std::size_t n) {
                        for (std::size_t k = 0; k < n; ++k) {
                          // The index runs on across runs: with first at 1000 and k at 2 it is
                          // 1002. Only group 0 therefore goes without a leading comma.
                          const std::size_t i = first + k;
                          // The group is decoded with what the summary held before it; Add comes
                          // afterwards.
                          const DecodedGroup group = DecodeGroup(
                              UnpackGroup(bytes + k * kGroupBytes), summary.application_groups);
                          summary.Add(group);
                          if (options.json) {
                            text += i == 0 ? "\n    " : ",\n    ";
                            AppendGroupJson(text, i, group);
                          } else {
                            text += GroupLine(i, group);
                            text += '\n';
                          }
                        }
                        if (text.size() >= kOutputPiece) {
                          out << text;
                          text.clear();
                        }
                      });
  // What was gathered before the failure still goes out, without a summary, and the exit code
  // reports the failure.
  if (!read) {
    out << text;
    out.flush();
    return kExitFile;
  }
  if (options.json) {
    // With no groups the array closes on the same line, as [].
    text += summary.groups == 0 ? "],\n  \"summary\": " : "\n  ],\n  \"summary\": ";
    json summary_json = SummaryJson(summary);
    AddApplicationsJson(summary_json, summary);
    text += summary_json.dump();
    text += "\n}\n";
  } else {
    text += SummaryText(summary);
  }
  out << text;
  // Flushed before the message below, so that it follows the listing when both streams share a
  // terminal.
  out.flush();
  if (summary.groups_with_errors > 0) {
    err << Say(options.language, SeqMsg::kCheckWordErrors,
               {options.file, std::to_string(summary.groups_with_errors),
                std::to_string(summary.groups)})
        << "\n";
    return kExitCheckWords;
  }
  return kExitOk;
}

}  // namespace cli
