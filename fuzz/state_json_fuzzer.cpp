// Status files as `state apply` reads them, on any text: the JSON parser and the checks of
// every field, before anything goes to the generator.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "state_json.h"
#include "switch_names.h"

namespace {

// The longest message: a key cut after 120 bytes and the text around it.
constexpr std::size_t kMaxMessage = 300;

bool Flag(int value) {
  return value >= -1 && value <= 1;
}

bool Frequency(double mhz) {
  return mhz == -1.0 || (mhz >= 87.5 && mhz <= 108.0);
}

void CheckAccepted(const sKT_state& s) {
  FUZZ_CHECK(s.prog >= -1 && s.prog <= 63);
  FUZZ_CHECK(Frequency(s.freqA) && Frequency(s.freqB));
  FUZZ_CHECK(Flag(s.freq));
  for (const auto& entry : cli::kSwitchNames) {
    FUZZ_CHECK(Flag(s.*entry.field));
  }
}

// What state save writes of an accepted status is accepted again, and once written it stays
// the same.
sKT_state Again(const sKT_state& state) {
  const std::string saved = cli::StateToJson(state).dump();
  const cli::StateFromJsonResult parsed =
      cli::StateFromJson(nlohmann::json::parse(saved), cli::Language::kEnglish);
  FUZZ_CHECK(parsed.ok);
  CheckAccepted(parsed.state);
  return parsed.state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const cli::Language language : {cli::Language::kEnglish, cli::Language::kGerman}) {
    const cli::StateFromJsonResult result = cli::StateFromText(text, language);
    if (!result.ok) {
      FUZZ_CHECK(!result.error.empty());
      FUZZ_CHECK(result.error.size() <= kMaxMessage);
      FUZZ_CHECK(Printable(result.error));
      continue;
    }
    CheckAccepted(result.state);
    const sKT_state once = Again(result.state);
    const sKT_state twice = Again(once);
    FUZZ_CHECK(cli::StateToJson(once) == cli::StateToJson(twice));
  }
  return 0;
}
