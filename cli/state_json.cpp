/*
 * Converts the generator's status record to JSON or readable lines, and the text of a status file
 * back into a record. A negative number in the record means unknown and corresponds to null in
 * JSON. The switches are written, printed and read through the one table kSwitchNames, which pairs
 * each name with a member pointer. On the way back, StateFromText checks the text as a whole and
 * hands the parsed value to StateFromJson, which fills a record from UnsetState field by field.
 */
#include "state_json.h"

#include <array>
#include <charconv>
#include <iomanip>
#include <set>
#include <sstream>

#include "kt_text/utf8.h"
#include "messages.h"
#include "seq/seq_messages.h"
#include "switch_names.h"

namespace cli {

namespace {

// The carrier band.
constexpr double kLowestMHz = 87.5;
// Both limits belong to the band: StateFromJson accepts 87.5 and 108.0 themselves.
constexpr double kHighestMHz = 108.0;

nlohmann::ordered_json Frequency(double mhz) {
  // Written as a negated comparison so that NaN, which fails every comparison, counts as unknown
  // along with -1.0.
  if (!(mhz >= 0.0)) {
    return nullptr;
  }
  return OneDecimal(mhz);
}

// Three outcomes: negative gives null, 0 gives false, and any other value, such as 2, gives true.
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
  // The classic locale keeps the decimal point a dot, whatever global locale is set.
  text.imbue(std::locale::classic());
  text << std::fixed << std::setprecision(1) << mhz << " MHz";
  return text.str();
}

void Line(std::ostream& out, std::string_view name, const std::string& value, Language language) {
  // The German names are longer.
  out << kt_text::PadRight(name, language == Language::kGerman ? 12 : 9) << value << '\n';
}

}  // namespace

// ordered_json keeps the order of insertion, so the assignments here and the order of kSwitchNames
// fix the order of the output.
nlohmann::ordered_json StateToJson(const sKT_state& state) {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["prog"] =
      state.prog < 0 ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(state.prog);
  json["freq_a"] = Frequency(state.freqA);
  json["freq_b"] = Frequency(state.freqB);
  // 1 is A, and 0 or anything above 1 is B; StateFromJson stores 1 and 0 for the way back.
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
  // Switch names are printed as the table has them in both languages, while the four labels above
  // come from the message texts.
  for (const auto& entry : kSwitchNames) {
    Line(out, entry.name, FlagText(state.*entry.field, language), language);
  }
}

// Writes the number with one decimal and reads that text back: 101.26 becomes "101.3" and then
// 101.3. A value too long for the buffer, such as 1e100, makes to_chars fail and is returned
// unchanged.
double OneDecimal(double mhz) {
  std::array<char, 64> text{};
  const auto [end, error] =
      std::to_chars(text.data(), text.data() + text.size(), mhz, std::chars_format::fixed, 1);
  double value = 0.0;
  if (error != std::errc() || std::from_chars(text.data(), end, value).ec != std::errc()) {
    return mhz;  // not a number the line could carry
  }
  return value;
}

sKT_state UnsetState() {
  // The braces zero the record, but 0 is a real value for these fields (program 0, carrier B,
  // switch off), so each must be set to unknown explicitly.
  sKT_state s{};
  s.prog = -1;
  s.freqA = -1.0;
  s.freqB = -1.0;
  s.freq = -1;
  for (const auto& entry : kSwitchNames) {
    s.*entry.field = -1;
  }
  return s;
}

std::string ValueText(const nlohmann::ordered_json& value, Language language) {
  if (value.is_null()) {
    return std::string(Text(language, Msg::kUnknown));
  }
  if (value.is_boolean()) {
    return std::string(Text(language, value.get<bool>() ? Msg::kOn : Msg::kOff));
  }
  if (value.is_string()) {
    // Taken directly because dump() would put quotes around the text.
    return value.get<std::string>();
  }
  return value.dump();
}

// Fields are stored as they pass, so after a refusal the record may be partly filled; it may be
// used only when ok is true.
StateFromJsonResult StateFromJson(const nlohmann::json& json, Language language) {
  StateFromJsonResult result;
  sKT_state& s = result.state;
  s = UnsetState();
  if (!json.is_object()) {
    result.error = Text(language, Msg::kStateNotObject);
    return result;
  }
  // Every field is checked before the record is used, so that nothing of a file that
  // cannot be used reaches the generator.
  for (const auto& [key, value] : json.items()) {
    const std::string name = ShownInput(language, key, true);
    // Returns a copy of the result with the error filled in; ok is still false at this point.
    const auto refuse = [&](Msg why) {
      result.error = Fill(Text(language, why), {name});
      return result;
    };
    if (key == "prog") {
      // Skipping a null leaves the unknown value from UnsetState in place.
      if (value.is_null()) {
        continue;
      }
      // The integer test comes first, so 5.0 is refused. The range is tested as long long, since a
      // large number such as 4294967296 could otherwise shrink to a valid slot when cut to an int.
      if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 63) {
        return refuse(Msg::kStateProgRange);
      }
      s.prog = value.get<int>();
    } else if (key == "freq_a" || key == "freq_b") {
      if (value.is_null()) {
        continue;
      }
      // The band the generator takes, as the library checks it.
      if (!value.is_number() ||
          !(value.get<double>() >= kLowestMHz && value.get<double>() <= kHighestMHz)) {
        return refuse(Msg::kStateFrequencyRange);
      }
      (key == "freq_a" ? s.freqA : s.freqB) = value.get<double>();
    } else if (key == "carrier") {
      if (value.is_null()) {
        continue;
      }
      // A value of another type compares unequal to both strings, so numbers and a lower-case "a"
      // are refused here too.
      if (value != "A" && value != "B") {
        return refuse(Msg::kStateCarrierValue);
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
        return refuse(Msg::kStateUnknownField);
      }
      // The numbers 0 and 1 are refused as well; a switch takes true, false or null.
      if (!value.is_null() && !value.is_boolean()) {
        return refuse(Msg::kStateSwitchValue);
      }
      s.*found->field = value.is_null() ? -1 : (value.get<bool>() ? 1 : 0);
    }
  }
  // Reached only when no field was refused. An empty object gets here too and gives a record with
  // everything unknown.
  result.ok = true;
  return result;
}

StateFromJsonResult StateFromText(std::string_view text, Language language) {
  StateFromJsonResult result;
  // The parser takes a NUL byte for the end of the text: whatever follows it would be
  // dropped unseen. No JSON text holds one.
  const std::size_t nul = text.find('\0');
  // Without a NUL, nul is npos and substr keeps the whole text. With {"prog":1} followed by a NUL,
  // the first 10 bytes are parsed and the error below names 10.
  const std::string_view json_text = text.substr(0, nul);
  // A field given twice would otherwise leave only its last value.
  std::string duplicate;
  std::set<std::string> keys;
  const nlohmann::json::parser_callback_t note_keys =
      [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        // Depth 1 is the outermost object, so keys nested deeper are not compared. For prog,
        // freq_a, prog the third insert fails and "prog" is noted; later repeats do not replace
        // it.
        if (event == nlohmann::json::parse_event_t::key && depth == 1 && parsed.is_string() &&
            !keys.insert(parsed.get<std::string>()).second && duplicate.empty()) {
          duplicate = parsed.get<std::string>();
        }
        // Returning false would make the parser drop the key's value.
        return true;
      };
  // The last argument turns exceptions off; broken text yields a discarded value instead.
  const nlohmann::json json = nlohmann::json::parse(json_text, note_keys, false);
  if (json.is_discarded()) {
    result.error = Text(language, Msg::kStateNotJson);
    return result;
  }
  if (nul != std::string_view::npos) {
    result.error = Fill(Text(language, Msg::kStateTrailingBytes), {std::to_string(nul)});
    return result;
  }
  if (!duplicate.empty()) {
    result.error =
        Fill(Text(language, Msg::kStateDuplicateField), {ShownInput(language, duplicate, true)});
    return result;
  }
  return StateFromJson(json, language);
}

}  // namespace cli
