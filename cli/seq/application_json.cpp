/*
 * Turns what a station summary knows about its applications into JSON and adds it to a summary
 * object built beforehand. The helpers read the station data and return values of their own; only
 * AddApplicationsJson changes the caller's object. Optional parts that are absent become null
 * instead of a missing key. The "eon" list has to be filled before the call, since its entries are
 * extended here, not created.
 */
#include "seq/application_json.h"

#include <string>

#include "rds/alternative_frequency.h"
#include "rds/application_text.h"
#include "rds/hex_text.h"
#include "rds/long_texts.h"
#include "rds/open_data.h"
#include "rds/rt_plus.h"
#include "rds/tmc.h"

namespace cli {

using namespace rds;

namespace {

using nlohmann::json;

json PinJson(const std::optional<ProgrammeItem>& pin) {
  if (!pin) {
    return nullptr;
  }
  return {{"day", pin->day}, {"hour", pin->hour}, {"minute", pin->minute}};
}

// A code for which AfTenthsFromCode has no value gives 0.0, so its pair keeps both places; 876
// tenths give 87.6.
double Mhz(std::uint8_t code) {
  return AfTenthsFromCode(code).value_or(0) / 10.0;
}

json RtPlusJson(const StationSummary& s) {
  // Tests whether the flag is present, not its value: a flag of false still yields an object, with
  // "running" false.
  if (!s.rt_plus_running) {
    return nullptr;
  }
  json tags = json::array();
  for (const RtPlusTag& tag : s.rt_plus_tags) {
    const std::string_view name = RtPlusTypeName(tag.type);
    tags.push_back({{"type", name.empty() ? json(nullptr) : json(std::string(name))},
                    {"code", tag.type},
                    {"start", tag.start},
                    {"length", tag.length},
                    {"text", RtPlusTagText(s, tag)}});
  }
  const auto found = s.applications.find(kAidRtPlus);
  return {{"group", found == s.applications.end() ? json(nullptr)
                                                  : json(GroupCodeName(found->second.group_code))},
          {"running", *s.rt_plus_running},
          {"toggle", s.rt_plus_toggle.value_or(false)},
          {"tags", tags}};
}

json TmcJson(const StationSummary& s) {
  // Messages without system data give an object with "messages" alone; system data without
  // messages gives an empty "messages" list.
  if (!s.tmc_system && s.tmc.Messages().empty()) {
    return nullptr;
  }
  json messages = json::array();
  for (const TmcMessage& m : s.tmc.Messages()) {
    json content = json::array();
    for (const TmcLabel& l : m.content) {
      // A pair such as [9, 1477] keeps the order and any repeated label, which an object keyed by
      // label would lose.
      content.push_back({l.label, l.value});
    }
    messages.push_back({{"event", m.event},
                        {"location", m.location},
                        {"extent", m.extent},
                        {"direction", m.negative ? "negative" : "positive"},
                        {"duration", m.duration},
                        {"diversion", m.diversion},
                        {"content", content}});
  }
  json out = {{"messages", messages}};
  if (s.tmc_system) {
    const TmcSystem& t = *s.tmc_system;
    json scope = json::array();
    constexpr std::array<std::pair<unsigned, const char*>, 4> kScopes{{
        {kTmcInternational, "international"},
        {kTmcNational, "national"},
        {kTmcRegional, "regional"},
        {kTmcUrban, "urban"},
    }};
    for (const auto& [bit, name] : kScopes) {
      // Several bits may be set and then give several names, in table order; zero gives an empty
      // list.
      if ((t.scope & bit) != 0) {
        scope.push_back(name);
      }
    }
    // update keeps "messages" and adds these keys beside it. The mask holds the gap index within 0
    // to 3, so 5 would read entry 1.
    out.update({{"ltn", t.ltn},
                {"afi", t.afi},
                {"mode", t.enhanced ? "enhanced" : "basic"},
                {"scope", scope},
                {"gap", kTmcGapGroups[t.gap & 3U]},
                {"sid", t.sid},
                {"ta", t.ta},
                {"tw", t.tw},
                {"td", t.td}});
  }
  return out;
}

}  // namespace

void AddApplicationsJson(json& summary_json, const StationSummary& s) {
  json oda = json::array();
  for (const auto& [aid, a] : s.applications) {
    const std::string_view name = ApplicationName(aid);
    oda.push_back({{"aid", HexWord(aid)},
                   {"name", name.empty() ? json(nullptr) : json(std::string(name))},
                   {"group", GroupCodeName(a.group_code)},
                   {"message", HexWord(a.message)}});
  }
  summary_json["pin"] = PinJson(s.pin);
  summary_json["oda"] = oda;
  summary_json["rtplus"] = RtPlusJson(s);
  summary_json["ert"] = s.ert.Any() ? json(ErtText(s)) : json(nullptr);
  summary_json["long_ps"] =
      s.long_ps.Any() ? json(ShownUtf8(BytesUpToReturn(s.long_ps))) : json(nullptr);
  summary_json["tmc"] = TmcJson(s);
  json& eon = summary_json["eon"];
  std::size_t i = 0;
  for (const auto& [pi, on] : s.other_networks) {
    // Without this stop, operator[] would grow the array beyond the caller's entries. If "eon" was
    // absent, the lookup above made it null, whose size is 0, so the loop ends at once.
    if (i >= eon.size()) {
      break;
    }
    json mapped = json::array();
    for (const auto& pair : on.mapped) {
      mapped.push_back({Mhz(pair[0]), Mhz(pair[1])});
    }
    json linkage = nullptr;
    if (on.linkage) {
      linkage = {{"la", on.linkage->la},
                 {"eg", on.linkage->eg},
                 {"ils", on.linkage->ils},
                 {"lsn", on.linkage->lsn}};
    }
    eon[i]["mapped"] = mapped;
    eon[i]["linkage"] = linkage;
    eon[i]["pin"] = PinJson(on.pin);
    eon[i]["switched"] = on.switched;
    ++i;
  }
}

}  // namespace cli
