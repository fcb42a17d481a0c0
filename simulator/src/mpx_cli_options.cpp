/*
 * Registers the multiplex options with CLI11 and turns the strings it collects into an MpxOutput.
 * addMpxOptions() has to run first, because mpxOutputOf() asks the stored option pointers how
 * often each option was given. The checks stop at the first fault, describe it in `error` and
 * return nothing. An option that was not given leaves the default in MpxOutput alone.
 */
#include "mpx_cli_options.h"

#include <CLI/CLI.hpp>

namespace ktsim {

// The parser writes into the members of `values` by reference, so `values` must outlive the parse.
void addMpxOptions(CLI::App& app, MpxOptionValues& values) {
  const auto last = CLI::MultiOptionPolicy::TakeLast;
  values.mpx = app.add_option("--mpx", values.path)->multi_option_policy(last);
  // The order matters: mpxOutputOf() looks up rate, audio, emphasis and area as indexes 0 to 3.
  // --level is listed only so that it is refused without --mpx.
  values.given = {
      app.add_option("--rate", values.rate)->multi_option_policy(last),
      app.add_option("--mpx-audio", values.audio)->multi_option_policy(last),
      app.add_option("--pre-emphasis", values.emphasis)->multi_option_policy(last),
      app.add_option("--ari-area", values.area)->multi_option_policy(last),
      app.add_option("--level", values.levels)
          ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll),
  };
}

std::optional<MpxOutput> mpxOutputOf(const MpxOptionValues& values, std::string& error) {
  // `error` is not cleared here, so it must come in empty for the caller to tell "not asked for"
  // from "wrong".
  if (values.mpx->count() == 0) {
    for (const CLI::Option* option : values.given) {
      if (option->count() > 0) {
        error = "option " + option->get_name() + " needs --mpx";
        return std::nullopt;
      }
    }
    return std::nullopt;
  }
  MpxOutput output;
  output.path = values.path;
  if (output.path.empty()) {
    error = "option --mpx needs a file name or -";
    return std::nullopt;
  }
  const auto given = [&values](std::size_t i) { return values.given.at(i)->count() > 0; };
  if (given(0)) {
    const std::optional<int> rate = mpx::ParseRate(values.rate);
    if (!rate) {
      error = "option --rate needs a sample rate from " + std::to_string(mpx::kMinRate) + " to " +
              std::to_string(mpx::kMaxRate) + " Hz, not '" + values.rate + "'";
      return std::nullopt;
    }
    output.plan.rate = *rate;
  }
  if (given(1)) {
    // Standard output is a choice for --mpx alone, so "-" is refused here.
    if (values.audio.empty() || values.audio == "-") {
      error = "option --mpx-audio needs a file name";
      return std::nullopt;
    }
    // Both files are open for writing at the same time, so they cannot share a name.
    if (values.audio == values.path) {
      error = "options --mpx and --mpx-audio need two different files";
      return std::nullopt;
    }
    output.audioPath = values.audio;
  }
  if (given(2)) {
    const std::optional<mpx::PreEmphasis> emphasis = mpx::ParsePreEmphasis(values.emphasis);
    if (!emphasis) {
      error = "option --pre-emphasis needs 50, 75 or off, not '" + values.emphasis + "'";
      return std::nullopt;
    }
    output.plan.emphasis = *emphasis;
  }
  if (given(3)) {
    const std::optional<mpx::AriArea> area = mpx::ParseArea(values.area);
    if (!area) {
      error = "option --ari-area needs a letter from A to F, not '" + values.area + "'";
      return std::nullopt;
    }
    output.plan.area = *area;
  }
  // Unlike the other options, --level keeps each value given, and they are applied in order to the
  // same set of levels.
  for (const std::string& level : values.levels) {
    if (!mpx::ApplyLevel(level, output.plan.levels)) {
      error = "option --level needs pilot, rds, ari or tones = a fraction from 0 to 1, not '" +
              level + "'";
      return std::nullopt;
    }
  }
  // Runs once all options are in the plan, so that it is judged as a whole; a fault is reported
  // under --level.
  if (const std::optional<std::string> fault = mpx::CheckPlan(output.plan)) {
    error = "--level: " + *fault;
    return std::nullopt;
  }
  return output;
}

const char* mpxUsage() {
  return R"(Multiplex output (the signal of what the generator is doing, in real time):
  --mpx FILE|-          write it to a WAV or FLAC file (by the name's extension), or as
                        raw 16-bit little-endian samples to standard output (-), which
                        then prints the device path on standard error instead
  --rate HZ             sample rate, 120000 to 2000000 (default 228000)
  --mpx-speed N         the same as --clock-speed N (below): the signal follows the
                        generator's clock
  --mpx-audio FILE      also write the external modulator's channels (ST2L, ST2R) as a
                        two-channel 48 kHz WAV or FLAC file
  --pre-emphasis 50|75|off  of the stereo test tones, in microseconds (default 50)
  --ari-area A-F        the ARI area tone that BK sends (default A)
  --level NAME=FRACTION the level of pilot, rds, ari or tones as a fraction of 75 kHz
                        deviation (defaults 0.09, 0.04, 0.05, 0.775); may be repeated
)";
}

}  // namespace ktsim
