// seq render: a group file or a description as the multiplex signal a generator would send,
// written to a WAV or FLAC file (or raw samples to stdout) as fast as it can be rendered.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "commands.h"
#include "context.h"
#include "mpx/audio_tones.h"
#include "mpx/group_source.h"
#include "mpx/renderer.h"
#include "mpx/sample_file.h"
#include "option_checks.h"
#include "rds/demo_programs.h"
#include "rds/description_file.h"
#include "rds/group.h"
#include "rds/input_bounds.h"
#include "rds/sequence_description.h"
#include "seq/seq_messages.h"
#include "whole_file.h"

namespace cli {

namespace {

// Group files up to 16 MiB (about 31 hours of signal).
constexpr std::uint64_t kMaxRenderInputBytes = std::uint64_t{16} << 20U;
// An RDS group is 104 bits sent at 1187.5 bit/s, so about 0.0876 s.
constexpr double kGroupSeconds = 104 / 1187.5;
// The shortest automatic length: 50 groups last about 4.4 s and are repeated until 10 s are full.
// An explicit --seconds may be shorter.
constexpr double kDefaultSeconds = 10.0;
// The upper limit for --seconds only; a length taken from the groups themselves is not compared
// with it.
constexpr double kMaxSeconds = 24 * 3600.0;
// Samples rendered and written at a time.
constexpr std::size_t kBlock = 1 << 16U;

// The options as typed. PlanOf() turns the text fields into a plan; an empty rate, emphasis or
// area means not given and leaves the plan's default.
struct RenderOptions {
  std::string input;
  int demo = 0;  // 1 or 2: a built-in demonstration program instead of the input
  std::string output;
  std::string audio;
  double seconds = 0;  // 0: one pass, at least kDefaultSeconds
  std::string rate;
  std::string pilot = "on";
  std::string stereo = "on";
  std::vector<std::string> tones;
  std::vector<std::string> ari;
  std::string emphasis;
  std::string area;
  std::vector<std::string> levels;
};

// The texts of this command, English and German.
struct Text {
  const char* english;
  const char* german;
};

// The detail is appended untranslated, which is why the texts that take one end in a space.
std::string Say(const Context& context, const Text& text, const std::string& detail = {}) {
  return (context.language == Language::kGerman ? text.german : text.english) + detail;
}

constexpr Text kNotWholeGroups{"not a whole number of 13-byte groups: ",
                               "keine ganze Zahl von 13-Byte-Gruppen: "};
constexpr Text kNoGroups{"no groups to send: ", "keine Gruppen zu senden: "};
constexpr Text kBadValue{"invalid value: ", "ungültiger Wert: "};
constexpr Text kNeedsAudio{"--tones st2l and st2r need --audio FILE",
                           "--tones st2l und st2r brauchen --audio DATEI"};
constexpr Text kAudioApart{"--audio needs a file of its own, not the output or -",
                           "--audio braucht eine eigene Datei, nicht die Ausgabe oder -"};
constexpr Text kInputOrDemo{"give either a file or --demo",
                            "entweder eine Datei oder --demo angeben"};
constexpr Text kRendered{"seconds of multiplex signal written to ",
                         "Sekunden Multiplexsignal geschrieben nach "};

// Only the ending counts, in lower case: "a.toml" is a description, while "a.TOML" and a bare
// ".toml" are read as group files.
bool IsDescription(const std::string& path) {
  return path.size() > 5 && path.compare(path.size() - 5, 5, ".toml") == 0;
}

// The groups of a group file or of one pass of a description; nothing (reported) on failure.
std::optional<std::vector<std::uint8_t>> ReadGroups(Context& context, const std::string& path) {
  std::string data;
  std::string error;
  const bool description = IsDescription(path);
  // The limit depends on the kind of input, so the kind is settled from the name before the file
  // is read.
  if (!ReadWholeFile(path, data, error, context.language,
                     description ? rds::kMaxTextInputBytes : kMaxRenderInputBytes)) {
    context.Fail(kExitFile, error);
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  if (description) {
    const rds::DescriptionResult parsed = rds::ParseDescription(data, path);
    if (!parsed.description) {
      context.Fail(kExitFile, DescriptionErrorText(parsed.error, path, context.language));
      return std::nullopt;
    }
    // Packs each group into the byte layout of a group file, so the caller need not know which
    // kind of input it had.
    for (const rds::Group& group : rds::BuildPass(*parsed.description)) {
      const rds::GroupBytes packed = rds::PackGroup(group);
      bytes.insert(bytes.end(), packed.begin(), packed.end());
    }
  } else {
    bytes.assign(data.begin(), data.end());
    // 26 bytes are two groups; 27 leave a remainder of 1 and are refused rather than cut short.
    if (bytes.size() % rds::kGroupBytes != 0) {
      context.Fail(kExitFile, Say(context, kNotWholeGroups, path));
      return std::nullopt;
    }
  }
  // An empty file passes the remainder test, since 0 is a multiple of 13, and a description may
  // yield no groups. Either would leave nothing to repeat.
  if (bytes.empty()) {
    context.Fail(kExitFile, Say(context, kNoGroups, path));
    return std::nullopt;
  }
  return bytes;
}

bool OnOff(const std::string& value) {
  return value == "on";
}

// The plan and switches of the options; false (reported) for a bad value.
bool PlanOf(Context& context, const RenderOptions& o, mpx::SignalPlan& plan,
            mpx::SignalSwitches& on) {
  // Reports and returns false, so a check below can fail in a single return statement.
  const auto bad = [&context](const std::string& what) {
    context.Fail(kExitUsage, Say(context, kBadValue, what));
    return false;
  };
  if (!o.rate.empty()) {
    const std::optional<int> rate = mpx::ParseRate(o.rate);
    if (!rate) {
      return bad("--rate " + o.rate);
    }
    plan.rate = *rate;
  }
  if (!o.emphasis.empty()) {
    const std::optional<mpx::PreEmphasis> emphasis = mpx::ParsePreEmphasis(o.emphasis);
    if (!emphasis) {
      return bad("--pre-emphasis " + o.emphasis);
    }
    plan.emphasis = *emphasis;
  }
  if (!o.area.empty()) {
    const std::optional<mpx::AriArea> area = mpx::ParseArea(o.area);
    if (!area) {
      return bad("--ari-area " + o.area);
    }
    plan.area = *area;
  }
  // Applied in the order given; the first one that ApplyLevel() refuses ends the command.
  for (const std::string& level : o.levels) {
    if (!mpx::ApplyLevel(level, plan.levels)) {
      return bad("--level " + level);
    }
  }
  // Comes after all single values are in place, because it judges the plan as a whole.
  if (const std::optional<std::string> fault = mpx::CheckPlan(plan)) {
    context.Fail(kExitUsage, *fault);
    return false;
  }
  on = mpx::SignalSwitches{};
  on.pilot = OnOff(o.pilot);
  on.stereo = OnOff(o.stereo);
  // Each switch is or-ed with its old value, so order and repeats make no difference:
  // "st1l,st2r,st1l" sets st1l and st2r.
  for (const std::string& tone : o.tones) {
    on.st1l = on.st1l || tone == "st1l";
    on.st1r = on.st1r || tone == "st1r";
    on.st2l = on.st2l || tone == "st2l";
    on.st2r = on.st2r || tone == "st2r";
  }
  for (const std::string& ari : o.ari) {
    on.sk = on.sk || ari == "sk";
    on.bk = on.bk || ari == "bk";
    on.dk = on.dk || ari == "dk";
  }
  // The st2 tones are what Render() writes to the audio file; without --audio there is no file for
  // them.
  if ((on.st2l || on.st2r) && o.audio.empty()) {
    context.Fail(kExitUsage, Say(context, kNeedsAudio));
    return false;
  }
  // The multiplex signal and the audio differ in channel count (1 and 2) and each has its own
  // sample rate, so they cannot share one stream.
  if (!o.audio.empty() && (o.audio == o.output || o.audio == "-")) {
    context.Fail(kExitUsage, Say(context, kAudioApart));
    return false;
  }
  return true;
}

// Options are judged and the groups loaded before any file is opened, so a usage mistake or
// unreadable input does not replace an existing output file.
void Render(Context& context, const RenderOptions& o) {
  mpx::SignalPlan plan;
  mpx::SignalSwitches on;
  if (!PlanOf(context, o, plan, on)) {
    return;
  }
  // Each side is true when its source is absent. Equal sides mean that neither or both were given,
  // and both cases are errors.
  if (o.input.empty() == (o.demo == 0)) {
    context.Fail(kExitUsage, Say(context, kInputOrDemo));
    return;
  }
  std::optional<std::vector<std::uint8_t>> groups;
  if (o.demo != 0) {
    const rds::DemoProgram& program = rds::DemoProgramFor(o.demo);
    // Copied into a vector, so that built-in and file groups can be moved into the source in the
    // same way.
    groups.emplace(program.data, program.data + program.Bytes());
  } else {
    groups = ReadGroups(context, o.input);
  }
  // ReadGroups() has already reported the reason.
  if (!groups) {
    return;
  }
  // Must be taken before the groups are moved into the source below.
  const std::size_t pass_groups = groups->size() / rds::kGroupBytes;
  const double pass = static_cast<double>(pass_groups) * kGroupSeconds;
  // Without --seconds, 200 groups give one pass of about 17.5 s, while 50 groups are raised to 10
  // s.
  const double seconds = o.seconds > 0 ? o.seconds : std::max(pass, kDefaultSeconds);
  auto samples = static_cast<std::uint64_t>(std::llround(seconds * plan.rate));
  mpx::LoopedSequence source(std::move(*groups));
  mpx::Renderer renderer(plan, source);
  renderer.SetSwitches(on);
  std::string error;
  mpx::SampleFile file;
  mpx::SampleFile audio_file;
  // The audio file is opened only when asked for; otherwise audio_file stays closed and the loop
  // below skips it.
  if (!file.Open(o.output, plan.rate, 1, mpx::SampleFile::Mode::kReplace, error) ||
      (!o.audio.empty() &&
       !audio_file.Open(o.audio, mpx::kAudioRate, 2, mpx::SampleFile::Mode::kReplace, error))) {
    context.Fail(kExitFile, error);
    return;
  }
  mpx::AudioTones audio;
  audio.SetChannels(on.st2l, on.st2r);
  std::vector<float> block(kBlock);
  std::vector<float> audio_block;
  std::uint64_t audio_frames = 0;
  while (samples > 0) {
    // The last piece may be shorter: 100000 samples go out as 65536 and 34464. As n never exceeds
    // samples, the unsigned countdown ends exactly at 0.
    const std::size_t n = std::min<std::uint64_t>(samples, kBlock);
    const std::span<float> piece(block.data(), n);
    renderer.Render(piece);
    if (!file.Write(piece, error)) {
      context.Fail(kExitFile, error);
      return;
    }
    if (audio_file.IsOpen()) {
      // Computed from the position since the start, not per block, so rounding down does not add
      // up over a long file. With a rate four times kAudioRate, 65536 samples make 16384 frames
      // due and 100000 make 25000; the second block then renders the difference, 8616 frames.
      const std::uint64_t due =
          renderer.Position() * mpx::kAudioRate / static_cast<std::uint64_t>(plan.rate);
      // Two floats per frame, one for each channel. The difference cannot go below zero because
      // the position only grows.
      audio_block.resize(2 * static_cast<std::size_t>(due - audio_frames));
      audio.Render(audio_block);
      audio_frames = due;
      if (!audio_file.Write(audio_block, error)) {
        context.Fail(kExitFile, error);
        return;
      }
    }
    samples -= n;
  }
  // Closing can fail too, so the success line waits for both files. This also runs for an audio
  // file that was never opened.
  if (!file.Close(error) || !audio_file.Close(error)) {
    context.Fail(kExitFile, error);
    return;
  }
  // With "-" the samples themselves go to stdout, and a line of text would end up among them.
  if (!context.quiet && o.output != "-") {
    std::ostringstream line;
    line << seconds << ' ' << Say(context, kRendered, o.output) << '\n';
    std::cout << line.str();
  }
}

}  // namespace

void RegisterSeqRenderCommand(CLI::App& app, Context& context) {
  // CLI11 throws here if "seq" does not exist yet, hence the required order of the two Register
  // calls.
  CLI::App* seq = app.get_subcommand("seq");
  auto o = std::make_shared<RenderOptions>();
  CLI::App* render = context.AddCommand(*seq, "render", context.Help(HelpMsg::kRender),
                                        [&context, o] { Render(context, *o); });
  render->add_option("input", o->input, context.Help(HelpMsg::kRenderInput))
      ->type_name("FILE|DESC.toml");
  // 0 is not an accepted value, so in Render() it can stand for "no --demo".
  render->add_option("--demo", o->demo, context.Help(HelpMsg::kRenderDemo))
      ->check(OneOfCheck(context.language, {"1", "2"}))
      ->type_name("N");
  render->add_option("-o,--output", o->output, context.Help(HelpMsg::kRenderOutput))
      ->required()
      ->type_name("OUT");
  // The lower bound keeps an explicit value above 0, which Render() takes as "not given".
  render->add_option("--seconds", o->seconds, context.Help(HelpMsg::kRenderSeconds))
      ->check(NumberCheck(context.language, 0.001, kMaxSeconds))
      ->type_name("S");
  // No check at parse time; like --pre-emphasis, --ari-area and --level, the value is judged by
  // PlanOf() when the command runs.
  render->add_option("--rate", o->rate, context.Help(HelpMsg::kRenderRate))->type_name("HZ");
  render->add_option("--pilot", o->pilot, context.Help(HelpMsg::kRenderPilot))
      ->check(OneOfCheck(context.language, {"on", "off"}))
      ->type_name("on|off");
  render->add_option("--stereo", o->stereo, context.Help(HelpMsg::kRenderStereo))
      ->check(OneOfCheck(context.language, {"on", "off"}))
      ->type_name("on|off");
  // The delimiter splits "st1l,st2r" into two values, and the check looks at each one separately.
  render->add_option("--tones", o->tones, context.Help(HelpMsg::kRenderTones))
      ->delimiter(',')
      ->check(OneOfCheck(context.language, {"st1l", "st1r", "st2l", "st2r"}))
      ->type_name("LIST");
  render->add_option("--ari", o->ari, context.Help(HelpMsg::kRenderAri))
      ->delimiter(',')
      ->check(OneOfCheck(context.language, {"sk", "bk", "dk"}))
      ->type_name("LIST");
  render->add_option("--audio", o->audio, context.Help(HelpMsg::kRenderAudio))->type_name("FILE");
  render->add_option("--pre-emphasis", o->emphasis, context.Help(HelpMsg::kRenderEmphasis))
      ->type_name("50|75|off");
  render->add_option("--ari-area", o->area, context.Help(HelpMsg::kRenderArea))->type_name("A-F");
  render->add_option("--level", o->levels, context.Help(HelpMsg::kRenderLevel))
      ->type_name("NAME=FRACTION");
}

}  // namespace cli
