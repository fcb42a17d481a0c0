/*
 * Turns text into the settings of a signal plan and checks a finished plan. The parsers give
 * nullopt, and ApplyLevel false, for text they do not accept; CheckPlan works the other way round,
 * with nullopt for a good plan and a message for a bad one. ApplyLevel sees one level at a time,
 * so the limit on their sum holds only once CheckPlan has run after the last change.
 */
#include "mpx/signal_plan.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace mpx {

namespace {

constexpr double k50us = 50e-6;
constexpr double k75us = 75e-6;
// Rounding in the levels' sum is no overdrive.
constexpr double kFullScaleSlack = 1e-9;

struct LevelName {
  std::string_view name;
  double Levels::*field;
};

// CheckPlan and ApplyLevel both walk this table, so a level without a row here can neither be set
// by name nor be range checked.
constexpr std::array<LevelName, 4> kLevelNames{{
    {"pilot", &Levels::pilot},
    {"rds", &Levels::rds},
    {"ari", &Levels::ari},
    {"tones", &Levels::tones},
}};

std::optional<double> ParseFraction(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [last, fault] = std::from_chars(text.data(), end, value);
  // The whole text must be the number, so "0.5x" fails on last != end. The range test is negated
  // because from_chars accepts "nan", for which both comparisons are false.
  if (fault != std::errc() || last != end || !(value >= 0.0 && value <= 1.0)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

double AreaToneHz(AriArea area) {
  // The enumerator's value is the index of its divisor; at() throws for a value outside the table.
  return 57000.0 / kAreaDivisors.at(static_cast<std::size_t>(area));
}

double PreEmphasisSeconds(PreEmphasis emphasis) {
  switch (emphasis) {
    case PreEmphasis::k50us:
      return k50us;
    case PreEmphasis::k75us:
      return k75us;
    case PreEmphasis::kOff:
      break;
  }
  return 0.0;
}

double PeakOfLevels(const Levels& levels) {
  // The ARI carrier peaks when both its modulating tones do, hence its level times one plus both
  // depths.
  return levels.pilot + levels.rds + levels.ari * (1.0 + kAreaDepth + kAnnouncementDepth) +
         levels.tones;
}

std::optional<std::string> CheckPlan(const SignalPlan& plan) {
  if (plan.rate < kMinRate || plan.rate > kMaxRate) {
    return "the sample rate " + std::to_string(plan.rate) + " Hz lies outside " +
           std::to_string(kMinRate) + " to " + std::to_string(kMaxRate) + " Hz";
  }
  // Runs before the sum: a negative level could hide an excess in another, and a NaN sum would
  // pass the > below.
  for (const LevelName& level : kLevelNames) {
    const double value = plan.levels.*level.field;
    if (!(value >= 0.0 && value <= 1.0)) {
      return "the " + std::string(level.name) + " level must lie between 0 and 1";
    }
  }
  if (const double peak = PeakOfLevels(plan.levels); peak > 1.0 + kFullScaleSlack) {
    std::array<char, 32> shown{};
    std::snprintf(shown.data(), shown.size(), "%.4g", peak);
    return std::string("the levels add up to ") + shown.data() + ", more than full deviation (1)";
  }
  return std::nullopt;
}

std::optional<AriArea> ParseArea(std::string_view text) {
  if (text.size() != 1) {
    return std::nullopt;
  }
  const char letter = text.front();
  if (letter >= 'A' && letter <= 'F') {
    // 'C' - 'A' is 2, the enumerator with value 2; lower case gives the same.
    return static_cast<AriArea>(letter - 'A');
  }
  if (letter >= 'a' && letter <= 'f') {
    return static_cast<AriArea>(letter - 'a');
  }
  return std::nullopt;
}

std::optional<PreEmphasis> ParsePreEmphasis(std::string_view text) {
  if (text == "50") {
    return PreEmphasis::k50us;
  }
  if (text == "75") {
    return PreEmphasis::k75us;
  }
  if (text == "off") {
    return PreEmphasis::kOff;
  }
  return std::nullopt;
}

bool ApplyLevel(std::string_view assignment, Levels& levels) {
  const std::size_t equals = assignment.find('=');
  if (equals == std::string_view::npos) {
    return false;
  }
  const std::string_view name = assignment.substr(0, equals);
  // Splitting at the first '=' leaves "0.1=2" as the value of "rds=0.1=2", which is refused. On
  // failure the levels stay as they were.
  const std::optional<double> value = ParseFraction(assignment.substr(equals + 1));
  if (!value) {
    return false;
  }
  for (const LevelName& level : kLevelNames) {
    if (level.name == name) {
      levels.*level.field = *value;
      return true;
    }
  }
  return false;
}

std::optional<int> ParseRate(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [last, fault] = std::from_chars(text.data(), end, value);
  // A number too large for int comes back as a fault, not as a wrapped value.
  if (fault != std::errc() || last != end || value < kMinRate || value > kMaxRate) {
    return std::nullopt;
  }
  return value;
}

}  // namespace mpx
