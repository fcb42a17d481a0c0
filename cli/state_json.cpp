#include "state_json.h"

#include <cmath>
#include <iomanip>
#include <sstream>

#include "kt_text/utf8.h"
#include "messages.h"
#include "seq/seq_messages.h"
#include "switch_names.h"

namespace cli {

namespace {

nlohmann::ordered_json Frequency(double mhz) {
  if (!(mhz >= 0.0)) {
    return nullptr;
  }
  return std::round(mhz * 10.0) / 10.0;
}

nlohmann::ordered_json Flag(int value) {
  if (value < 0) {
    return nullptr;
  }
  return value != 0;
}

std::string FlagText(int value, Language language) {
  if (value < 0) {
    return std::string(Text(language, Msg::kUnknown));
  }
  return std::string(Text(language, value != 0 ? Msg::kOn : Msg::kOff));
}

std::string FrequencyText(double mhz, Language language) {
  if (!(mhz >= 0.0)) {
    return std::string(Text(language, Msg::kUnknown));
  }
  std::ostringstream text;
  text.imbue(std::locale::classic());
  text << std::fixed << std::setprecision(1) << mhz << " MHz";
  return text.str();
}

void Line(std::ostream& out, std::string_view name, const std::string& value, Language language) {
  // The German names are longer.
  out << kt_text::PadRight(name, language == Language::kGerman ? 12 : 9) << value << '\n';
}

}  // namespace

nlohmann::ordered_json StateToJson(const sKT_state& state) {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["prog"] =
      state.prog < 0 ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(state.prog);
  json["freq_a"] = Frequency(state.freqA);
  json["freq_b"] = Frequency(state.freqB);
  json["carrier"] = state.freq < 0    ? nlohmann::ordered_json(nullptr)
                    : state.freq == 1 ? nlohmann::ordered_json("A")
                                      : nlohmann::ordered_json("B");
  for (const auto& entry : kSwitchNames) {
    json[std::string(entry.name)] = Flag(state.*entry.field);
  }
  return json;
}

void PrintState(std::ostream& out, const sKT_state& state, Language language) {
  const std::string unknown(Text(language, Msg::kUnknown));
  Line(out, Text(language, Msg::kStatusProgram),
       state.prog < 0 ? unknown : std::to_string(state.prog), language);
  Line(out, Text(language, Msg::kStatusFrequencyA), FrequencyText(state.freqA, language), language);
  Line(out, Text(language, Msg::kStatusFrequencyB), FrequencyText(state.freqB, language), language);
  Line(out, Text(language, Msg::kStatusCarrier),
       state.freq < 0    ? unknown
       : state.freq == 1 ? "A"
                         : "B",
       language);
  for (const auto& entry : kSwitchNames) {
    Line(out, entry.name, FlagText(state.*entry.field, language), language);
  }
}

StateFromJsonResult StateFromJson(const nlohmann::json& json, Language language) {
  StateFromJsonResult result;
  sKT_state& s = result.state;
  s.prog = -1;
  s.freqA = -1.0;
  s.freqB = -1.0;
  s.freq = -1;
  for (const auto& entry : kSwitchNames) {
    s.*entry.field = -1;
  }
  if (!json.is_object()) {
    result.error = "not a JSON object";
    return result;
  }
  for (const auto& [key, value] : json.items()) {
    if (value.is_null()) {
      if (key == "prog" || key == "freq_a" || key == "freq_b" || key == "carrier") {
        continue;
      }
    }
    if (key == "prog") {
      if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 63) {
        result.error = "\"prog\" must be a slot number 0 to 63 or null";
        return result;
      }
      s.prog = value.get<int>();
    } else if (key == "freq_a" || key == "freq_b") {
      // The generator takes one decimal: what rounds to nothing is no frequency.
      if (!value.is_number() || !(std::round(value.get<double>() * 10.0) / 10.0 > 0.0)) {
        result.error = "\"" + key + "\" must be a frequency in MHz or null";
        return result;
      }
      (key == "freq_a" ? s.freqA : s.freqB) = value.get<double>();
    } else if (key == "carrier") {
      if (value != "A" && value != "B") {
        result.error = "\"carrier\" must be \"A\", \"B\" or null";
        return result;
      }
      s.freq = value == "A" ? 1 : 0;
    } else {
      const SwitchName* found = nullptr;
      for (const auto& entry : kSwitchNames) {
        if (entry.name == key) {
          found = &entry;
        }
      }
      if (found == nullptr) {
        result.error = "unknown field " + ShownInput(language, key, true);
        return result;
      }
      if (!value.is_null() && !value.is_boolean()) {
        result.error = "\"" + key + "\" must be true, false or null";
        return result;
      }
      s.*found->field = value.is_null() ? -1 : (value.get<bool>() ? 1 : 0);
    }
  }
  result.ok = true;
  return result;
}

}  // namespace cli
