// Scenarios as `kt47200m scenario` reads them, on any text: the phases laid over the top level,
// their lengths and slots, and the wording of a refusal.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "rds/group.h"
#include "rds/scenario.h"
#include "scenario_messages.h"

namespace {

// The longest message: a key and four quoted values, each cut after 120 bytes, and the text
// around them.
constexpr std::size_t kMaxMessage = 2000;

void CheckScenario(const rds::Scenario& s) {
  FUZZ_CHECK(!s.phases.empty());
  std::size_t total = 0;
  for (std::size_t i = 0; i < s.phases.size(); ++i) {
    const rds::ScenarioPhase& p = s.phases[i];
    FUZZ_CHECK(p.pass_groups > 0 && p.repeats >= 1);
    FUZZ_CHECK(p.groups.size() == p.pass_groups * static_cast<std::size_t>(p.repeats));
    FUZZ_CHECK(p.times >= 0 && p.times <= rds::kMaxPhaseTimes);
    FUZZ_CHECK(p.times > 0 || i + 1 == s.phases.size());
    FUZZ_CHECK(rds::UnpackGroup(rds::PackGroup(p.groups.front()).data()).Ok());
    total += p.groups.size();
  }
  FUZZ_CHECK(total <= rds::kMaxScenarioGroups);
  const auto placed = rds::PlaceScenario(s, 1, true);
  FUZZ_CHECK(placed.has_value() == (s.phases.size() <= 63));
  if (placed) {
    FUZZ_CHECK(placed->back().next == (s.phases.back().times == 0 ? 0 : 1));
    for (std::size_t i = 0; i < placed->size(); ++i) {
      FUZZ_CHECK((*placed)[i].slot == static_cast<int>(i) + 1);
      FUZZ_CHECK((*placed)[i].end >= (*placed)[i].start);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const rds::ScenarioResult result = rds::ParseScenario(text, "s.toml");
  if (result.scenario) {
    CheckScenario(*result.scenario);
    return 0;
  }
  for (const cli::Language language : {cli::Language::kEnglish, cli::Language::kGerman}) {
    const std::string message = cli::ScenarioErrorText(result.error, "s.toml", language);
    FUZZ_CHECK(message.rfind("s.toml", 0) == 0);
    FUZZ_CHECK(message.size() <= kMaxMessage);
    FUZZ_CHECK(Printable(message));
  }
  return 0;
}
